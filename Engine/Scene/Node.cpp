#include "Engine/Scene/Node.h"

#include "Engine/Core/Prefetch.h"
#include "Engine/Scene/ComponentIndex.h"
#include "Engine/Scene/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
namespace
{
/// How many places ahead a pass over a dying subtree's components asks for them: far enough that the misses overlap,
/// near enough that the lines are still there when the pass reaches them.
constexpr std::size_t Ahead = 8;

/// Calls `step` on each component in order, having asked for the component `Ahead` places on, and for its lifeline
/// half as far on, once its pointer to it has had time to arrive.
template <class Step>
void ForEachAhead(const std::vector<Component*>& components, Step step)
{
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + Ahead < count)
            Prefetch(components[i + Ahead], Object::HeadBytes);
        if (i + Ahead / 2 < count)
            components[i + Ahead / 2]->PrefetchLifeline();
        step(*components[i]);
    }
}
} // namespace

Node::Node(std::string name, bool active) : _isActiveSelf(active), _name(std::move(name)) {}

Node::~Node()
{
    // Handles read empty before anything below is freed, so that no destructor down there reaches a node above it
    // that is half torn down. A spawned routine may keep a component for longer.
    SetLife(Life::Gone);
    // The components of a node lie apart on the heap: asking for all of them first lets their misses overlap.
    for (const auto& component : _components)
        Prefetch(component.get(), Object::HeadBytes);
    for (const auto& component : _components)
    {
        component->SetLife(Life::Gone);
        component->_node = nullptr;
    }
    // The members would go in this order too: the components, then the children, each subtree asking for the next
    // sibling before it goes.
    _components.clear();
    for (std::size_t i = 0; i < _children.size(); ++i)
    {
        if (i + 1 < _children.size())
            Prefetch(_children[i + 1].get(), HeadBytes);
        _children[i].reset();
    }
}

const std::string& Node::Tag() const
{
    static const std::string untagged;
    return _tag ? *_tag : untagged;
}

void Node::SetTag(std::string tag)
{
    if (tag.empty())
        _tag.reset();
    else if (_tag)
        *_tag = std::move(tag);
    else
        _tag = std::make_unique<std::string>(std::move(tag));
}

Node& Node::Create(std::string name, bool active)
{
    return World::Current()._root->AddChild(std::move(name), active);
}

Node& Node::AddNewChild(std::string_view name, bool active)
{
    std::unique_ptr<Node> owned(new Node(std::string(name), active));
    Node& child = *owned;
    child._instanceId = ++World::Current()._lastInstanceId;
    child._isActive = active && IsActive();
    child.SetLife(GetLife());
    Adopt(std::move(owned));
    return child;
}

void Node::Attach(std::shared_ptr<Component> owned, std::uint32_t type)
{
    // A new part on a node handed on replaces what is left of the old ones, which leave before it comes, as they
    // would on a node made anew.
    if (_componentsAside > 0)
        LetGoOfAsideComponents(World::Current());
    Component& component = *_components.emplace_back(std::move(owned));
    _lastCast = nullptr;
    component._node = this;
    component.SetLife(GetLife());
    // Asked once, before any hook of its own may change the answer and say so.
    component._isHeldBack = !component.CanBeHandedOn();
    _partsHeldBack += component._isHeldBack;
    _areComponentsChanged |= _isClaimed;
    if (IsAlive())
        ComponentIndex::Current().Add(component, type);
    if (component.HearsDestroy())
        MarkHearsDestroy();
    component.Tell(Component::Attached);
    component.Refresh();
}

std::shared_ptr<Component> Node::Detach(Component& component)
{
    const auto place = std::ranges::find(_components, &component, &std::shared_ptr<Component>::get);
    auto owned = std::move(*place);
    _components.erase(place);
    _partsHeldBack -= std::exchange(component._isHeldBack, false);
    _lastCast = nullptr;
    return owned;
}

