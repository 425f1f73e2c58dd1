#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Scene/Routine.h"

#include <string_view>

namespace Engine
{
class Node;
struct ComponentBucket;

/// A piece of behaviour or data on a node, which owns it. Made by `Node::Add`; hold others by `Ref`.
///
/// The constructor runs before the component has a node, so anything that touches the scene belongs in `OnAwake`.
/// An exception that leaves a hook is logged and ends only that call.
class Component : public Object
{
public:
    /// Throws in the constructor, and in a spawned routine once the node is freed.
    Node& GetNode() const
    {
        // Layout and drawing ask for it all the time, so the common case stays in line.
        if (!_node)
            ThrowNoNode();
        return *_node;
    }

    /// A disabled component gets no start and no updates. Its routines and subscriptions go on.
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    /// Alive and enabled, on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Whether it takes the per-frame hooks when it runs; see SetUpdating.
    bool IsUpdating() const { return _isUpdating; }

    /// Destroys this component and leaves its node, by the rules of `Node::Destroy`.
    void DestroyComponent();
    void DestroyComponentNow();

    /// Runs `routine` at once, up to its first wait. It stops when this component is destroyed or its node is
    /// deactivated, and `completion` is then not called. On an inactive node this logs and does nothing.
    RoutineHandle Start(Routine<> routine);
    template <class T>
    RoutineHandle Start(Routine<T> routine)
    {
        return Start(WithoutResult(std::move(routine)));
    }
    template <class T, class Completion>
    RoutineHandle Start(Routine<T> routine, Completion completion)
    {
        return Start(Then(std::move(routine), std::move(completion)));
    }
    void StopAllRoutines()
    {
        // Most components never start one, and every rebuild stops those of each part that it hands on.
        if (_routineCount > 0)
            StopOwnRoutines();
    }

protected:
    Component() = default;
    /// For copying a subtree: the copy keeps the enabled flag, has no node and has not woken.
    Component(const Component& other) : Object(), _isEnabled(other._isEnabled) {}

    /// Whether the per-frame hooks (OnUpdate, OnLateUpdate, OnBeforeRender) reach this component: on by default. Off,
    /// it gets none from the next call on, even in the middle of a frame's updates, and costs nothing per frame; on
    /// again, it gets them in its execution order, at the latest from the next frame. Nothing else changes: it wakes,
    /// is enabled, starts, hears the pointer and runs routines as before, and a disabled or destroyed component keeps
    /// the switch. It may be called from the constructor, as by a component that sleeps until something happens.
    void SetUpdating(bool updating);

    /// Lower wakes, starts and updates earlier; -1000 to 10000. It must not change.
    virtual int ExecutionOrder() const { return 0; }
    virtual int BeforeRenderOrder() const { return 0; }

    virtual void OnEnable() {}
    virtual void OnDisable() {}

    /// These four reach every woken component on an active node. Paused means minimised, not merely unfocused.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnMessage(std::string_view /*name*/, std::string_view /*text*/) {}

private:
    friend class ComponentIndex;
    friend struct ComponentBucket;
    friend class Node;
    friend class Scheduler;
    friend class World;
    template <class>
    friend class Singleton;
    template <class>
    friend class SiblingRef;

    enum Tick
    {
        Update,
        LateUpdate,
        BeforeRender,
        TickCount
    };

    /// The hooks below, which a screen's components mostly leave to the default.
    enum Notice
    {
        Awake,
        Attached,
        ParentChanged,
        ChildrenChanged,
        LocalTransformChanged,
        WorldTransformChanged,
        NoticeCount
    };

    // Override these; they are private so that nobody calls the defaults, which tell the index that the type has
    // none of its own, so that the next ones of the type are not called for nothing.

    /// Once: when added to an active node, or when the node first becomes active. Also for a disabled component.
    virtual void OnAwake();
    /// These reach the components of the node concerned at once, even when it is inactive. They are for keeping
    /// caches right and must not change the hierarchy.
    virtual void OnAttached();
    /// The node or one above it got another parent.
    virtual void OnParentChanged();
    /// A child came, went, moved among its siblings or was switched on or off.
    virtual void OnChildrenChanged();
    virtual void OnLocalTransformChanged();
    /// The world transform that the node last gave is out of date: it or a node above it moved, turned, scaled or got
    /// another parent. Only on a node that watches its world transform, and once until that is read again.
    virtual void OnWorldTransformChanged();

