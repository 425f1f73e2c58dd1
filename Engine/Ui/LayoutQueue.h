#pragma once

#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiRect.h"

#include <vector>

namespace Engine
{
/// Runs layout where something changed. The unit of work is an island: a rectangle that no group places, with all
/// that its group places, and so on downwards. An island settles its widths first, then its heights.
class LayoutQueue
{
public:
    static LayoutQueue& Get();

    /// Queues the island that holds this rectangle.
    void Mark(UiRect& rect);
    /// Lays out every queued island, outer ones first.
    void Flush();

    /// What a rectangle's group or graphic, and its layout element, ask for together.
    static LayoutSize Measure(UiRect& rect, UiAxis axis);

private:
    static void LayOut(UiRect& island);
    static void GatherCells(UiRect& rect, LayoutGroup& group, UiAxis axis);
    static void Arrange(UiRect& rect, UiAxis axis);

    std::vector<Ref<UiRect>> _queued;
    bool _isFlushing = false;
};
} // namespace Engine
