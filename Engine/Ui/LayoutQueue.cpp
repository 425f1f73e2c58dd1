#include "Engine/Ui/LayoutQueue.h"

#include "Engine/Core/Scope.h"
#include "Engine/Core/Services.h"
#include "Engine/Ui/Fitters.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"

#include <algorithm>
#include <array>

namespace Engine
{
namespace
{
bool IsIgnored(const UiRect& rect)
{
    return rect.Enabled.Element && rect.Enabled.Element->Options().ignore;
}

/// The group's rectangle that places `rect`, or null where `rect` is an island.
UiRect* PlacerOf(const UiRect& rect)
{
    UiRect* parent = IsIgnored(rect) ? nullptr : rect.ParentRect();
    return parent && parent->Enabled.Group ? parent : nullptr;
}

UiRect& IslandOf(UiRect& rect)
{
    UiRect* placer = PlacerOf(rect);
    return placer ? IslandOf(*placer) : rect;
}

int DepthOf(const UiRect& rect)
{
    int depth = 0;
    for (const Node* node = rect.GetNode().Parent(); node; node = node->Parent())
        ++depth;
    return depth;
}

std::optional<float> Fitted(const UiRect& rect, UiAxis axis, const LayoutSize& content)
{
    return rect.Enabled.Fitter ? rect.Enabled.Fitter->Fit(axis, content) : std::nullopt;
}
} // namespace

LayoutQueue& LayoutQueue::Get()
{
    return Static<LayoutQueue>();
}

void LayoutQueue::Mark(UiRect& rect)
{
    // Every rectangle on the way up may now ask for something else, whatever its own state said: walking the whole way
    // keeps that true even for one that was left dirty where no layout reached it.
    UiRect* island = &rect;
    for (UiRect* each = &rect; each; each = PlacerOf(*each))
    {
        each->_isMeasured[Horizontal] = each->_isMeasured[Vertical] = false;
        each->_isLayoutDirty = true;
        island = each;
    }
    Queue(*island);
}

void LayoutQueue::MarkResized(UiRect& rect, bool width, bool height)
{
    // What a rectangle asks for never depends on its own size, except a height on its width (wrapped text). A group
    // reads a child's size only along an axis that it does not control, and what a child asks for adds up in those
    // that place it.
    rect._isMeasured[Vertical] &= !width;
    rect._isLayoutDirty = true;
    UiRect* placer = PlacerOf(rect);
    if (!placer)
        return Queue(rect);
    const LayoutGroup& group = *placer->Enabled.Group;
    const std::array<bool, 2> isChanged{width && !group.Controls(Horizontal),
                                        width || (height && !group.Controls(Vertical))};
    UiRect* island = placer;
    for (; placer; placer = PlacerOf(*placer))
    {
        for (const UiAxis axis : {Horizontal, Vertical})
            placer->_isMeasured[axis] &= !isChanged[axis];
        placer->_isLayoutDirty = true;
        island = placer;
    }
    Queue(*island);
}

void LayoutQueue::Queue(UiRect& island)
{
    if ((island.Enabled.Group || island.Enabled.Fitter) && !std::exchange(island._isQueuedForLayout, true))
        _queued.emplace_back(island);
}

void LayoutQueue::Flush()
{
    if (_isFlushing)
        return;
    const ScopedFlag flushing(_isFlushing);
    // An island only ever resizes, and so queues, islands that lie deeper than itself: this ends.
    while (!_queued.empty())
    {
        std::vector<std::pair<int, UiRect*>> byDepth;
        for (const Ref<UiRect>& island : _queued)
            if (island)
                byDepth.emplace_back(DepthOf(*island), island.Get());
        _queued.clear();
        std::ranges::stable_sort(byDepth, {}, &std::pair<int, UiRect*>::first);
        for (const auto& [depth, island] : byDepth)
        {
            if (island->IsAlive() && island->GetNode().IsActive())
                LayOut(IslandOf(*island));
            island->_isQueuedForLayout = false;
        }
    }
}

void LayoutQueue::LayOut(UiRect& island)
{
    island._isQueuedForLayout = true; // Its own resizing must not queue it again.
    for (const UiAxis axis : {Horizontal, Vertical})
    {
        if (const std::optional<float> size = Fitted(island, axis, Measure(island, axis)))
            island.SetSize(axis, *size);
        Arrange(island, axis);
    }
    island._isQueuedForLayout = false;
}

LayoutSize LayoutQueue::Measure(UiRect& rect, UiAxis axis)
{
    if (!std::exchange(rect._isMeasured[axis], true))
        rect._measured[axis] = MeasureAgain(rect, axis);
    return rect._measured[axis];
}

LayoutSize LayoutQueue::MeasureAgain(UiRect& rect, UiAxis axis)
{
    LayoutSize size;
    if (LayoutGroup* group = rect.Enabled.Group.Get())
    {
        GatherCells(rect, *group, axis);
        size = group->_measured[axis] = group->Measure(axis, group->_cells[axis]);
    }
    else if (const Graphic* graphic = rect.Enabled.Graphic.Get())
        size = graphic->Measure(axis);
    if (const LayoutElement* element = rect.Enabled.Element.Get())
        size = element->Overrule(size, axis);
    size.Preferred = std::max(size.Preferred, size.Min);
    return size;
}

void LayoutQueue::GatherCells(UiRect& rect, LayoutGroup& group, UiAxis axis)
{
    std::vector<LayoutGroup::Cell>& cells = group._cells[axis];
    cells.clear();
    rect.ForEachActiveChild([&](UiRect& child) {
        if (IsIgnored(child))
            return;
        LayoutSize size = Measure(child, axis);
        if (!group.Controls(axis))
        {
            const float own = Fitted(child, axis, size).value_or(child.SizeDelta()[axis]);
            size = {own, own, 0};
        }
        cells.push_back({child, size});
    });
}

void LayoutQueue::Arrange(UiRect& rect, UiAxis axis)
{
    if (const LayoutGroup* group = rect.Enabled.Group.Get())
    {
        const std::vector<LayoutGroup::Cell>& cells = group->_cells[axis];
        group->Arrange(axis, cells);
        // A child that neither changed nor was resized just now keeps its children where they are.
        for (const LayoutGroup::Cell& cell : cells)
            if (cell.Rect->_isLayoutDirty)
                Arrange(*cell.Rect, axis);
    }
    // Heights come last: once they are placed, this part of the island is settled.
    if (axis == Vertical)
        rect._isLayoutDirty = false;
}
} // namespace Engine