void Node::Destroy()
{
    if (!IsAlive())
        return;
    // A rebuild's node waits aside on its parent, so that the builder may claim it again.
    if (_parent && _parent->IsAlive() && CanBeHandedOn() && !IsDispatching())
    {
        DestroyDispatchingBelow();
        Node& parent = *_parent;
        // Before it leaves, so that the parent knows where it stood.
        parent.MarkPending(World::Current());
        MarkAside();
        const auto place = parent._children.begin() + _siblingIndex;
        std::unique_ptr<Node> owned = std::move(*place);
        parent._children.erase(place);
        parent.RenumberChildren(_siblingIndex);
        parent.SetAside(std::move(owned));
        return;
    }
    DestroyOutright();
}

void Node::DestroyOutright()
{
    std::vector<Component*> affected;
    Retire(affected);
    RetireComponents(affected);
    // The parent pointer stays, for the hooks: a parent is never freed before a child that was destroyed earlier.
    if (_parent)
        World::Current().Bury(_parent->Release(*this));
    RefreshRetired(affected);
}

void Node::DestroyNow()
{
    Destroy();
    NotifyDestroyed();
    MarkGone();
}

void Node::DestroyChildren()
{
    if (!IsAlive() || _children.empty())
        return;
    // All at once, from the back as one by one would go, but with one notice of the children that went. Those that
    // can be handed on wait aside, in order, for the builder that follows.
    DestroyDispatchingBelow();
    std::vector<Component*> affected;
    bool isAnyAside = false;
    for (auto child = _children.rbegin(); child != _children.rend(); ++child)
        if ((*child)->CanBeHandedOn())
            isAnyAside = true;
        else
            (*child)->Retire(affected);
    RetireComponents(affected);
    World& world = World::Current();
    if (isAnyAside)
        MarkPending(world);
    const std::size_t asideBefore = _aside.size();
    for (auto child = _children.rbegin(); child != _children.rend(); ++child)
        if (!(*child)->IsAlive())
            world.Bury(std::move(*child));
    for (auto& child : _children)
        if (child)
        {
            child->MarkAside();
            SetAside(std::move(child));
        }
    const bool isAnyGone = _children.size() > _aside.size() - asideBefore;
    _children.clear();
    if (isAnyGone || !isAnyAside)
        Notify(Component::ChildrenChanged);
    RefreshRetired(affected);
}

void Node::Retire(std::vector<Component*>& affected)
{
    // Only the nodes here: their components are reached in a pass of their own, which can ask for them ahead.
    SetLife(Life::Destroyed);
    _isActive = _isClaimed = false;
    for (const auto& component : _components)
        affected.push_back(component.get());
    for (const auto& child : _children)
        child->Retire(affected);
    for (const auto& child : _aside)
        if (child)
            child->Retire(affected);
}

void Node::RetireComponents(const std::vector<Component*>& components)
{
    ForEachAhead(components, [](Component& component) { component.Retire(); });
}

void Node::RefreshRetired(const std::vector<Component*>& components)
{
    ForEachAhead(components, [](Component& component) { component.Refresh(); });
}

void Node::NotifyDestroyed()
{
    if (!_hearsDestroy)
        return;
    // By index: a hook may still add to the lists.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->NotifyDestroyed();
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->NotifyDestroyed();
    for (std::size_t i = 0; i < _aside.size(); ++i)
        if (_aside[i])
            _aside[i]->NotifyDestroyed();
}

void Node::MarkHearsDestroy()
{
    for (Node* node = this; node && !node->_hearsDestroy; node = node->_parent)
        node->_hearsDestroy = true;
}

void Node::MarkGone()
{
    SetLife(Life::Gone);
    for (const auto& component : _components)
        component->SetLife(Life::Gone);
    for (const auto& child : _children)
        child->MarkGone();
    for (const auto& child : _aside)
        if (child)
            child->MarkGone();
}

void Node::SetActive(bool active)
{
    if (std::exchange(_isActiveSelf, active) == active || !IsAlive())
        return;
    _parent->Notify(Component::ChildrenChanged);
    RefreshActive();
}

