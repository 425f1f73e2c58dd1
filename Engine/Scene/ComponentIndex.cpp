#include "Engine/Scene/ComponentIndex.h"

#include "Engine/Core/Services.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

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
    // Those that a rebuild set aside stay listed, destroyed, until they are handed on or go.
    return component.IsAlive() && (inactive == Inactive::Include || component.GetNode().IsActive());
}
} // namespace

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

ComponentIndex::Bucket& ComponentIndex::BucketOf(std::uint32_t type)
{
    if (type >= _byType.size())
        _byType.resize(type + 1);
    std::unique_ptr<Bucket>& bucket = _byType[type];
    if (!bucket)
        bucket = std::make_unique<Bucket>();
    return *bucket;
}

void ComponentIndex::AddListed(Component& component, std::uint32_t type)
{
    Bucket& bucket = BucketOf(type);
    component._indexBucket = &bucket;
    if (bucket.QueriesTried < _queryOrder.size())
        TryQueries(bucket, component);
    if (bucket.IsListed)
        List(bucket, component);
}

void ComponentIndex::List(Bucket& bucket, Component& component)
{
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

bool ComponentIndex::TryQueries(Bucket& bucket, Component& member)
{
    // A type that a look-up did not try had no component in the world's tree, live or set aside, when the look-up came,
    // so `member` is the first since.
    const bool wasListed = bucket.IsListed;
    for (; bucket.QueriesTried < _queryOrder.size(); ++bucket.QueriesTried)
    {
        Query& query = *_queryOrder[bucket.QueriesTried];
        if (query.Cast(&member))
        {
            query.Matching.push_back(&bucket);
            bucket.IsListed = true;
        }
    }
    return bucket.IsListed && !wasListed;
}

void ComponentIndex::Discover()
{
    // Every live component is on a node of the world's tree, and so is every one that a rebuild set aside, on a node
    // aside or on a node claimed, a top-level one aside on the root included: a part handed on comes back as it is, so
    // it is listed now, and leaves when it goes. Those of a type just listed are listed as the walk meets them, the
    // first of them having decided it.
    std::vector<Bucket*> filling;
    std::vector<Node*> nodes = {World::Current()._root.get()};
    while (!nodes.empty())
    {
        Node& node = *nodes.back();
        nodes.pop_back();
        for (const auto& component : node.Components())
        {
            Bucket* bucket = component->_indexBucket;
            if (!bucket)
                continue;
            if (bucket->QueriesTried < _queryOrder.size() && TryQueries(*bucket, *component))
            {
                bucket->IsFilling = true;
                filling.push_back(bucket);
            }
            if (bucket->IsFilling)
                List(*bucket, *component);
        }
        for (const auto& child : node._children)
            nodes.push_back(child.get());
        for (const auto& child : node._aside)
            if (child)
                nodes.push_back(child.get());
    }
    for (Bucket* bucket : filling)
        bucket->IsFilling = false;
}

void ComponentIndex::RemoveListed(Component& component)
{
    // The bucket that Add noted is still the one. The place is left empty rather than filled from the back, which
    // would touch another component, most often one that is going too.
    Bucket& bucket = *component._indexBucket;
    bucket.Members[component._indexSlot] = nullptr;
    bucket.Vacant.push_back(component._indexSlot);
    if (!std::exchange(bucket.IsCompacting, true))
        _compacting.push_back(&bucket);
}

const std::vector<const ComponentIndex::Bucket*>& ComponentIndex::BucketsFor(ComponentCast cast)
{
    const auto [entry, isNew] = _queries.try_emplace(cast);
    Query& query = entry->second;
    if (isNew)
    {
        query.Cast = cast;
        _queryOrder.push_back(&query);
        Discover();
    }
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
