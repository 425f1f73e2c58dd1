#include "Engine/Ui/LayoutQueue.h"

#include "Engine/Core/Scope.h"
#include "Engine/Core/Services.h"
#include "Engine/Ui/Fitters.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"

#include <algorithm>

namespace Engine
{
namespace
{
bool IsIgnored(const UiRect& rect)
{
    return rect.Enabled.Element && rect.Enabled.Element->Options().ignore;
}

UiRect& IslandOf(UiRect& rect)
{
    UiRect* parent = IsIgnored(rect) ? nullptr : rect.ParentRect();
    return parent && parent->Enabled.Group ? IslandOf(*parent) : rect;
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
    UiRect& island = IslandOf(rect);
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
    LayoutSize size;
    if (LayoutGroup* group = rect.Enabled.Group.Get())
    {
        GatherCells(rect, *group, axis);
        size = group->_measured[axis] = group->Measure(axis, group->_cells);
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
    group._cells.clear();
    rect.ForEachActiveChild([&](UiRect& child) {
        if (IsIgnored(child))
            return;
        LayoutSize size = Measure(child, axis);
        if (!group.Controls(axis))
        {
            const float own = Fitted(child, axis, size).value_or(child.SizeDelta()[axis]);
            size = {own, own, 0};
        }
        group._cells.push_back({child, size});
    });
}

void LayoutQueue::Arrange(UiRect& rect, UiAxis axis)
{
    const LayoutGroup* group = rect.Enabled.Group.Get();
    if (!group)
        return;
    group->Arrange(axis, group->_cells);
    for (const LayoutGroup::Cell& cell : group->_cells)
        Arrange(*cell.Rect, axis);
}
} // namespace Engine