void Node::RefreshActive()
{
    // All flags are right before the first hook runs.
    std::vector<Component*> affected;
    SpreadActive(_parent->IsActive(), affected);
    ComponentIndex::SortByExecutionOrder(affected);
    for (Component* component : affected)
        component->Refresh();
}

void Node::SpreadActive(bool parentIsActive, std::vector<Component*>& affected)
{
    const bool active = parentIsActive && _isActiveSelf;
    // A node handed on takes its own state when it settles; what was made new below it follows at once.
    if (_isClaimed)
    {
        for (const auto& child : _children)
            child->SpreadActive(active, affected);
        return;
    }
    if (std::exchange(_isActive, active) == active)
        return;
    for (const auto& component : _components)
        affected.push_back(component.get());
    for (const auto& child : _children)
        child->SpreadActive(active, affected);
}

void Node::SetParent(Node* parent, Keep keep)
{
    Node& target = parent ? *parent : *World::Current()._root;
    if (!IsAlive() || &target == _parent)
        return;
    if (!target.IsAlive())
        return Destroy();
    if (target.IsWithin(*this))
        throw std::logic_error(_name + " cannot be moved under itself");

    const Pose pose = WorldPose();
    const Vec3 scale = WorldScale();
    target.Adopt(_parent->Release(*this));
    InvalidateWorldTransform();
    if (keep == Keep::WorldPose)
    {
        const Vec3 inherited = SetWorldPose(pose).SetLocalScale(1).WorldScale();
        SetLocalScale(glm::mix(scale / inherited, scale, glm::equal(inherited, Vec3())));
    }
    NotifyParentChanged();
    RefreshActive();
}

void Node::Adopt(std::unique_ptr<Node> child)
{
    _areChildrenChanged |= _isPending;
    child->_parent = this;
    child->_siblingIndex = ChildCount();
    if (child->_hearsDestroy)
        MarkHearsDestroy();
    _children.push_back(std::move(child));
    Notify(Component::ChildrenChanged);
}

std::unique_ptr<Node> Node::Release(Node& child)
{
    const auto place = _children.begin() + child._siblingIndex;
    auto owned = std::move(*place);
    _children.erase(place);
    RenumberChildren(child._siblingIndex);
    Notify(Component::ChildrenChanged);
    return owned;
}

void Node::SetSiblingIndex(int index)
{
    if (!IsAlive())
        return;
    const int from = _siblingIndex, to = Clamp(index, 0, _parent->ChildCount() - 1);
    if (from == to)
        return;
    const auto first = _parent->_children.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    _parent->RenumberChildren(std::min(from, to));
    // A parent that a rebuild did not hand on compares its children's order with the one they had once it settles, so
    // that a node moved back to its place changes nothing.
    if (!_parent->_isPending || _parent->_isClaimed)
        _parent->Notify(Component::ChildrenChanged);
}

void Node::RenumberChildren(int from)
{
    for (int i = from; i < ChildCount(); ++i)
        _children[std::size_t(i)]->_siblingIndex = i;
}

void Node::SetLayerOfSubtree(int layer)
{
    for (Node* node : Subtree())
        node->_layer = layer;
}

void Node::Notify(Component::Notice notice)
{
    // What a rebuild changed among the children is told once it settles.
    if (_isPending && notice == Component::ChildrenChanged)
    {
        _areChildrenChanged = true;
        return;
    }
    for (std::size_t i = 0; IsAlive() && i < _components.size(); ++i)
        _components[i]->Tell(notice);
}

void Node::NotifyParentChanged()
{
    Notify(Component::ParentChanged);
    for (const auto& child : _children)
        child->NotifyParentChanged();
}

void Node::SendMessage(std::string_view name, std::string_view text)
{
    for (Component* component : GetAll<Component>())
        if (component->_isAwake && component->IsOnActiveNode())
            Contained(name, [&] { component->OnMessage(name, text); });
}
} // namespace Engine
