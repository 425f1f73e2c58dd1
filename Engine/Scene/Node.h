#pragma once

#include "Engine/Core/InlineVector.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
class World;

/// A node is on one of 32 layers; cameras and casts choose by mask.
namespace Layers
{
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr std::uint32_t All = 0xFFFFFFFF;

constexpr std::uint32_t Mask(int layer)
{
    return std::uint32_t(1) << layer;
}
} // namespace Layers

/// Which pose a node keeps when it gets another parent.
enum class Keep
{
    LocalPose,
    WorldPose
};

/// A named place in the scene with a transform. It owns its children and its components.
///
/// Pointers and references to nodes and components, and the lists that look-ups return, are good until the frame
/// ends, whatever is destroyed meanwhile. To keep one longer, or across a `co_await`, hold a `Ref`.
class Node final : public Object
{
public:
    /// A new top-level node. Build a scene or a template inactive, wire it, then activate it.
    static Node& Create(std::string name, bool active = true);
    /// A new last child at this node's origin. Whatever is added to a destroyed node is destroyed from birth. The name
    /// is copied only into a node made anew, not into one that a rebuild hands on.
    Node& AddChild(std::string_view name, bool active = true);
    ~Node() override;

    /// At once the subtree is disabled, leaves child lists and look-ups, and its routines, subscriptions and guarded
    /// callbacks are dead. `OnDestroy` runs, and handles go empty, when the frame ends.
    void Destroy();
    /// Also runs `OnDestroy` and empties the handles at once. The memory still stays until the frame ends.
    void DestroyNow();
    void DestroyChildren();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const;
    void SetTag(std::string tag);
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerOfSubtree(int layer);
    /// Unique within the world and never reused.
    int InstanceId() const { return _instanceId; }
    /// The names from the top, joined by '/'.
    std::string Path() const;

    /// The node's own switch.
    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Switched on, with every node above it, and not destroyed.
    bool IsActive() const { return _isClaimed ? IsActiveOnceSettled() : _isActive; }
    /// Components wake and are enabled at once, by execution order and then hierarchy order.
    void SetActive(bool active);
    /// Handed on by a rebuild and not yet settled: what its parts are given marks nothing until it settles.
    bool IsHandedOn() const { return _isClaimed; }

    // Hierarchy

    /// Null for a top-level node.
    Node* Parent() const { return _parent && _parent->_parent ? _parent : nullptr; }
    /// Makes this the last child of `parent`, or top-level for null. Moving under a destroyed node destroys it.
    void SetParent(Node* parent, Keep keep = Keep::LocalPose);
    /// True for `ancestor` itself too.
    bool IsWithin(const Node& ancestor) const;
    /// Hierarchy order: parents before children, siblings in their order.
    bool Precedes(const Node& other) const;

    int ChildCount() const { return int(_children.size()); }
    Node& Child(int index) const { return *_children.at(std::size_t(index)); }
    /// A snapshot, so the loop over it may add, move or destroy children.
    std::vector<Node*> Children() const;
    /// This node and all below it, inactive ones too, in hierarchy order.
    std::vector<Node*> Subtree();
    int SiblingIndex() const { return _siblingIndex; }
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// A child by its name, or by a path such as "Viewport/Content"; inactive ones too.
    Node* FindChild(std::string_view path) const;
    /// The first node of that name anywhere below; inactive ones too.
    Node* FindDescendant(std::string_view name) const;

    // Components. In the look-ups T may be a base class or an interface.

