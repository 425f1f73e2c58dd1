#include "Engine/Scene/Component.h"

#include "Engine/Core/Services.h"
#include "Engine/Scene/ComponentIndex.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scheduler.h"
#include "Engine/Scene/World.h"

#include <atomic>
#include <stdexcept>

namespace Engine
{
std::uint32_t Detail::NextComponentType()
{
    // Shared by every thread's worlds: a class keeps its number wherever it is made.
    static std::atomic<std::uint32_t> next = 0;
    return next++;
}

void Component::ThrowNoNode() const
{
    throw std::logic_error(TypeName(typeid(*this)) + " has no node");
}

void Component::SetEnabled(bool enabled)
{
    if (std::exchange(_isEnabled, enabled) != enabled && _isAwake)
        Refresh();
}

void Component::SetUpdating(bool updating)
{
    // A component that is still listed stays in its place; Schedule lists only one that left.
    if (std::exchange(_isUpdating, updating) != updating && updating && _isRunning)
        ComponentIndex::Current().Schedule(*this);
}

bool Component::IsHandedOn() const
{
    return _node && _node->IsHandedOn();
}

void Component::MarkToSettle()
{
    if (_node && _node->_isClaimed)
        _node->_mustSettleParts = true;
}

bool Component::IsActiveAndEnabled() const
{
    return _isEnabled && IsOnActiveNode();
}

bool Component::IsOnActiveNode() const
{
    return IsAlive() && _node && _node->IsActive();
}

void Component::DestroyComponent()
{
    if (!IsAlive())
        return;
    World::Current().Bury(GetNode().Detach(*this));
    Retire();
    Refresh();
}

void Component::DestroyComponentNow()
{
    DestroyComponent();
    NotifyDestroyed();
    SetLife(Life::Gone);
}

RoutineHandle Component::Start(Routine<> routine)
{
    if (IsOnActiveNode())
    {
        _node->_mustReadParts = true;
        return Scheduler::Current().Start(std::move(routine), this, nullptr);
    }
    Log::Warning("[{}] A routine cannot start on an inactive node.", TypeName(typeid(*this)));
    return {};
}

void Component::StopOwnRoutines()
{
    Scheduler::Current().StopAllOf(*this);
}

void Component::OnStart()
{
    if (_indexBucket)
        _indexBucket->SkipsStart = true;
}

void Component::OnDestroy()
{
    if (_indexBucket)
        _indexBucket->SkipsDestroy = true;
}

void Component::OnAwake()
{
    Skips(Awake);
}

void Component::OnAttached()
{
    Skips(Attached);
}

void Component::OnParentChanged()
{
    Skips(ParentChanged);
}

void Component::OnChildrenChanged()
{
    Skips(ChildrenChanged);
}

void Component::OnLocalTransformChanged()
{
    Skips(LocalTransformChanged);
}

void Component::OnWorldTransformChanged()
{
    Skips(WorldTransformChanged);
}

void Component::Skips(Notice notice)
{
    if (_indexBucket)
        _indexBucket->SkipsNotice[notice] = true;
}

void Component::Tell(Notice notice)
{
    static constexpr void (Component::* Hooks[NoticeCount])() = {&Component::OnAwake,
                                                                 &Component::OnAttached,
                                                                 &Component::OnParentChanged,
                                                                 &Component::OnChildrenChanged,
                                                                 &Component::OnLocalTransformChanged,
                                                                 &Component::OnWorldTransformChanged};
    if (!_indexBucket || !_indexBucket->SkipsNotice[notice])
        Call(Hooks[notice]);
}

bool Component::HearsDestroy() const
{
    return !_indexBucket || !_indexBucket->SkipsDestroy;
}

void Component::Refresh()
{
    // One handed on by a rebuild is brought in line when its node settles. Its mark stays after a node settled without
    // reading its parts, until the node is set aside again.
    if (_isHandedOn && _node && _node->_isClaimed)
        return MarkToSettle();
    // Every hook may change the flags again, so each step looks at them anew.
    if (!_isAwake && IsOnActiveNode())
        Wake();
    if (!IsOnActiveNode())
        StopAllRoutines();

    const bool shouldRun = _isAwake && IsActiveAndEnabled();
    // Setting the node aside then learns from this part that the node must settle its parts.
    if (!shouldRun && _node)
        _node->_mustReadParts = true;
    if (std::exchange(_isRunning, shouldRun) == shouldRun)
        return;
    if (shouldRun)
        ComponentIndex::Current().Schedule(*this);
    Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Wake()
{
    if (!ClaimPlace())
        return _node->Destroy();
    _isAwake = true;
    Tell(Awake);
}

void Component::Retire()
{
    // Destroyed, it is handed on no longer, and its hooks run as for any other.
    _isHandedOn = false;
    SetLife(Life::Destroyed);
    ComponentIndex::Current().Remove(*this);
}

void Component::NotifyDestroyed()
{
    if (std::exchange(_isAwake, false))
        Call(&Component::OnDestroy);
}

void Component::Call(void (Component::*hook)())
{
    try
    {
        (this->*hook)();
    }
    catch (...)
    {
        Log::EscapedException(TypeName(typeid(*this)));
    }
}
} // namespace Engine
