#pragma once

#include "Engine/Scene/Component.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine
{
/// The live components of one type, and the hooks that the type has shown it leaves to the default. Only the class
/// decides that, since nobody may call the defaults, so what one component showed holds for all of its type.
struct ComponentBucket
{
    /// Null where a member left. A new member takes the last place left first, so a screen made again takes the
    /// places of the one before without touching anyone else. Kept only while the type is listed.
    std::vector<Component*> Members;
    std::vector<std::uint32_t> Vacant;
    /// How many of the index's look-ups, in the order of their first use, have tried the type.
    std::size_t QueriesTried = 0;
    bool SkipsTick[Component::TickCount] = {};
    bool SkipsNotice[Component::NoticeCount] = {};
    bool SkipsStart = false;
    bool SkipsDestroy = false;
    /// Whether the index keeps it among those to close up at the frame's end.
    bool IsCompacting = false;
    /// Whether a look-up has matched the type, which lists its members from then on. Until then making and destroying
    /// one of its members touches no list: most of a screen's types are never looked up.
    bool IsListed = false;
    /// Whether the walk that lists it is under way.
    bool IsFilling = false;

    /// Closes the gaps, once they are most of the list, so that walking it stays in proportion to its members.
    void Compact();
};

/// A world's live components by type, and those that run each frame in their order. Private to the scene module.
class ComponentIndex
{
public:
    /// Becomes the current index of its thread for as long as it lives, as its world's registry does.
    ComponentIndex();
    ~ComponentIndex();
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    /// Kept apart from the registry's look-up, since every component made and destroyed asks for it.
    static ComponentIndex& Current()
    {
        if (!_current)
            ThrowMissing();
        return *_current;
    }

    /// `type` is the component's own class, as `Detail::ComponentTypeOf` numbers it.
    void Add(Component& component, std::uint32_t type)
    {
        // In line: every component made asks, and most of their types are settled and not listed.
        Bucket* bucket = type < _byType.size() ? _byType[type].get() : nullptr;
        if (bucket && bucket->QueriesTried == _queryOrder.size() && !bucket->IsListed)
            component._indexBucket = bucket;
        else
            AddListed(component, type);
    }
    void Remove(Component& component)
    {
        // One added to a destroyed node, as to one that a rebuild set aside, was never indexed.
        if (component._indexBucket && component._indexBucket->IsListed)
            RemoveListed(component);
    }
    Component* First(ComponentCast cast, Inactive inactive);
    /// In hierarchy order, unless `isOrdered` is false: sorting many costs more than finding them.
    std::vector<Component*> All(ComponentCast cast, Inactive inactive, bool isOrdered = true);

    /// Puts a component that was just enabled in line for its start, or for its updates. One whose type has shown that
    /// it has neither a start nor updates of its own counts as started at once.
    void Schedule(Component& component);
    void RunStarts();
    void RunUpdates() { Run(Component::Update, &Component::OnUpdate); }
    void RunLateUpdates() { Run(Component::LateUpdate, &Component::OnLateUpdate); }
    void RunBeforeRender() { Run(Component::BeforeRender, &Component::OnBeforeRender); }
    /// Drops from the lists what no longer runs, and closes the gaps that the departed left where they are most of a
    /// type's places. It must come before destroyed components are freed.
    void Prune();

    static void SortByExecutionOrder(std::vector<Component*>& components);

private:
    using Bucket = ComponentBucket;

    /// Whether a type matches can only be tried on a live component. A new look-up tries the types of every component
    /// in the world; a type that has none then is tried with the next one that it gets.
    struct Query
    {
        ComponentCast Cast = nullptr;
        std::vector<const Bucket*> Matching;
    };

    struct TickList
    {
        std::vector<Component*> Ordered;
        std::vector<Component*> Joining;
    };

    [[noreturn]] static void ThrowMissing();
    /// Add for a type that is new here, or that look-ups have not all tried, or that is listed.
    void AddListed(Component& component, std::uint32_t type);
    void RemoveListed(Component& component);
    Bucket& BucketOf(std::uint32_t type);
    /// Tries the look-ups that the type has not met yet on `member`, and lists the type if one matches; true if that
    /// listed it just now.
    bool TryQueries(Bucket& bucket, Component& member);
    /// Lists every component of the world whose type the newest look-up matches and nobody listed yet, those that a
    /// rebuild set aside included, so that one handed on is already listed.
    void Discover();
    static void List(Bucket& bucket, Component& component);
    const std::vector<const Bucket*>& BucketsFor(ComponentCast cast);
    void Run(Component::Tick tick, void (Component::*hook)());
    void AdmitJoining(Component::Tick tick);

    static inline thread_local ComponentIndex* _current = nullptr;
    ComponentIndex* _previous;
    /// By the number of the type; null for a type that has had no component here.
    std::vector<std::unique_ptr<Bucket>> _byType;
    /// The buckets that members left since the last frame's end, so that a frame in which nothing left costs nothing.
    std::vector<Bucket*> _compacting;
    std::unordered_map<ComponentCast, Query> _queries;
    /// The look-ups in the order of their first use; the map's entries never move.
    std::vector<Query*> _queryOrder;
    std::vector<Component*> _starting;
    TickList _ticks[Component::TickCount];
};
} // namespace Engine
