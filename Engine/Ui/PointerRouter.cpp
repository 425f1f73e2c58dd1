/*
 * Polls the mouse, the touches and the wheel once a frame and turns their state into handler
 * calls. A pointer's state between frames lives in its track: what it hovers, and which nodes took
 * its press, click and drag. Route updates hover first, then presses or drags, and releases last.
 * Nodes are kept as Refs, because a handler may destroy any of them between two sends.
 */
#include "Engine/Ui/PointerRouter.h"

#include "Engine/Core/Services.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/UiSystem.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float DragThresholdPixels = 20;

// Walks up from the node itself, so a disabled handler lets the event bubble on to an ancestor. A
// null start gives null.
template <class Handler>
Node* NearestWith(Node* node)
{
    for (; node; node = node->Parent())
        for (const Component* component : node->GetAll<Component>())
            if (component->IsActiveAndEnabled() && dynamic_cast<const Handler*>(component))
                return node;
    return nullptr;
}

/// Any handler may destroy or disable the node, which ends the delivery.
template <class Handler, class... Args>
void Send(const Ref<Node>& node, void (Handler::*message)(const Args&...), const Args&... args)
{
    // The target may never have been found, or may have been destroyed by an earlier send of the
    // same frame.
    if (!node.IsAlive())
        return;
    const Dispatching dispatching(node.Get());
    for (Component* component : node->GetAll<Component>())
        if (auto* handler = dynamic_cast<Handler*>(component); handler && component->IsActiveAndEnabled())
            Contained("pointer event", [&] { (handler->*message)(args...); });
}
} // namespace

PointerRouter& PointerRouter::Get()
{
    return Static<PointerRouter>();
}

PointerRouter::PointerRouter()
{
    Input::Get();
    World::Current().OnPointer.Subscribe(this, [this] { RouteFrame(); });
}

Node* PointerRouter::TopmostAt(Vec2 screen)
{
    Node* topmost = nullptr;
    // Hits come topmost first, so returning false ends the walk at the first.
    UiSystem::Get().ForEachHitAt(screen, [&topmost](const UiSystem::Item& item) {
        topmost = &item.Graphic->GetNode();
        return false;
    });
    return topmost;
}

std::vector<Ref<Node>> PointerRouter::AllAt(Vec2 screen)
{
    std::vector<Ref<Node>> nodes;
    UiSystem::Get().ForEachHitAt(screen, [&nodes](const UiSystem::Item& item) {
        nodes.emplace_back(item.Graphic->GetNode());
        return true;
    });
    return nodes;
}

Node* PointerRouter::Selected() const
{
    return _selected.IsAlive() ? _selected.Get() : nullptr;
}

void PointerRouter::Select(Node* node)
{
    if (node == Selected())
        return;
    // The selection changes before anyone is told, so OnDeselected already sees the new one. If
    // that handler selects something else, the check below keeps the outdated OnSelected from
    // being sent.
    const Ref<Node> previous = std::exchange(_selected, Ref<Node>(node));
    Send(previous, &FocusHandler::OnDeselected);
    if (_selected == node)
        Send(Ref<Node>(node), &FocusHandler::OnSelected);
}

void PointerRouter::RouteFrame()
{
    const Input& input = Input::Get();
    Route(input.Mouse());
    for (const PointerState& touch : input.Touches())
        Route(touch);
    if (input.Wheel() != Vec2(0))
        Scroll(input.Mouse().Position, input.Wheel());
}

void PointerRouter::Route(const PointerState& pointer)
{
    Track& track = TrackOf(pointer.Id);
    const bool isMouse = pointer.Id == PointerState::MouseId;
    const bool hasMoved = pointer.Position != track.Event.Position;
    // A resting mouse with nothing held costs no hit test. Touches go on regardless, since their
    // release must be handled even without movement.
    if (isMouse && !hasMoved && !pointer.WasPressed && !track.IsDown)
        return;

    track.Event.Position = pointer.Position;
    track.Event.Delta = pointer.Delta;
    const Ref<Node> hit = TopmostAt(pointer.Position);
    Hover(track, hit.Get());
    if (pointer.WasPressed)
        Press(track, hit);
    else if (track.IsDown && hasMoved)
        Drag(track);
    if (pointer.IsPressed)
        return;
    if (track.IsDown)
        Release(track, hit.Get(), pointer.Phase == TouchPhase::Canceled);
    if (!isMouse)
    {
        Hover(track, nullptr);
        // Comes last, because erasing ends the life of `track`. The next touch with this id starts
        // afresh.
        std::erase_if(_tracks, [&](const Track& other) { return other.Event.PointerId == pointer.Id; });
    }
}

