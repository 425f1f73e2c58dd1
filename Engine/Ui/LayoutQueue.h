#pragma once

#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiRect.h"

#include <vector>

namespace Engine
{
/// Runs layout where something changed. The unit of work is an island: a rectangle that no group places, with all
/// that its group places, and so on downwards. An island settles its widths first, then its heights. Within it, only
/// the rectangles on the way from a change up to the island are measured again, and only the groups on that way, or
/// whose size changed, place their children again; the rest keep what they asked for and where they are.
class LayoutQueue
{
public:
    static LayoutQueue& Get();

    /// Forgets what this rectangle and those that place it asked for, and queues the island that holds them.
    void Mark(UiRect& rect);
    /// The rectangle's size changed along the axes given: forgets only what that can change, and queues its island.
    void MarkResized(UiRect& rect, bool width, bool height);
    /// Lays out every queued island, outer ones first.
    void Flush();

    /// What a rectangle's group or graphic, and its layout element, ask for together; kept until Mark forgets it.
    static LayoutSize Measure(UiRect& rect, UiAxis axis);

private:
    void Queue(UiRect& island);
    static LayoutSize MeasureAgain(UiRect& rect, UiAxis axis);
    static void LayOut(UiRect& island);
    static void GatherCells(UiRect& rect, LayoutGroup& group, UiAxis axis);
    static void Arrange(UiRect& rect, UiAxis axis);

    std::vector<Ref<UiRect>> _queued;
    bool _isFlushing = false;
};
} // namespace Engine
