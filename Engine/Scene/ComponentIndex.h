#pragma once

#include "Engine/Scene/Component.h"

#include <unordered_map>
#include <vector>

namespace Engine
{
/// The live components of one type, and the per-frame hooks that the type has shown it leaves to the default. Only
/// the class decides that, since nobody may call the defaults, so what one component showed holds for all of its type.
struct ComponentBucket
{
    std::vector<Component*> Members;
    bool SkipsTick[Component::TickCount] = {};
};

/// A world's live components by type, and those that run each frame in their order. Private to the scene module.
class ComponentIndex
{
public:
    static ComponentIndex& Current();

    void Add(Component& component);
    void Remove(Component& component);
    Component* First(ComponentCast cast, Inactive inactive);
    /// In hierarchy order, unless `isOrdered` is false: sorting many costs more than finding them.
    std::vector<Component*> All(ComponentCast cast, Inactive inactive, bool isOrdered = true);

    /// Puts a component that was just enabled in line for its start, or for its updates.
    void Schedule(Component& component);
    void RunStarts();
    void RunUpdates() { Run(Component::Update, &Component::OnUpdate); }
    void RunLateUpdates() { Run(Component::LateUpdate, &Component::OnLateUpdate); }
    void RunBeforeRender() { Run(Component::BeforeRender, &Component::OnBeforeRender); }
    /// Drops from the lists what no longer runs. It must come before destroyed components are freed.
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

    const std::vector<const Bucket*>& BucketsFor(ComponentCast cast);
    void Run(Component::Tick tick, void (Component::*hook)());
    void AdmitJoining(Component::Tick tick);

    std::unordered_map<const std::type_info*, Bucket> _byType;
    std::vector<const Bucket*> _buckets;
    std::unordered_map<ComponentCast, Query> _queries;
    std::vector<Component*> _starting;
    TickList _ticks[Component::TickCount];
};
} // namespace Engine