PointerRouter::Track& PointerRouter::TrackOf(int pointerId)
{
    const auto found = std::ranges::find(_tracks, pointerId, [](const Track& track) { return track.Event.PointerId; });
    if (found != _tracks.end())
        return *found;
    _tracks.emplace_back().Event.PointerId = pointerId;
    return _tracks.back();
}

void PointerRouter::Hover(Track& track, Node* hit)
{
    std::vector<Ref<Node>> around;
    for (Node* node = hit; node; node = node->Parent())
        around.emplace_back(node);
    // The new list is stored before any handler runs. Exits go first, from the innermost node
    // outwards. Moving from one child to its sibling sends an exit and an enter, and nothing to
    // their common parent.
    const std::vector<Ref<Node>> before = std::exchange(track.Hovered, around);
    for (const Ref<Node>& node : before)
        if (std::ranges::find(around, node) == around.end())
            Send(node, &PressHandler::OnPointerExit, track.Event);
    for (const Ref<Node>& node : around)
        if (std::ranges::find(before, node) == before.end())
            Send(node, &PressHandler::OnPointerEnter, track.Event);
}

void PointerRouter::Press(Track& track, const Ref<Node>& hit)
{
    Select(NearestWith<FocusHandler>(hit.Get()));
    // The end of an edit may have rebuilt the screen; the press then belongs to what stands there now.
    Node* target = hit.IsAlive() ? hit.Get() : TopmostAt(track.Event.Position);
    if (hit != target)
    {
        // Hover and selection were worked out for the node that is gone, so both move to its
        // replacement before the press is sent.
        Hover(track, target);
        Select(NearestWith<FocusHandler>(target));
    }
    track.Event.PressPosition = track.Event.Position;
    track.Event.IsCanceled = false;
    track.IsDown = true;
    track.IsDragging = false;
    // The three targets are searched separately, so a button can take the press while a scroll
    // view around it takes the drag. All are fixed before the first send, which may change the
    // tree.
    track.Pressed = NearestWith<PressHandler>(target);
    track.Clicked = NearestWith<ClickHandler>(target);
    track.Dragged = NearestWith<DragHandler>(target);
    Send(track.Pressed, &PressHandler::OnPointerDown, track.Event);
    Send(track.Dragged, &DragHandler::OnDragPossible, track.Event);
}

void PointerRouter::Drag(Track& track)
{
    if (!track.Dragged.IsAlive())
        return;
    if (!track.IsDragging)
    {
        // Measured from the press, not the last frame: from (100, 100) to (112, 116) is exactly 20
        // and begins the drag.
        if (Distance(track.Event.Position, track.Event.PressPosition) < DragThresholdPixels)
            return;
        track.IsDragging = true;
        // A node that takes both clicks and drags keeps its click; any other loses it to the drag.
        if (track.Clicked != track.Dragged)
            track.Clicked = nullptr;
        if (track.Pressed != track.Dragged)
        {
            PointerEvent canceled = track.Event;
            canceled.IsCanceled = true;
            // Emptied as it is sent, so that Release does not send a second OnPointerUp.
            Send(std::exchange(track.Pressed, nullptr), &PressHandler::OnPointerUp, canceled);
        }
        Send(track.Dragged, &DragHandler::OnBeginDrag, track.Event);
    }
    Send(track.Dragged, &DragHandler::OnDrag, track.Event);
}

void PointerRouter::Release(Track& track, Node* hit, bool isCanceled)
{
    track.IsDown = false;
    track.Event.IsCanceled = isCanceled;
    // Decided before OnPointerUp, whose handler may move or destroy nodes.
    const bool isClick = !isCanceled && track.Clicked == NearestWith<ClickHandler>(hit);
    Send(track.Pressed, &PressHandler::OnPointerUp, track.Event);
    if (isClick)
        Send(track.Clicked, &ClickHandler::OnPointerClick, track.Event);
    // A canceled drag ends here too, with IsCanceled set in the event.
    if (std::exchange(track.IsDragging, false))
        Send(track.Dragged, &DragHandler::OnEndDrag, track.Event);
}

void PointerRouter::Scroll(Vec2 position, Vec2 notches)
{
    Send(NearestWith<ScrollHandler>(TopmostAt(position)), &ScrollHandler::OnScroll,
         PointerEvent{.Position = position, .Scroll = notches});
}
} // namespace Engine
