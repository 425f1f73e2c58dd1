#pragma once

#include "Engine/Core/Math.h"

namespace Engine
{
/// Positions are virtual-screen pixels, y up; UiRect::ScreenToLocal converts them.
struct PointerEvent
{
    int PointerId = -1; ///< A touch's id, or -1 for the mouse.
    Vec2 Position{};
    Vec2 PressPosition{};
    Vec2 Delta{};            ///< Movement this frame.
    Vec2 Scroll{};           ///< Wheel notches; positive y is away from the user.
    bool IsCanceled = false; ///< In OnPointerUp: a drag took the press over, or the touch was lost.
};

// A component takes pointer events by inheriting these publicly. An event starts at the topmost graphic under the
// pointer and bubbles to the nearest node with an enabled handler of its kind; all such handlers of that node get it.

/// The pressed node captures the pointer: it gets the release wherever that happens.
class PressHandler
{
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Enter and exit go to every node around the pointer, not only to the nearest.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

/// A press and a release on the same node, unless another node began a drag in between.
class ClickHandler
{
public:
    virtual void OnPointerClick(const PointerEvent&) = 0;

protected:
    ~ClickHandler() = default;
};

class DragHandler
{
public:
    /// The pointer went down here and may become a drag.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class ScrollHandler
{
public:
    virtual void OnScroll(const PointerEvent&) = 0;

protected:
    ~ScrollHandler() = default;
};

/// A press selects the nearest such node, or nothing, before any other event of that press is sent.
/// PointerRouter::Select does the same from code.
class FocusHandler
{
public:
    virtual void OnSelected() {}
    virtual void OnDeselected() {}

protected:
    ~FocusHandler() = default;
};
} // namespace Engine
