#include "Engine/Scene/Node.h"
#include "Engine/Scene/ComponentIndex.h"
#include "Engine/Scene/World.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Engine
{
namespace
{
using PoseFloats = std::array<float, 10>;

/// What setting a node aside reads of it: its state, its parts and its children, and whether all can be handed on.
constexpr std::size_t NodeAsideBytes = 256;
/// How many children on the set-aside asks for.
constexpr std::size_t AsideAhead = 2;

PoseFloats FloatsOf(Vec3 position, Quat rotation, Vec3 scale)
{
    return {position.x, position.y, position.z, rotation.x, rotation.y,
            rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
}

template <class Word>
Word WordAt(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Names of at most this many bytes are compared without a call, as a screen's nodes nearly all are named.
constexpr std::size_t ShortName = 16;

template <class Word>
bool IsSameWords(const char* a, const char* b, std::size_t size)
{
    return WordAt<Word>(a) == WordAt<Word>(b) &&
           WordAt<Word>(a + size - sizeof(Word)) == WordAt<Word>(b + size - sizeof(Word));
}

/// `held == name` for a name of at most `ShortName` bytes: as two words that overlap where the name is shorter than
/// both, or by its bytes.
bool IsSameShortName(const std::string& held, std::string_view name)
{
    const std::size_t size = name.size();
    if (held.size() != size)
        return false;
    const char* a = held.data();
    const char* b = name.data();
    if (size >= 8)
        return IsSameWords<std::uint64_t>(a, b, size);
    if (size >= 4)
        return IsSameWords<std::uint32_t>(a, b, size);
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

bool IsSameName(const std::string& held, std::string_view name)
{
    return name.size() <= ShortName ? IsSameShortName(held, name) : held == name;
}

/// As `!=` on each of the three says, in one pass without a branch for each float.
bool Differ(const PoseFloats& a, const PoseFloats& b)
{
    bool differ = false;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ |= a[i] != b[i];
    return differ;
}
} // namespace

void Component::HandOnChanged()
{
    const bool isHeldBack = !CanBeHandedOn();
    if (isHeldBack == _isHeldBack || !_node)
        return;
    // One that has left its node, destroyed on its own and not yet freed, is no longer counted there.
    const auto& components = _node->_components;
    if (std::ranges::find(components, this, &std::shared_ptr<Component>::get) == components.end())
        return;
    _isHeldBack = isHeldBack;
    if (isHeldBack)
        ++_node->_partsHeldBack;
    else
        --_node->_partsHeldBack;
}

bool Node::IsDispatching() const
{
    const std::vector<const Node*>& dispatching = World::Current()._dispatching;
    return std::ranges::find(dispatching, this) != dispatching.end();
}

void Node::DestroyDispatchingBelow()
{
    // By index: the hooks of what goes may dispatch in turn.
    const std::vector<const Node*>& dispatching = World::Current()._dispatching;
    for (std::size_t i = 0; i < dispatching.size(); ++i)
        if (const Node* node = dispatching[i]; node != this && node->IsAlive() && node->IsWithin(*this))
            const_cast<Node*>(node)->DestroyOutright();
}

void Node::MarkPending(World& world)
{
    if (std::exchange(_isPending, true))
        return;
    world._pending.push_back(this);
    // A node handed on sets all its children aside in their order, and the claims that follow keep it or report it.
    // Here the builder claims them after those that stayed, and may move them back where they stood.
    if (!_isClaimed)
        for (const auto& child : _children)
            child->_formerIndex = child->_siblingIndex;
}

bool Node::AreChildrenInFormerPlaces() const
{
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (std::cmp_not_equal(_children[i]->_formerIndex, i))
            return false;
    return true;
}

void Node::SetAside(std::unique_ptr<Node> child)
{
    MarkPending(World::Current());
    ++_asideLeft;
    // In the order they were made, which is the order in which the next build asks for them again, however they were
    // destroyed: one by one from the back, or all at once.
    const int made = child->_instanceId;
    if (_aside.size() == _nextAside || _aside.back()->_instanceId < made)
        return _aside.push_back(std::move(child));
    const auto place =
        std::upper_bound(_aside.begin() + _nextAside, _aside.end(), made,
                         [](int id, const std::unique_ptr<Node>& node) { return id < node->_instanceId; });
    _aside.insert(place, std::move(child));
}

void Node::PrefetchAside(const Node& node)
{
    for (const auto& component : node._components)
        Prefetch(component.get());
    const std::size_t count = node._children.size();
    for (std::size_t i = 0; i < count && i < 2 * AsideAhead; ++i)
        Prefetch(node._children[i].get(), NodeAsideBytes);
}

void Node::MarkOwnAside()
{
    SetLife(Life::Destroyed);
    _isActive = false;
    _lastCast = nullptr;
    if (_mustReadParts)
        return MarkOwnPartsAsideReading();
    // Each of the usual node's parts runs and has no routine: only its lifeline, where it has one, is read.
    for (const auto& component : _components)
    {
        component->SetLife(Life::Destroyed);
        component->_isHandedOn = false;
    }
    // Claimed again and active, a node whose parts all ran is in line with them unless one says otherwise.
    _mustSettleParts = false;
}

void Node::MarkOwnPartsAsideReading()
{
    // What the parts' hooks do meanwhile may set it again.
    _mustReadParts = false;
    bool didAllRun = true;
    bool isAnyRoutineLeft = false;
    for (const auto& component : _components)
    {
        component->SetLife(Life::Destroyed);
        component->StopAllRoutines();
        component->_isHandedOn = false;
        // A part runs only once it woke.
        didAllRun &= component->_isRunning;
        // A routine that is running now stops once it comes back.
        isAnyRoutineLeft |= component->_routineCount > 0;
    }
    _mustSettleParts = !didAllRun;
    _mustReadParts |= isAnyRoutineLeft || !didAllRun;
}

void Node::MarkAside()
{
    MarkOwnAside();
    if (!_children.empty())
        MarkChildrenAside();
}

void Node::MarkChildrenAside()
{
    // Nearly every child of a screen can be handed on, and most have no children of their own: those are marked here,
    // without a call of their own.
    for (auto child = _children.rbegin(); child != _children.rend(); ++child)
        if (!(*child)->CanBeHandedOn())
            return MarkChildrenAsideDooming();
    // The children and their parts lie apart on the heap: marking one asks for the parts of a child a few places on,
    // and for the lines of a child twice as far, so that their misses overlap instead of following one another, while
    // a long list keeps no more asked for at once than the processor follows.
    const std::size_t count = _children.size();
    for (std::size_t i = 0; i < count && i < AsideAhead; ++i)
        PrefetchAside(*_children[i]);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + 2 * AsideAhead < count)
            Prefetch(_children[i + 2 * AsideAhead].get(), NodeAsideBytes);
        if (i + AsideAhead < count)
            PrefetchAside(*_children[i + AsideAhead]);
        Node& child = *_children[i];
        child.MarkOwnAside();
        if (!child._children.empty())
            child.MarkChildrenAside();
    }
}

void Node::MarkChildrenAsideDooming()
{
    // What cannot be handed on goes at once, as a destroyed child always did.
    std::vector<Component*> affected;
    for (auto child = _children.rbegin(); child != _children.rend(); ++child)
        if (!(*child)->CanBeHandedOn())
            (*child)->Retire(affected);
    RetireComponents(affected);
    World& world = World::Current();
    for (std::size_t i = _children.size(); i-- > 0;)
        if (!_children[i]->IsAlive())
        {
            world.Bury(std::move(_children[i]));
            _children.erase(_children.begin() + std::ptrdiff_t(i));
        }
    RenumberChildren(0);
    _areChildrenChanged = true;
    for (const auto& child : _children)
        child->MarkAside();
    RefreshRetired(affected);
}

Node& Node::AddChild(std::string_view name, bool active)
{
    // While a rebuild runs, the builder nearly always asks for the very next child set aside, which is tried here
    // without a call.
    if (_nextAside < _aside.size() && name.size() <= ShortName)
        if (const Node* next = _aside[_nextAside].get(); next && IsSameShortName(next->_name, name))
            return Claim(_nextAside, active);
    return ClaimLaterOrAddChild(name, active);
}

Node& Node::ClaimLaterOrAddChild(std::string_view name, bool active)
{
    for (std::size_t i = _nextAside; i < _aside.size(); ++i)
        if (_aside[i] && IsSameName(_aside[i]->_name, name))
            return Claim(i, active);
    return AddNewChild(name, active);
}

Node& Node::Claim(std::size_t place, bool active)
{
    _areChildrenChanged |= place != _nextAside;
    _nextAside = std::uint32_t(place + 1);
    --_asideLeft;
    std::unique_ptr<Node> owned = std::move(_aside[place]);
    // The list goes while it is at hand, rather than be read again, cold, as the node settles.
    if (_asideLeft == 0)
    {
        _aside.clear();
        _nextAside = 0;
    }
    Node& node = *owned;
    World& world = World::Current();
    // It reads as a new node, and inactive until it settles, so that what its parts are given marks nothing.
    node.Renew();
    node._instanceId = ++world._lastInstanceId;
    node.SetLife(GetLife());
    node._isActiveSelf = active;
    node._isActive = false;
    node._isClaimed = true;
    if (node._tag)
        node._tag.reset();
    node._layer = Layers::Default;
    node._isWorldWatched = false;
    // A pose of its own waits to be compared with what the builder gives it.
    node._wasPosed = std::exchange(node._isPosed, false);
    if (node._wasPosed)
    {
        node._claimedPosition = node._localPosition;
        node._claimedRotation = node._localRotation;
        node._claimedScale = node._localScale;
        node._localPosition = Vec3();
        node._localRotation = Quat();
        node._localScale = Vec3(1);
    }
    for (auto& child : node._children)
        node._aside.push_back(std::move(child));
    node._asideLeft += std::uint32_t(node._children.size());
    node._children.clear();
    node._nextAside = 0;
    node._componentsAside = std::uint32_t(node._components.size());
    node._nextComponent = 0;
    node._lastCast = nullptr;
    // As MarkPending would: a node handed on reports its children's order through its claims.
    if (!std::exchange(node._isPending, true))
        world._pending.push_back(&node);
    owned->_parent = this;
    owned->_siblingIndex = ChildCount();
    _children.push_back(std::move(owned));
    return node;
}

Component* Node::ClaimLaterComponent(const std::type_info& type)
{
    for (std::size_t i = _nextComponent; i < _components.size(); ++i)
        if (const Component& component = *_components[i]; !component._isHandedOn && typeid(component) == type)
            return &ClaimComponentAt(i);
    return nullptr;
}

void Node::LetGoOfAsideComponents(World& world)
{
    std::vector<Component*> leaving;
    for (std::size_t i = _components.size(); _componentsAside > 0 && i-- > 0;)
        if (Component& component = *_components[i]; IsAside(component))
        {
            --_componentsAside;
            leaving.push_back(&component);
            world.Bury(Detach(component));
        }
    _areComponentsChanged |= !leaving.empty();
    for (Component* component : leaving)
        component->Retire();
    for (Component* component : leaving)
        component->Refresh();
}

void Node::LetGoOfAsideChildren(World& world)
{
    // From the back, as DestroyChildren takes them.
    std::vector<Component*> affected;
    for (auto child = _aside.rbegin(); child != _aside.rend(); ++child)
        if (*child)
            (*child)->Retire(affected);
    RetireComponents(affected);
    for (auto child = _aside.rbegin(); child != _aside.rend(); ++child)
        if (*child)
            world.Bury(std::move(*child));
    _aside.clear();
    _asideLeft = 0;
    _areChildrenChanged = true;
    RefreshRetired(affected);
}

bool Node::IsInLine(const Component& component, bool isNodeActive)
{
    // The steps of Refresh, taken on the flags alone.
    const bool isOnActiveNode = isNodeActive && component.IsAlive();
    return (component._isAwake || !isOnActiveNode) && (isOnActiveNode || component._routineCount == 0) &&
           component._isRunning == (component._isAwake && component._isEnabled && isOnActiveNode);
}

void Node::Settle(World& world)
{
    if (!std::exchange(_isPending, false) || !IsAlive())
        return;
    if (_componentsAside > 0)
        LetGoOfAsideComponents(world);
    // So do the children that no builder claimed.
    if (_asideLeft > 0)
        LetGoOfAsideChildren(world);
    else if (_nextAside > 0)
        _aside.clear();
    _nextAside = 0;
    _nextComponent = 0;

    if (std::exchange(_isClaimed, false))
    {
        _isActive = _isActiveSelf && _parent->IsActive();
        // In one pass, since what a part does as it settles marks layout and drawing only: whether each part is still
        // in line with the node's state, as nearly all are. Where every part ran as it was set aside, still runs, and
        // kept all it had, as most of an unchanged screen's do, none is read: their marks as handed on stay until the
        // node is set aside again.
        bool isAnyOutOfLine = false;
        if (std::exchange(_mustSettleParts, false) || _areComponentsChanged || !_isActive)
            for (const auto& component : _components)
            {
                if (std::exchange(component->_isHandedOn, false) && _isActive)
                    component->SettleHandedOn(_areComponentsChanged);
                isAnyOutOfLine |= !IsInLine(*component, _isActive);
            }
        // The pose of a node that had none of its own and was given none is not read.
        const bool wasPosed = std::exchange(_wasPosed, false);
        if ((_isPosed || wasPosed) && Differ(FloatsOf(_localPosition, _localRotation, _localScale),
                                             wasPosed ? FloatsOf(_claimedPosition, _claimedRotation, _claimedScale)
                                                      : FloatsOf(Vec3(), Quat(), Vec3(1))))
        {
            LocalTransformChanged();
            isAnyOutOfLine = true;
        }
        // The components in line with the node's state. What was made new below it followed that state as it came.
        for (std::size_t i = 0; isAnyOutOfLine && i < _components.size(); ++i)
            if (Component& component = *_components[i]; !IsInLine(component, IsActive()))
                component.Refresh();
    }
    else if (!_areChildrenChanged)
    {
        // With none come or gone, the children of a node that was not handed on changed only if their order did.
        _areChildrenChanged = !AreChildrenInFormerPlaces();
    }
    _areComponentsChanged = false;
    if (std::exchange(_areChildrenChanged, false))
        Notify(Component::ChildrenChanged);
}
} // namespace Engine