    /// Constructs a T, attaches it and, if this node is active, wakes it before returning.
    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        // On a node handed on by a rebuild, the next component of this kind set aside on it takes the settings that
        // these arguments give instead of being made again.
        if constexpr (requires(T& kept, Args&&... given) { kept.TakeOver(std::forward<Args>(given)...); })
            if (_componentsAside > 0)
            {
                // A builder adds the parts in the order that it made them, so it is nearly always the very next one,
                // which is claimed here in line. A type is described by one object within the program; a type that
                // another library describes again is found by the search that follows.
                if (_nextComponent < _components.size())
                    if (const Component& next = *_components[_nextComponent]; &typeid(next) == &typeid(T))
                    {
                        auto& kept = static_cast<T&>(ClaimComponentAt(_nextComponent));
                        kept.TakeOver(std::forward<Args>(args)...);
                        return kept;
                    }
                return ClaimLaterOrAddNew<T>(std::forward<Args>(args)...);
            }
        return AddNew<T>(std::forward<Args>(args)...);
    }
    std::span<const std::shared_ptr<Component>> Components() const { return {_components.data(), _components.size()}; }

    template <class T>
    T* Get() const
    {
        return static_cast<T*>(FindHere(CastComponent<T>));
    }
    template <class T>
    T& GetOrAdd()
    {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }
    template <class T>
    std::vector<T*> GetAll() const
    {
        return Typed<T>(Collect(CastComponent<T>, false, Inactive::Include));
    }
    /// On this node or the nearest above it, whether active or not.
    template <class T>
    T* GetInParents() const
    {
        return static_cast<T*>(FindAbove(CastComponent<T>));
    }
    /// On this node or below it, in hierarchy order. Skipping leaves out the descendants that are switched off.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const
    {
        return static_cast<T*>(FindBelow(CastComponent<T>, inactive));
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Typed<T>(Collect(CastComponent<T>, true, inactive));
    }

    /// Calls `OnMessage` on this node's components, if it is active.
    void SendMessage(std::string_view name, std::string_view text = {});

    // Transform. What is not called local is in world space.

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Node& SetLocalPosition(Vec3 position);
    Node& SetLocalRotation(Quat rotation);
    Node& SetLocalScale(Vec3 scale);
    Node& SetLocalScale(float scale) { return SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    /// The scale along this node's own axes, leaving out any shear.
    Vec3 WorldScale() const;
    Pose WorldPose() const { return {Position(), Rotation()}; }
    Node& SetPosition(Vec3 position);
    Node& SetRotation(Quat rotation);
    Node& SetWorldPose(const Pose& pose) { return SetPosition(pose.Position).SetRotation(pose.Rotation); }
    /// Turns about the node's own axes.
    Node& Rotate(Quat turn) { return SetLocalRotation(glm::normalize(_localRotation * turn)); }
    Node& LookAt(Vec3 target, Vec3 up = Axis::Up) { return SetRotation(LookRotation(target - Position(), up)); }

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    /// An axis that is scaled to zero gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;

    const Mat4& WorldMatrix() const;
    /// From now on its components hear `OnWorldTransformChanged`, so that one that keeps a copy of the world
    /// transform need not read it each frame.
    void WatchWorldTransform() { _isWorldWatched = true; }

private:
    friend class Component;
    friend class ComponentIndex;
    friend class World;
    template <class>
    friend class SiblingRef;

    Node(std::string name, bool active);

    /// Add where the very next component set aside is not of that type: a later one of that type takes the settings,
    /// or else a new one is made. It lies apart, so that the claim of the very next one, which a rebuild makes for
    /// nearly every part, stays short.
    template <class T, class... Args>
    [[gnu::noinline]] T& ClaimLaterOrAddNew(Args&&... args)
    {
        if (auto* kept = static_cast<T*>(ClaimLaterComponent(typeid(T))))
        {
            kept->TakeOver(std::forward<Args>(args)...);
            return *kept;
        }
        return AddNew<T>(std::forward<Args>(args)...);
    }

    /// Add's making of a new component, apart from its claim of one set aside, which a rebuild takes for nearly every
    /// part and which so stays short.
    template <class T, class... Args>
    [[gnu::noinline]] T& AddNew(Args&&... args)
    {
        std::shared_ptr<T> component;
        // One allocation for the component and its count, where the constructor is public.
        if constexpr (std::is_constructible_v<T, Args...>)
            component = std::make_shared<T>(std::forward<Args>(args)...);
        else
            component.reset(new T(std::forward<Args>(args)...));
        T& added = *component;
        Attach(std::move(component), Detail::ComponentTypeOf<T>());
        return added;
    }

    template <class T>
    static std::vector<T*> Typed(const std::vector<void*>& found)
    {
        std::vector<T*> typed(found.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            typed[i] = static_cast<T*>(found[i]);
        return typed;
    }

    void* FindHere(ComponentCast cast) const;
    void* FindAbove(ComponentCast cast) const;
    void* FindBelow(ComponentCast cast, Inactive inactive) const;
    std::vector<void*> Collect(ComponentCast cast, bool below, Inactive inactive) const;
    void CollectInto(std::vector<void*>& found, ComponentCast cast, bool below, Inactive inactive) const;
    void AppendSubtree(std::vector<Node*>& nodes);

    /// `type` is the component's own class, as `Detail::ComponentTypeOf` numbers it.
    void Attach(std::shared_ptr<Component> component, std::uint32_t type);

    // Handing on (Node.HandOn.cpp): a rebuild's destroyed children wait aside on their parent until the new build
    // claims them by name and order, or the world settles them.

    /// Whether this node may be handed on: all of its own components can be. `MarkAside` asks it of each node below,
    /// and so it reads a count rather than asking each component.
    bool CanBeHandedOn() const { return !_isPending && _partsHeldBack == 0; }
    /// Whether a component of this node is dispatching, so that the node is destroyed rather than handed on.
    bool IsDispatching() const;
    /// Destroys outright each node below this one whose component is dispatching, with what lies below it, so that
    /// the rest may be handed on: that component may go on to write to its own node once its handler has rebuilt the
    /// screen.
    void DestroyDispatchingBelow();
    /// Destroys the subtree as a node is destroyed when it cannot be handed on.
    void DestroyOutright();
    /// Puts the child aside on this node, among the others in the order they were made; it reads destroyed and
    /// inactive until it is claimed.
    void SetAside(std::unique_ptr<Node> child);
    /// Marks the subtree destroyed and inactive without running a hook; what below cannot be handed on is destroyed.
    void MarkAside();
    /// MarkAside's marking of the node itself and its components.
    [[gnu::always_inline]] inline void MarkOwnAside();
    /// MarkOwnAside's marking of the parts of a node that must ask them, which stops their routines and learns
    /// whether they all ran.
    [[gnu::noinline]] void MarkOwnPartsAsideReading();
    /// MarkAside's marking of what lies below, which has some children.
    void MarkChildrenAside();
    /// Asks the processor for what MarkChildrenAside reads first of `node`: its parts and its first children.
    [[gnu::always_inline]] static inline void PrefetchAside(const Node& node);
    /// MarkChildrenAside where some child cannot be handed on.
    [[gnu::noinline]] void MarkChildrenAsideDooming();
    /// Takes the node set aside at `place` here, the next of the name that the builder asked for after the last one
    /// claimed, as a new last child.
    Node& Claim(std::size_t place, bool active);
    /// AddChild where the very next child set aside is not the one asked for: a later one of that name, or one of a
    /// long name, is claimed, or else a new node made. It lies apart, so that the claim of the very next one, which a
    /// rebuild makes for nearly every child, stays short.
    [[gnu::noinline]] Node& ClaimLaterOrAddChild(std::string_view name, bool active);
    Node& AddNewChild(std::string_view name, bool active);
    /// Whether the component waits aside on this node, handed on with it and not yet claimed. A new component comes
    /// only once those left aside have gone, so while some are aside, every other one here has been claimed; and
    /// those from the next place to claim on are all aside, since a claim moves that place past the one it takes.
    bool IsAside(const Component& component) const { return _componentsAside > 0 && !component._isHandedOn; }
    /// A component of exactly that type set aside on this node from the next place to claim on, or null.
    Component* ClaimLaterComponent(const std::type_info& type);
    /// Claims the component at `place`, which is aside.
    [[gnu::always_inline]] Component& ClaimComponentAt(std::size_t place)
    {
        Component& component = *_components[place];
        --_componentsAside;
        _nextComponent = std::uint32_t(place + 1);
        component.Renew();
        component.SetLife(GetLife());
        component._isHandedOn = true;
        component._isEnabled = true;
        _lastCast = nullptr;
        return component;
    }
    /// `world` is the current one, which a pass over many nodes finds once. A node that was not handed on notes where
    /// each of its children stands, as the hand-on begins.
    void MarkPending(World& world);
    /// Whether each child stands where it stood when the hand-on began on this node, which was not handed on.
    bool AreChildrenInFormerPlaces() const;
    /// The components still aside here go as components destroyed on their own go.
    void LetGoOfAsideComponents(World& world);
    /// The children still aside here go as destroyed children go, from the back.
    void LetGoOfAsideChildren(World& world);
    /// Ends the hand-on: what was not claimed is destroyed, the claimed parts compare what they were given with what
    /// they had and mark only what differs, and the node takes its active state.
    void Settle(World& world);
    /// Whether `Component::Refresh` would call no hook and change nothing, as for nearly every part that a rebuild
    /// hands on: its node is as active as it was.
    static bool IsInLine(const Component& component, bool isNodeActive);
    bool IsActiveOnceSettled() const { return _isActiveSelf && _parent->IsActive(); }
    void Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Release(Node& child);
    std::shared_ptr<Component> Detach(Component& component);
    void RenumberChildren(int from);
    void Notify(Component::Notice notice);
    void NotifyParentChanged();
    void RefreshActive();
    void SpreadActive(bool parentIsActive, std::vector<Component*>& affected);
    /// Marks the subtree's nodes destroyed and inactive, and lists their components for the two passes below.
    void Retire(std::vector<Component*>& affected);
    static void RetireComponents(const std::vector<Component*>& components);
    /// Runs the hooks that the retired components' new state calls for, once every flag in the subtree is right.
    static void RefreshRetired(const std::vector<Component*>& components);
    void NotifyDestroyed();
    void MarkHearsDestroy();
    void MarkGone();
    Node& LocalTransformChanged();
    void InvalidateWorldTransform();

    // What the passes over many nodes read comes first. A walk that asks a node whether it is active, for its parent
    // and for a component finds them in its first 64 bytes, whether a rebuild handed it on included; settling the
    // hand-on reads little beyond the first 176, with the counts of what was set aside and the usual node's
    // components; setting aside and claiming read the first 320, its children and name included. Its pose and world
    // transform come last, and a rebuild reads no pose of a node that has none of its own.
    bool _isActiveSelf;
    bool _isActive = false;
    /// Whether this node or one below it may have a component with an OnDestroy of its own; destroying a subtree
    /// without one tells it nothing.
    bool _hearsDestroy = false;
    /// How many components destroyed on their own have been freed from here, which tells a `SiblingRef` whether its
    /// target may be one of them.
    std::uint32_t _departures = 0;
    Node* _parent = nullptr;
    /// The last look-up here and its answer, good until the component list changes: layout and drawing ask each node
    /// for the same component over and over.
    mutable ComponentCast _lastCast = nullptr;
    mutable void* _lastFound = nullptr;
    /// Waiting for the world to settle what was set aside on it or what it was handed.
    bool _isPending = false;
    /// Handed on in this frame and not settled. Its components keep running, and its own flag stays as it was until
    /// it settles; IsActive tells what it will be.
    bool _isClaimed = false;
    bool _areChildrenChanged = false;
    bool _areComponentsChanged = false;
    /// Whether its pose may be other than the one a new node has: only a setter that changes it sets this, so a
    /// rebuild passes the pose of the usual node by.
    bool _isPosed = false;
    /// Claimed with a pose of its own, which waits in the claimed pose to be compared when it settles.
    bool _wasPosed = false;
    /// Set aside with a part that did not run, or claimed with a part that has something to settle
    /// (`Component::MarkToSettle`): settling reads its parts.
    bool _mustSettleParts = false;
    bool _isWorldWatched = false;
    /// Whether setting it aside must ask its parts whether they run and have routines, as one may not run or have
    /// some. Set wherever either may have begun, and cleared by setting it aside where neither holds, so that of the
    /// usual node's parts it reads only whether each is watched.
    bool _mustReadParts = false;
    /// How many of the children set aside are still there, not claimed.
    std::uint32_t _asideLeft = 0;
    std::uint32_t _nextAside = 0;
    std::uint32_t _componentsAside = 0;
    std::uint32_t _nextComponent = 0;
    // The usual node's few components and children live inside it, sparing it the allocations of two vectors: a
    // plush button has six components.
    InlineVector<std::shared_ptr<Component>, 6> _components;
    InlineVector<std::unique_ptr<Node>, 4> _children;
    int _instanceId = 0;
    int _siblingIndex = 0;
    int _layer = Layers::Default;
    /// How many of its components cannot be handed on, as each last said; in the room before the next member.
    std::uint32_t _partsHeldBack = 0;
    /// Children set aside by a rebuild, in order; a claimed one leaves a null behind.
    std::vector<std::unique_ptr<Node>> _aside;
    /// Null while untagged, as most nodes are: a string would take a node's room for nothing.
    std::unique_ptr<std::string> _tag;
    std::string _name;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1};
    Vec3 _claimedPosition;
    Quat _claimedRotation;
    Vec3 _claimedScale{1};
    mutable Mat4 _worldMatrix;
    mutable Quat _worldRotation;
    /// Its place among its siblings when a hand-on began on its parent, which was not itself handed on; the parent
    /// compares it with the place where it settles.
    int _formerIndex = 0;
    /// Read with the world transform, beside it.
    mutable bool _isWorldStale = true;
};

