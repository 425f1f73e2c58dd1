#pragma once

#include "Engine/Scene/Component.h"

#include <unordered_map>
#include <vector>

namespace Engine
{
/// The live components of one type, and the hooks that the type has shown it leaves to the default. Only the class
/// decides that, since nobody may call the defaults, so what one component showed holds for all of its type.
struct ComponentBucket
{
    /// Null where a member left. A new member takes the last place left first, so a screen made again takes the
    /// places of the one before without touching anyone else.
    std::vector<Component*> Members;
    std::vector<std::uint32_t> Vacant;
    bool SkipsTick[Component::TickCount] = {};
    bool SkipsStart = false;
    bool SkipsDestroy = false;
    /// Whether the index keeps it among those to close up at the frame's end.
    bool IsCompacting = false;

    /// Some member, or null when empty.
    Component* AnyMember() const;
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

    void Add(Component& component);
    void Remove(Component& component);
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

    /// Whether a type matches can only be tried on a live component, so a bucket is undecided until it has one.
    struct Query
    {
        std::vector<const Bucket*> Matching;
        std::vector<const Bucket*> Undecided;
        std::size_t BucketsSeen = 0;
    };

    struct TickList
    {
        std::vector<Component*> Ordered;
        std::vector<Component*> Joining;
    };

    /// A type's bucket, through a small table of the types seen last before the map: a screen adds the same few
    /// types over and over.
    struct RecentType
    {
        const std::type_info* Type = nullptr;
        Bucket* Found = nullptr;
    };
    static constexpr std::size_t RecentTypes = 128; ///< A power of two.

    [[noreturn]] static void ThrowMissing();
    Bucket& BucketOf(const std::type_info& type);
    const std::vector<const Bucket*>& BucketsFor(ComponentCast cast);
    void Run(Component::Tick tick, void (Component::*hook)());
    void AdmitJoining(Component::Tick tick);

    static inline thread_local ComponentIndex* _current = nullptr;
    ComponentIndex* _previous;
    std::unordered_map<const std::type_info*, Bucket> _byType;
    RecentType _recent[RecentTypes];
    std::vector<const Bucket*> _buckets;
    /// The buckets that members left since the last frame's end, so that a frame in which nothing left costs nothing.
    std::vector<Bucket*> _compacting;
    std::unordered_map<ComponentCast, Query> _queries;
    std::vector<Component*> _starting;
    TickList _ticks[Component::TickCount];
};
} // namespace Engine
