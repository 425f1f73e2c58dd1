#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Node.h"

#include <optional>

namespace Engine
{
struct WorldOptions
{
    /// The system's clock when null.
    std::shared_ptr<const Clock> clock;
    /// A fresh one when none.
    std::optional<std::uint64_t> seed;
    /// The terminal gets the log when null. It must outlive the world.
    LogListener* log = nullptr;
};

/// Owns one run of the program: its nodes, routines, time, chance and services. Making a world makes it the current
/// one of its thread until it is destroyed; game code runs on that thread only.
///
/// A frame: `OnPlatform`, `OnDeliver`, starts, `OnPointer`, updates, routines, late updates, `OnLayout`,
/// before-render, `OnDrawScene`, `OnDrawOverlay`, end-of-frame waits, destruction. The engine's other modules are
/// services that are made on first use (`Static<T>()`) and subscribe to their phase; game code uses a component's
/// hooks.
/// While it lives, a component of `node` is dispatching (a pointer event, a frame's hook, a routine's step), and a
/// rebuild destroys that node with what lies below it rather than hand it on, while the rest of the screen around and
/// above it is handed on: the component may go on to write to its own members and node after its handler rebuilt the
/// screen, and those writes must reach the old objects, not the new screen.
class Dispatching
{
public:
    explicit Dispatching(const Node* node);
    Dispatching(const Dispatching&) = delete;
    Dispatching& operator=(const Dispatching&) = delete;
    ~Dispatching();

private:
    const Node* _node;
};

class World final : public Object
{
public:
    explicit World(WorldOptions options = {});
    /// Stops all routines, destroys all nodes, then the services.
    ~World() override;
    World(const World&) = delete;

    /// The world's own entry in its registry, kept at hand: every node that a build makes or claims asks for it.
    static World& Current()
    {
        if (void* world = Services::AtHand())
            return *static_cast<World*>(world);
        Services::ThrowMissing(typeid(World));
    }

    /// Runs one frame. While paused it only raises `OnPlatform` and `OnPausedStep`, and frame time stands still.
    /// `present` is called at the moment for drawing; without it the frame is not drawn.
    void Step(const std::function<void()>& present = {});
    /// Lays out and draws the world as it is, without running a frame.
    void Draw();

    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool paused);
    bool HasFocus() const { return _hasFocus; }
    void SetFocus(bool focused);
    /// Tells everyone, once, that the program is about to end.
    void AnnounceQuit();
    /// True while the world is being destroyed.
    bool IsShuttingDown() const { return !IsAlive(); }

    /// Starts a routine that neither the deactivation nor the destruction of `component` stops. The component's
    /// memory is kept until it ends; after every wait, `IsAlive()` tells whether the component was destroyed.
    static RoutineHandle Spawn(Component& component, Routine<> routine);
    /// Starts a routine that only the end of the world stops.
    static RoutineHandle Spawn(Routine<> routine);

    /// Lets a service report how many of its tasks are unfinished off the main thread, for as long as `owner` lives.
    void CountPendingWork(const Object* owner, std::function<int()> count);
    /// 0 when the next frame will deliver everything that was asked for. Tests wait for that between frames.
    int PendingWork() const;

    /// The top-level nodes, inactive ones too.
    std::vector<Node*> Roots() const { return _root->Children(); }

    Event<> OnPlatform;
    Event<> OnDeliver;
    Event<> OnPointer;
    Event<> OnLayout;
    Event<> OnDrawScene;
    Event<> OnDrawOverlay;
    /// After everything else in a frame.
    Event<> OnFrameEnd;
    Event<> OnPausedStep;
    Event<bool> OnPauseChanged;
    Event<bool> OnFocusChanged;
    Event<> OnQuitting;

    /// Ends every rebuild's hand-on now: what no builder claimed is destroyed, and what was handed on marks what
    /// changed. Each frame does so before its starts, updates, late updates, layout and destruction.
    void SettleHandOn();

private:
    friend class Component;
    friend class ComponentIndex;
    friend class Dispatching;
    friend class Node;
    friend Node* FindNodeWhere(const std::function<bool(const Node&)>& matches);

    void RunFrame(const std::function<void()>& present);
    void Broadcast(const std::function<void(Component&)>& hook);
    void Bury(std::unique_ptr<Node> node);
    void Bury(std::shared_ptr<Component> component);
    void FreeDestroyed();

    std::unique_ptr<Services> _services;
    std::unique_ptr<Node> _root;
    std::vector<std::unique_ptr<Node>> _destroyedNodes;
    std::vector<std::shared_ptr<Component>> _destroyedComponents;
    /// The nodes with something set aside or handed on, parents before children.
    std::vector<Node*> _pending;
    /// The nodes whose components are dispatching now, innermost last.
    std::vector<const Node*> _dispatching;
    Event<int*> _onCountWork;
    int _lastInstanceId = 0;
    bool _isPaused = false;
    bool _hasFocus = true;
    bool _hasAnnouncedQuit = false;
};

namespace Detail
{
void* FindFirst(ComponentCast cast, Inactive inactive);
std::vector<Component*> FindAll(ComponentCast cast, Inactive inactive, bool isOrdered = true);
} // namespace Detail

/// The first component of a class or interface in hierarchy order, or null. Indexed: cheap enough for every frame.
template <class T>
T* FindFirst(Inactive inactive = Inactive::Skip)
{
    return static_cast<T*>(Detail::FindFirst(CastComponent<T>, inactive));
}

template <class T>
std::vector<T*> FindAll(Inactive inactive = Inactive::Skip)
{
    std::vector<T*> found;
    for (Component* component : Detail::FindAll(CastComponent<T>, inactive))
        found.push_back(dynamic_cast<T*>(component));
    return found;
}

/// As `FindAll`, in no particular order, which spares sorting them: for a caller that treats each alike.
template <class T>
std::vector<T*> FindAllUnordered(Inactive inactive = Inactive::Skip)
{
    std::vector<T*> found;
    for (Component* component : Detail::FindAll(CastComponent<T>, inactive, false))
        found.push_back(dynamic_cast<T*>(component));
    return found;
}

/// The first active node in hierarchy order that fits, or null. These walk the scene, so keep the answer.
Node* FindNode(std::string_view name);
Node* FindNodeWithPrefix(std::string_view prefix);
Node* FindNodeWithTag(std::string_view tag);
Node* FindNodeWhere(const std::function<bool(const Node&)>& matches);

/// Calls `OnMessage` on the components of the active node of that name; false when there is none.
bool SendMessage(std::string_view nodeName, std::string_view name, std::string_view text);
} // namespace Engine
