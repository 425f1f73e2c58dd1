#pragma once

#include "Engine/Core/Services.h"
#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiRect.h"

#include <vector>

namespace Engine
{
class UiSystem;

/// Runs layout where something changed, from the rectangle where it changed. While what a rectangle asks for along an
/// axis differs from what the group that places it last took, that group is measured and laid out again too; layout
/// stops at the first rectangle whose request came out the same, so nothing above or beside it moves. Widths are
/// settled first, then heights, which may depend on them. An island, a rectangle that no group places, fits itself to
/// its content where it has a fitter; the rectangles that it holds are laid out with it.
class LayoutQueue
{
public:
    /// The current world's queue. While it lays out, which asks for it at every rectangle placed, it is at hand
    /// without a look-up.
    static LayoutQueue& Get() { return _flushing ? *_flushing : Static<LayoutQueue>(); }

    /// This rectangle may ask for something else: it is measured again, and laid out with whatever its change reaches.
    void Mark(UiRect& rect);
    /// The rectangle's size changed along the axes given: forgets only what that can change, and queues it. `placer` is
    /// the rectangle whose group places it, or null (PlacerOf).
    void MarkResized(UiRect& rect, bool width, bool height, UiRect* placer);
    /// Lays out every change queued, and what each reaches.
    void Flush();

    /// What a rectangle's group or graphic, and its layout element, ask for together, with the changes queued within it
    /// counted; kept until something that it depends on changes.
    static LayoutSize Measure(UiRect& rect, UiAxis axis);
    /// Whether the group of `parent`, the rectangle of the child's parent node, places `child`.
    static bool IsPlacedBy(const UiRect& child, const UiRect& parent);
    /// The rectangle whose group places `rect`, or null where `rect` is an island.
    static UiRect* PlacerOf(const UiRect& rect);
    /// Where the group of `rect`, as measured along the axis, places every child of its node, resizes those of them
    /// that have a fitter along that axis and returns true; otherwise does nothing and returns false.
    static bool ResizeFittedCells(UiRect& rect, UiAxis axis);
    /// A fitter was switched on in the rectangle, which the group above therefore resizes with its other fitted cells.
    static void NoteFitter(const UiRect& rect);

private:
    friend class UiRect;

    /// The UI system, which a flush looks up once for all the rectangles that it places.
    UiSystem& Ui();
    /// Whether its layout element leaves it out of the group above.
    static bool IsIgnored(const UiRect& rect) { return rect._isIgnored; }
    /// Queues the rectangle where it has something to lay out; `placer` is the rectangle whose group places it.
    void Queue(UiRect& rect, const UiRect* placer);
    void Queue(UiRect& rect) { Queue(rect, rect.Enabled.Group || rect.Enabled.Fitter ? nullptr : PlacerOf(rect)); }
    /// The queued rectangles that are still there, by depth, outer ones first.
    std::vector<std::pair<int, UiRect*>> TakeQueued();
    static LayoutSize MeasureKept(UiRect& rect, UiAxis axis);
    static LayoutSize MeasureAgain(UiRect& rect, UiAxis axis);
    /// What `child` asks of `group` along the axis: its own size where the group does not set it.
    static LayoutSize Asked(UiRect& child, const LayoutGroup& group, UiAxis axis);
    /// Goes up from a change while what a rectangle asks for differs from what its group last took, and returns the
    /// rectangle where it stopped, from which the change is laid out along the axis.
    static UiRect& Climb(UiRect& rect, UiAxis axis);
    static void LayOut(UiRect& root, UiAxis axis);
    static void GatherCells(UiRect& rect, LayoutGroup& group, UiAxis axis);
    static void Arrange(UiRect& rect, UiAxis axis);

    /// The queue whose flush runs on this thread, if any; an error that cuts the flush short puts back the one before.
    static inline constinit thread_local LayoutQueue* _flushing = nullptr;
    std::vector<KeptRef<UiRect>> _queued;
    /// Looked up once for each flush; a world that has none gets one once a rectangle is placed.
    UiSystem* _ui = nullptr;
    bool _isFlushing = false;
    /// Counts the passes of widths and heights that Flush makes, so that a group knows those in which it gathered.
    unsigned _pass = 0;
};
} // namespace Engine
