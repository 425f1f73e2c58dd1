#include "Engine/Scene/ComponentIndex.h"

#include "Engine/Core/Services.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

#include <algorithm>
#include <bit>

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

Component* ComponentBucket::AnyMember() const
{
    for (Component* member : Members)
        if (member)
            return member;
    return nullptr;
}

void ComponentBucket::Compact()
{
    if (Vacant.size() * 2 <= Members.size())
        return;
    std::uint32_t kept = 0;
    for (Component* member : Members)
        if (member)
        {
            member->_indexSlot = kept;
            Members[kept++] = member;
        }
    Members.resize(kept);
    Vacant.clear();
}

ComponentIndex::ComponentIndex() : _previous(std::exchange(_current, this)) {}

ComponentIndex::~ComponentIndex()
{
    _current = _previous;
}

void ComponentIndex::ThrowMissing()
{
    Services::ThrowMissing(typeid(ComponentIndex));
}

ComponentIndex::Bucket& ComponentIndex::BucketOf(const std::type_info& type)
{
    // Fibonacci hashing: the top bits of the product depend on every bit of the address.
    constexpr std::uint64_t Spread = 0x9E3779B97F4A7C15;
    constexpr int Shift = 64 - std::countr_zero(RecentTypes);
    RecentType& recent = _recent[(std::uint64_t(reinterpret_cast<std::uintptr_t>(&type)) * Spread) >> Shift];
    if (recent.Type == &type)
        return *recent.Found;
    const auto [entry, isNew] = _byType.try_emplace(&type);
    if (isNew)
        _buckets.push_back(&entry->second);
    recent = {&type, &entry->second};
    return entry->second;
}

void ComponentIndex::Add(Component& component)
{
    Bucket& bucket = BucketOf(typeid(component));
    component._indexBucket = &bucket;
    if (bucket.Vacant.empty())
    {
        component._indexSlot = std::uint32_t(bucket.Members.size());
        bucket.Members.push_back(&component);
        return;
    }
    component._indexSlot = bucket.Vacant.back();
    bucket.Vacant.pop_back();
    bucket.Members[component._indexSlot] = &component;
}

void ComponentIndex::Remove(Component& component)
{
    // The map's entries never move, so the bucket that Add noted is still the one. The place is left empty rather
    // than filled from the back, which would touch another component, most often one that is going too.
    Bucket& bucket = *component._indexBucket;
    bucket.Members[component._indexSlot] = nullptr;
    bucket.Vacant.push_back(component._indexSlot);
    if (!std::exchange(bucket.IsCompacting, true))
        _compacting.push_back(&bucket);
}

const std::vector<const ComponentIndex::Bucket*>& ComponentIndex::BucketsFor(ComponentCast cast)
{
    Query& query = _queries[cast];
    while (query.BucketsSeen < _buckets.size())
        query.Undecided.push_back(_buckets[query.BucketsSeen++]);
    std::erase_if(query.Undecided, [&](const Bucket* bucket) {
        Component* member = bucket->AnyMember();
        if (member && cast(member))
            query.Matching.push_back(bucket);
        return member != nullptr;
    });
    return query.Matching;
}

Component* ComponentIndex::First(ComponentCast cast, Inactive inactive)
{
    Component* first = nullptr;
    for (const Bucket* bucket : BucketsFor(cast))
        for (Component* component : bucket->Members)
            if (component && IsVisible(*component, inactive) && (!first || ComesFirst(component, first)))
                first = component;
    return first;
}

std::vector<Component*> ComponentIndex::All(ComponentCast cast, Inactive inactive, bool isOrdered)
{
    std::vector<Component*> found;
    for (const Bucket* bucket : BucketsFor(cast))
        for (Component* component : bucket->Members)
            if (component && IsVisible(*component, inactive))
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
    const Bucket* type = component._indexBucket;
    const auto skips = [&](int tick) { return component._skipsTick[tick] || (type && type->SkipsTick[tick]); };
    if (!component._hasStarted)
    {
        // Most components of a screen only draw or lay out: they need no start and no place in the lists.
        component._hasStarted = type && type->SkipsStart && skips(Component::Update) && skips(Component::LateUpdate) &&
                                skips(Component::BeforeRender);
        if (!component._hasStarted && !std::exchange(component._awaitsStart, true))
            _starting.push_back(&component);
        return;
    }
    if (!component._isUpdating)
        return;
    for (int tick = 0; tick < Component::TickCount; ++tick)
        if (!skips(tick) && !std::exchange(component._isListed[tick], true))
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
            const Dispatching dispatching(component->_node);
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
        if (component->_isRunning && component->_isUpdating && component->IsAlive())
        {
            const Dispatching dispatching(component->_node);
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
    for (Bucket* bucket : std::exchange(_compacting, {}))
    {
        bucket->Compact();
        bucket->IsCompacting = false;
    }
}
} // namespace Engine
