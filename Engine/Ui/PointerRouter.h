#pragma once

#include "Engine/Scene/Node.h"
#include "Engine/Ui/Pointer.h"

#include <vector>

namespace Engine
{
struct PointerState;

/// Turns the polled mouse and touches into the events of Pointer.h, and keeps the selection. One per world.
class PointerRouter : public Object
{
public:
    static PointerRouter& Get();

    PointerRouter();

    static bool IsOverUi(Vec2 screen) { return TopmostAt(screen) != nullptr; }
    /// The node of the topmost hit target at a point, or null.
    static Node* TopmostAt(Vec2 screen);
    /// The nodes of all hit targets at a point, topmost first.
    static std::vector<Ref<Node>> AllAt(Vec2 screen);

    /// The node that has the keyboard focus, or null.
    Node* Selected() const;
    /// Tells the FocusHandlers of the old node, then those of the new one. Null selects nothing.
    void Select(Node* node);

private:
    struct Track
    {
        PointerEvent Event;
        std::vector<Ref<Node>> Hovered;
        Ref<Node> Pressed;
        Ref<Node> Clicked;
        Ref<Node> Dragged;
        bool IsDown = false;
        bool IsDragging = false;
    };

    void RouteFrame();
    void Route(const PointerState& pointer);
    Track& TrackOf(int pointerId);
    void Press(Track& track, const Ref<Node>& hit);
    static void Hover(Track& track, Node* hit);
    static void Drag(Track& track);
    static void Release(Track& track, Node* hit, bool isCanceled);
    static void Scroll(Vec2 position, Vec2 notches);

    std::vector<Track> _tracks;
    Ref<Node> _selected;
};
} // namespace Engine