    /// The per-frame hooks. Override them; they are private so that nobody calls these defaults, which take the
    /// component off the list, so that it costs nothing per frame.
    virtual void OnUpdate() { _skipsTick[Update] = true; }
    virtual void OnLateUpdate() { _skipsTick[LateUpdate] = true; }
    virtual void OnBeforeRender() { _skipsTick[BeforeRender] = true; }
    /// Once, before the first update. Override it; the default tells the index that its type has none, so that the
    /// next ones of the type are not put in line for a start that does nothing.
    virtual void OnStart();
    /// At the end of the frame of its destruction, if it ever woke. Handles to it are still good. Override it; the
    /// default tells the index that its type has none, so that destroying the next ones of the type passes them by.
    virtual void OnDestroy();

    /// Asked just before waking; false destroys the node.
    virtual bool ClaimPlace() { return true; }

protected:
    /// Whether a rebuild may hand this component on to the same lines that build it again. Such a kind has a public
    /// `TakeOver` beside each constructor, with the same parameters and defaults, which gives it every setting that a
    /// new one made with those arguments would have, those that the constructor leaves alone too, and keeps a copy of
    /// what it had only where that differs; no temporary is made. `Add` calls it in place of the constructor, and makes
    /// a new one for arguments that no `TakeOver` takes. Its node asks once, as the component comes; a kind whose
    /// answer can change calls `HandOnChanged` whenever it does.
    virtual bool CanBeHandedOn() const { return false; }
    /// Tells the node that `CanBeHandedOn` may now answer otherwise, so that setting a screen aside need not ask each
    /// of its parts.
    void HandOnChanged();
    /// Once the builders ran on a component handed on: marks for layout and drawing only what differs from what it
    /// had; `isNodeChanged` says that its node's other components came or went, which a new one would have heard. A
    /// node whose parts all ran and stayed, and none of which called `MarkToSettle`, does not call it: a part that it
    /// would have anything to do for says so as it is given its settings.
    virtual void SettleHandedOn(bool /*isNodeChanged*/) {}
    /// Its node was handed on by a rebuild and has not settled: what it is given marks nothing.
    bool IsHandedOn() const;
    /// For a part handed on whose `TakeOver` or setter left it something to compare or mark as its node settles: the
    /// node calls `SettleHandedOn` then. A node whose parts all ran as it was set aside and none of which said so
    /// settles without reading them. Outside a hand-on it does nothing.
    void MarkToSettle();

private:
    [[noreturn]] void ThrowNoNode() const;
    void StopOwnRoutines();
    bool IsOnActiveNode() const;
    /// Calls whichever hooks bring the component in line with its flags and its node.
    void Refresh();
    void Wake();
    void Retire();
    void NotifyDestroyed();
    /// False once its type has shown that it has no OnDestroy of its own.
    bool HearsDestroy() const;
    void Call(void (Component::*hook)());
    /// Calls the hook of `notice`, unless the type has shown that it leaves it to the default.
    void Tell(Notice notice);
    /// What the defaults of the notices do.
    void Skips(Notice notice);

    // The flags first: they fit in the room that the object's own state leaves.
    bool _isEnabled = true;
    bool _isAwake = false;
    bool _isRunning = false; ///< Between OnEnable and OnDisable.
    bool _hasStarted = false;
    bool _awaitsStart = false;
    bool _isUpdating = true;
    bool _isListed[TickCount] = {};
    bool _skipsTick[TickCount] = {};
    /// Claimed on a node that a rebuild handed on, until it settles; the others on that node wait aside meanwhile.
    bool _isHandedOn = false;
    /// Counted on its node as a part that cannot be handed on: its answer to CanBeHandedOn when it last gave one.
    bool _isHeldBack = false;
    std::uint32_t _indexSlot = 0;
    int _routineCount = 0;
    Node* _node = nullptr;
    ComponentBucket* _indexBucket = nullptr; ///< Where the index lists this component, among those of its type.
};

namespace Detail
{
std::uint32_t NextComponentType();

/// A small number of its own for each class of component, shared by every world, so that the index finds a class's
/// place by it rather than by hashing its type.
template <class T>
std::uint32_t ComponentTypeOf()
{
    static const std::uint32_t type = NextComponentType();
    return type;
}
} // namespace Detail

/// Gives a component as some class or interface, or null. It keeps the look-ups out of the headers.
using ComponentCast = void* (*)(Component*);

template <class T>
void* CastComponent(Component* component)
{
    return dynamic_cast<T*>(component);
}

/// Whether a look-up also sees components on inactive nodes. None ever sees destroyed ones.
enum class Inactive
{
    Skip,
    Include
};
} // namespace Engine