/// A handle that a component keeps to another component on its own node, without the shared lifeline of a `Ref`:
/// the two go together unless one is destroyed on its own, and the node counts the components that it freed so. It
/// reads as a `Ref` would: the target until it is freed or destroyed at once, and then empty, even if another
/// component later takes the target's place in memory. It also reads empty once its holder has left the node, as a
/// holder destroyed on its own does when it is freed. It belongs to its holder, so it is not copied.
template <class T>
class SiblingRef
{
public:
    explicit SiblingRef(const Component& holder) : _holder(&holder) {}
    SiblingRef(const SiblingRef&) = delete;
    SiblingRef& operator=(const SiblingRef&) = delete;

    /// `target` is null or on the holder's node.
    SiblingRef& operator=(T* target)
    {
        const Component* component = target;
        const Node* node = _holder->_node;
        if (component && component->_node != node)
            throw std::logic_error("A sibling handle reaches only its holder's own node");
        _target = target;
        _componentAt = component ? std::uint32_t(reinterpret_cast<const std::byte*>(component) -
                                                 reinterpret_cast<const std::byte*>(target))
                                 : 0;
        _stamp = node ? node->_departures : 0;
        return *this;
    }
    SiblingRef& operator=(std::nullptr_t)
    {
        _target = nullptr;
        return *this;
    }

    /// T may be incomplete where this is read, as it may be for a `Ref`.
    T* Get() const
    {
        // While the node has freed nothing since the target was set, its memory is still there to say whether it is
        // gone.
        const Node* node = _holder->_node;
        if (!_target || !node || node->_departures != _stamp)
            return nullptr;
        const auto* component =
            reinterpret_cast<const Component*>(reinterpret_cast<const std::byte*>(_target) + _componentAt);
        return component->GetLife() == Life::Gone ? nullptr : _target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (T* target = Get())
            return target;
        ThrowEmptyRef(typeid(T*));
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    const Component* _holder;
    T* _target = nullptr;
    std::uint32_t _stamp = 0;
    /// Where in the target its `Component` lies, which reads its life without knowing T; 24 bytes in all, as a
    /// rectangle holds six of these.
    std::uint32_t _componentAt = 0;
};
} // namespace Engine
