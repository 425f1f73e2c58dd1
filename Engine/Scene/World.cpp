#include "Engine/Scene/World.h"

#include "Engine/Core/Prefetch.h"
#include "Engine/Core/Profiler.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/ComponentIndex.h"
#include "Engine/Scene/Scheduler.h"

#include <algorithm>
#include <random>

namespace Engine
{
namespace
{
/// How many places on along the nodes waiting to settle the settling of one asks for a node's first line, which holds
/// nearly all that settling reads of the usual node. Nearer or farther reads no faster, and a wider request neither.
constexpr std::size_t SettleAhead = 16;

template <class T>
void ProvideBorrowed(T* object)
{
    Services::Add(Services::KeyOf<T>(), std::shared_ptr<void>(std::shared_ptr<void>(), object));
}

std::uint64_t FreshSeed()
{
    std::random_device device;
    return std::uint64_t(device()) << 32 | device();
}

Node* FindActiveBelow(const Node& parent, const std::function<bool(const Node&)>& matches)
{
    for (int i = 0; i < parent.ChildCount(); ++i)
    {
        Node& child = parent.Child(i);
        if (!child.IsActive())
            continue;
        if (Node* found = matches(child) ? &child : FindActiveBelow(child, matches))
            return found;
    }
    return nullptr;
}
} // namespace

World::World(WorldOptions options)
    : _services(std::make_unique<Services>(Services::KeyOf<World>())), _root(new Node("", true))
{
    _root->_isActive = true;
    ProvideBorrowed(this);
    ProvideBorrowed(options.log);
    Time::Begin(options.clock ? options.clock : std::make_shared<SystemClock>());
    Provide<RandomSource>(options.seed ? *options.seed : FreshSeed());
    Provide<Scheduler>();
    Provide<ComponentIndex>();
}

World::~World()
{
    SetLife(Life::Destroyed);
    Scheduler::Current().ShutDown();
    SettleHandOn();
    _root->DestroyNow();
    FreeDestroyed();
    // The root stays for the services' destructors, to which it is a destroyed node like any other.
    std::exchange(_root->_children, {}).clear();
    _services.reset();
}

void World::Step(const std::function<void()>& present)
{
    if (_isPaused)
    {
        OnPlatform.Raise();
        OnPausedStep.Raise();
        return;
    }
    {
        const ProfilerScope scope(Profiler::MainThread);
        RunFrame(present);
    }
    Profiler::EndFrame();
}

void World::RunFrame(const std::function<void()>& present)
{
    ComponentIndex& components = ComponentIndex::Current();
    Scheduler& routines = Scheduler::Current();

    Time::NextFrame();
    OnPlatform.Raise();
    OnDeliver.Raise();
    SettleHandOn();
    components.RunStarts();
    OnPointer.Raise();
    SettleHandOn();
    components.RunUpdates();
    routines.ResumeDue(false);
    SettleHandOn();
    components.RunLateUpdates();
    SettleHandOn();
    OnLayout.Raise();
    components.RunBeforeRender();
    if (present)
        present();
    routines.ResumeDue(true);
    FreeDestroyed();
    OnFrameEnd.Raise();
}

void World::Draw()
{
    OnLayout.Raise();
    OnDrawScene.Raise();
    OnDrawOverlay.Raise();
}

void World::SetPaused(bool paused)
{
    if (std::exchange(_isPaused, paused) == paused)
        return;
    Broadcast([paused](Component& component) { component.OnPause(paused); });
    OnPauseChanged.Raise(paused);
}

void World::SetFocus(bool focused)
{
    if (std::exchange(_hasFocus, focused) == focused)
        return;
    Broadcast([focused](Component& component) { component.OnFocus(focused); });
    OnFocusChanged.Raise(focused);
}

void World::AnnounceQuit()
{
    if (std::exchange(_hasAnnouncedQuit, true))
        return;
    Broadcast([](Component& component) { component.OnQuit(); });
    OnQuitting.Raise();
}

void World::Broadcast(const std::function<void(Component&)>& hook)
{
    auto components = _root->GetAllInChildren<Component>();
    ComponentIndex::SortByExecutionOrder(components);
    for (Component* component : components)
        if (component->_isAwake && component->IsOnActiveNode())
            Contained("an app state hook", [&] { hook(*component); });
}

RoutineHandle World::Spawn(Component& component, Routine<> routine)
{
    const auto ownerIn = [&](std::span<const std::shared_ptr<Component>> list) {
        const auto place = std::ranges::find(list, &component, &std::shared_ptr<Component>::get);
        return place == list.end() ? nullptr : *place;
    };
    auto owner = ownerIn(component.GetNode().Components());
    return Scheduler::Current().Start(std::move(routine), nullptr,
                                      owner ? owner : ownerIn(Current()._destroyedComponents));
}

RoutineHandle World::Spawn(Routine<> routine)
{
    return Scheduler::Current().Start(std::move(routine), nullptr, nullptr);
}

void World::CountPendingWork(const Object* owner, std::function<int()> count)
{
    _onCountWork.Subscribe(owner, [count = std::move(count)](int* total) { *total += count(); });
}

int World::PendingWork() const
{
    int total = 0;
    _onCountWork.Raise(&total);
    return total;
}

void World::Bury(std::unique_ptr<Node> node)
{
    _destroyedNodes.push_back(std::move(node));
}

void World::Bury(std::shared_ptr<Component> component)
{
    _destroyedComponents.push_back(std::move(component));
}

Dispatching::Dispatching(const Node* node) : _node(node)
{
    if (_node)
        World::Current()._dispatching.push_back(_node);
}

Dispatching::~Dispatching()
{
    if (_node)
        World::Current()._dispatching.pop_back();
}

void World::SettleHandOn()
{
    // Settling may set more aside or claim more, which lengthens the list. The nodes lie apart on the heap, and the
    // claims that listed them have long since pushed them out of the nearer caches: settling one asks for one further
    // on, so that their misses overlap instead of following one another.
    for (std::size_t i = 0; i < _pending.size(); ++i)
    {
        if (i + SettleAhead < _pending.size())
            Prefetch(_pending[i + SettleAhead]);
        _pending[i]->Settle(*this);
    }
    _pending.clear();
}

void World::FreeDestroyed()
{
    SettleHandOn();
    // An OnDestroy may destroy more, which lengthens the lists.
    std::size_t nodesTold = 0, componentsTold = 0;
    while (nodesTold < _destroyedNodes.size() || componentsTold < _destroyedComponents.size())
    {
        if (componentsTold < _destroyedComponents.size())
            _destroyedComponents[componentsTold++]->NotifyDestroyed();
        else
            _destroyedNodes[nodesTold++]->NotifyDestroyed();
    }
    ComponentIndex::Current().Prune();

    // A node's handles read empty as it is freed.
    const auto nodes = std::exchange(_destroyedNodes, {});
    const auto components = std::exchange(_destroyedComponents, {});
    for (const auto& component : components)
    {
        component->SetLife(Life::Gone);
        // Its node is still in memory here, freed or not: the nodes go after the components.
        if (component->_node)
            ++component->_node->_departures;
        component->_node = nullptr;
    }
}

void* Detail::FindFirst(ComponentCast cast, Inactive inactive)
{
    return cast(ComponentIndex::Current().First(cast, inactive));
}

std::vector<Component*> Detail::FindAll(ComponentCast cast, Inactive inactive, bool isOrdered)
{
    return ComponentIndex::Current().All(cast, inactive, isOrdered);
}

Node* FindNodeWhere(const std::function<bool(const Node&)>& matches)
{
    return FindActiveBelow(*World::Current()._root, matches);
}

Node* FindNode(std::string_view name)
{
    return FindNodeWhere([name](const Node& node) { return node.Name() == name; });
}

Node* FindNodeWithPrefix(std::string_view prefix)
{
    return FindNodeWhere([prefix](const Node& node) { return node.Name().starts_with(prefix); });
}

Node* FindNodeWithTag(std::string_view tag)
{
    return FindNodeWhere([tag](const Node& node) { return node.Tag() == tag; });
}

bool SendMessage(std::string_view nodeName, std::string_view name, std::string_view text)
{
    Node* node = FindNode(nodeName);
    if (node)
        node->SendMessage(name, text);
    return node != nullptr;
}
} // namespace Engine
