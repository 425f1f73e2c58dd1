#include "Engine/Scene/ComponentIndex.h"

#include "Engine/Core/Services.h"
#include "Engine/Scene/Node.h"

#include <algorithm>

namespace Engine
{
namespace
{
bool ComesFirst(const Component* a, const Component* b)
{
    const Node& node = a->GetNode();
    if (&node != &b->GetNode())
        return node.Precedes(b->GetNode());
    for (const auto& component : node.Components())
        if (component.get() == a || component.get() == b)
            return component.get() != b;
    return false;
}

bool IsVisible(const Component& component, Inactive inactive)
{
    return inactive == Inactive::Include || component.GetNode().IsActive();
}
} // namespace

ComponentIndex& ComponentIndex::Current()
{
    return Service<ComponentIndex>();
}

void ComponentIndex::Add(Component& component)
{
    const auto [entry, isNew] = _byType.try_emplace(&typeid(component));
    Bucket& bucket = entry->second;
    if (isNew)
        _buckets.push_back(&bucket);
    component._indexBucket = &bucket;
    component._indexSlot = std::uint32_t(bucket.Members.size());
    bucket.Members.push_back(&component);
}

void ComponentIndex::Remove(Component& component)
{
    // The map's entries never move, so the bucket that Add noted is still the one.
    std::vector<Component*>& members = component._indexBucket->Members;
    members.back()->_indexSlot = component._indexSlot;
    members[component._indexSlot] = members.back();
    members.pop_back();
}

const std::vector<const ComponentIndex::Bucket*>& ComponentIndex::BucketsFor(ComponentCast cast)
{
    Query& query = _queries[cast];
    while (query.BucketsSeen < _buckets.size())
        query.Undecided.push_back(_buckets[query.BucketsSeen++]);
    std::erase_if(query.Undecided, [&](const Bucket* bucket) {
        if (!bucket->Members.empty() && cast(bucket->Members.front()))
            query.Matching.push_back(bucket);
        return !bucket->Members.empty();
    });
    return query.Matching;
}

Component* ComponentIndex::First(ComponentCast cast, Inactive inactive)
{
    Component* first = nullptr;
    for (const Bucket* bucket : BucketsFor(cast))
        for (Component* component : bucket->Members)
            if (IsVisible(*component, inactive) && (!first || ComesFirst(component, first)))
                first = component;
    return first;
}

std::vector<Component*> ComponentIndex::All(ComponentCast cast, Inactive inactive, bool isOrdered)
{
    std::vector<Component*> found;
    for (const Bucket* bucket : BucketsFor(cast))
        for (Component* component : bucket->Members)
            if (IsVisible(*component, inactive))
                found.push_back(component);
    if (isOrdered)
        std::ranges::sort(found, ComesFirst);
    return found;
}

void ComponentIndex::SortByExecutionOrder(std::vector<Component*>& components)
{
    const auto order = [](const Component* component) { return component->ExecutionOrder(); };
    if (!std::ranges::is_sorted(components, {}, order))
        std::ranges::stable_sort(components, {}, order);
}

void ComponentIndex::Schedule(Component& component)
{
    if (!component._hasStarted)
    {
        if (!std::exchange(component._awaitsStart, true))
            _starting.push_back(&component);
        return;
    }
    if (!component._isUpdating)
        return;
    const bool* typeSkips = component._indexBucket ? component._indexBucket->SkipsTick : nullptr;
    for (int tick = 0; tick < Component::TickCount; ++tick)
        if (!component._skipsTick[tick] && !(typeSkips && typeSkips[tick]) &&
            !std::exchange(component._isListed[tick], true))
            _ticks[tick].Joining.push_back(&component);
}

void ComponentIndex::RunStarts()
{
    while (!_starting.empty())
    {
        auto batch = std::exchange(_starting, {});
        SortByExecutionOrder(batch);
        for (Component* component : batch)
        {
            component->_awaitsStart = false;
            if (!component->_isRunning)
                continue;
            component->_hasStarted = true;
            Schedule(*component);
            component->Call(&Component::OnStart);
        }
    }
}

void ComponentIndex::AdmitJoining(Component::Tick tick)
{
    auto& [ordered, joining] = _ticks[tick];
    if (joining.empty())
        return;
    const auto order = [tick](const Component* component) {
        return tick == Component::BeforeRender ? component->BeforeRenderOrder() : component->ExecutionOrder();
    };
    if (!std::ranges::is_sorted(joining, {}, order))
        std::ranges::stable_sort(joining, {}, order);
    const auto joined = ordered.insert(ordered.end(), joining.begin(), joining.end());
    std::ranges::inplace_merge(ordered, joined, {}, order);
    joining.clear();
}

void ComponentIndex::Run(Component::Tick tick, void (Component::*hook)())
{
    RunStarts();
    AdmitJoining(tick);
    for (Component* component : _ticks[tick].Ordered)
        if (component->_isRunning && component->_isUpdating)
        {
            component->Call(hook);
            if (component->_skipsTick[tick] && component->_indexBucket)
                component->_indexBucket->SkipsTick[tick] = true;
        }
}

void ComponentIndex::Prune()
{
    std::erase_if(_starting, [](const Component* component) { return !component->IsAlive(); });
    for (int tick = 0; tick < Component::TickCount; ++tick)
    {
        const auto leaves = [tick](Component* component) {
            component->_isListed[tick] =
                component->_isRunning && component->_isUpdating && !component->_skipsTick[tick];
            return !component->_isListed[tick];
        };
        std::erase_if(_ticks[tick].Ordered, leaves);
        std::erase_if(_ticks[tick].Joining, leaves);
    }
}
} // namespace Engine
