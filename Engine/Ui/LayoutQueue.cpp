#include "Engine/Ui/LayoutQueue.h"

#include "Engine/Scene/World.h"

#include "Engine/Core/Scope.h"
#include "Engine/Core/Services.h"
#include "Engine/Ui/Fitters.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiSystem.h"

#include <algorithm>
#include <array>

namespace Engine
{
namespace
{
int DepthOf(const UiRect& rect)
{
    int depth = 0;
    for (const Node* node = rect.GetNode().Parent(); node; node = node->Parent())
        ++depth;
    return depth;
}

UiAxis Other(UiAxis axis)
{
    return axis == Horizontal ? Vertical : Horizontal;
}

std::optional<float> Fitted(const UiRect& rect, UiAxis axis, const LayoutSize& content)
{
    return rect.Enabled.Fitter ? rect.Enabled.Fitter->Fit(axis, content) : std::nullopt;
}
} // namespace

UiSystem& LayoutQueue::Ui()
{
    return _ui ? *_ui : UiSystem::Get();
}

UiRect* LayoutQueue::PlacerOf(const UiRect& rect)
{
    UiRect* parent = IsIgnored(rect) ? nullptr : rect.ParentRect();
    return parent && parent->Enabled.Group ? parent : nullptr;
}

bool LayoutQueue::ResizeFittedCells(UiRect& rect, UiAxis axis)
{
    // A measure kept means cells gathered since the children last changed, so they are the children themselves when
    // there are as many of them as the node has; then the node's children need no walk.
    const LayoutGroup* group = rect.Enabled.Group.Get();
    if (!group || !rect._isMeasured[axis] || !group->_isTaken[axis] ||
        group->_cells.size() != static_cast<std::size_t>(rect.GetNode().ChildCount()))
        return false;
    // Most groups have no cell that fits itself, and then the children, which lie all over the heap, are not read.
    if (!group->_mayHaveFittedCells)
        return true;
    for (const LayoutGroup::Cell& cell : group->_cells)
        if (UiRect& child = *cell.Rect; child.Enabled.Fitter)
            child.Resized(axis == Horizontal, axis == Vertical);
    return true;
}

void LayoutQueue::NoteFitter(const UiRect& rect)
{
    if (const UiRect* parent = rect.ParentRect())
        if (LayoutGroup* group = parent->Enabled.Group.Get())
            group->_mayHaveFittedCells = true;
}

bool LayoutQueue::IsPlacedBy(const UiRect& child, const UiRect& parent)
{
    return parent.Enabled.Group && !IsIgnored(child);
}

void LayoutQueue::Mark(UiRect& rect)
{
    if (rect.GetNode().IsHandedOn())
        return;
    // Whether those that place it must be measured again too is settled when layout runs, once it is measured.
    rect._isMeasured[Horizontal] = rect._isMeasured[Vertical] = false;
    rect._isLayoutDirty = true;
    // A group to be measured again measures its children again, and places them, and then those that changed lay
    // out what they hold: so a screen built anew queues little more than its outermost rectangles.
    const UiRect* placer = PlacerOf(rect);
    if (!placer || !placer->_isLayoutDirty || placer->_isMeasured[Horizontal] || placer->_isMeasured[Vertical])
        Queue(rect, placer);
}

void LayoutQueue::MarkResized(UiRect& rect, bool width, bool height, UiRect* placer)
{
    if (rect.GetNode().IsHandedOn())
        return;
    // What a rectangle asks for never depends on its own size, except a height on its width (wrapped text).
    rect._isMeasured[Vertical] &= !width;
    rect._isLayoutDirty = true;
    // A group that resized it while placing its children lays it out next, and measures its new height with its own
    // where it is to be measured again.
    if (_isFlushing && placer && placer->_isLayoutDirty && (!width || !placer->_isMeasured[Vertical]))
        return;
    Queue(rect, placer);
    // A size set from outside, where a group sets it, lasts only until that group places its children again.
    if (!_isFlushing && placer && (width || height))
    {
        placer->_isLayoutDirty = true;
        Queue(*placer);
    }
}

void LayoutQueue::Queue(UiRect& rect, const UiRect* placer)
{
    // A rectangle that no group places, and that has neither a group nor a fitter, has nothing to lay out.
    const bool isLaidOut = placer || rect.Enabled.Group || rect.Enabled.Fitter;
    if (isLaidOut && !std::exchange(rect._isQueuedForLayout, true))
        _queued.emplace_back(rect);
}

std::vector<std::pair<int, UiRect*>> LayoutQueue::TakeQueued()
{
    std::vector<std::pair<int, UiRect*>> byDepth;
    for (const Ref<UiRect>& rect : _queued)
        if (rect)
        {
            rect->_isQueuedForLayout = false;
            if (rect->IsAlive() && rect->GetNode().IsActive())
                byDepth.emplace_back(DepthOf(*rect), rect.Get());
        }
    _queued.clear();
    std::ranges::stable_sort(byDepth, {}, &std::pair<int, UiRect*>::first);
    return byDepth;
}

void LayoutQueue::Flush()
{
    if (_isFlushing)
        return;
    // What a rebuild handed on says what changed first.
    World::Current().SettleHandOn();
    const ScopedFlag flushing(_isFlushing);
    _ui = FindService<UiSystem>();
    LayoutQueue* const outer = std::exchange(_flushing, this);
    const ScopeExit done([this, outer] {
        _flushing = outer;
        _ui = nullptr;
    });
    // A pass queues only what it resized, which lies within what it laid out: this ends.
    while (!_queued.empty())
    {
        // Never zero, which marks cells gathered outside a flush.
        _pass = _pass + 1 == 0 ? 1 : _pass + 1;
        std::vector<std::pair<int, UiRect*>> changes = TakeQueued();
        for (const UiAxis axis : {Horizontal, Vertical})
        {
            // Heights may follow the widths just settled.
            if (axis == Vertical)
            {
                std::ranges::move(TakeQueued(), std::back_inserter(changes));
                std::ranges::stable_sort(changes, {}, &std::pair<int, UiRect*>::first);
            }
            // The deepest first, so that a group is measured again only once all changes within it have been.
            std::vector<std::pair<int, UiRect*>> roots;
            for (auto change = changes.rbegin(); change != changes.rend(); ++change)
                if (change->second->_isLayoutDirty)
                {
                    UiRect& root = Climb(*change->second, axis);
                    roots.emplace_back(DepthOf(root), &root);
                }
            // The outer first, so that those within them are laid out in their final size, or with them.
            std::ranges::sort(roots);
            const auto [first, last] = std::ranges::unique(roots);
            roots.erase(first, last);
            for (const auto& [depth, root] : roots)
                if (root->_isLayoutDirty)
                    LayOut(*root, axis);
        }
    }
}

UiRect& LayoutQueue::Climb(UiRect& rect, UiAxis axis)
{
    UiRect* at = &rect;
    for (UiRect* placer = PlacerOf(*at); placer; placer = PlacerOf(*at))
    {
        // The group placed its children with what it took then; while that stands, so does its placing. Cells of a
        // group that is to be measured again may hold children that have gone since.
        const LayoutGroup& group = *placer->Enabled.Group;
        const std::vector<LayoutGroup::Cell>& cells = group._cells;
        const std::size_t cell = at->_cell;
        if (placer->_isMeasured[axis] && group._isTaken[axis] && cell < cells.size() && cells[cell].Rect == at &&
            cells[cell].Asked[axis] == Asked(*at, group, axis))
            break;
        placer->_isMeasured[axis] = false;
        placer->_isLayoutDirty = true;
        at = placer;
    }
    return *at;
}

void LayoutQueue::LayOut(UiRect& root, UiAxis axis)
{
    // Any other keeps the size that its group gave it.
    if (!PlacerOf(root))
        if (const std::optional<float> size = Fitted(root, axis, MeasureKept(root, axis)))
            root.SetSize(axis, *size);
    Arrange(root, axis);
}

LayoutSize LayoutQueue::Measure(UiRect& rect, UiAxis axis)
{
    // A change queued within the rectangle has not yet reached those on its way up to it, which are therefore measured
    // again now, and laid out again when the queue is flushed.
    LayoutQueue& queue = Get();
    for (std::size_t i = 0, queued = queue._queued.size(); i < queued; ++i)
    {
        UiRect* const change = queue._queued[i].Get();
        UiRect* top = change;
        while (top && top != &rect)
            top = PlacerOf(*top);
        for (UiRect* on = top ? change : nullptr; on; on = on == &rect ? nullptr : PlacerOf(*on))
        {
            on->_isMeasured[Horizontal] = on->_isMeasured[Vertical] = false;
            on->_isLayoutDirty = true;
            queue.Queue(*on);
        }
    }
    return MeasureKept(rect, axis);
}

LayoutSize LayoutQueue::MeasureKept(UiRect& rect, UiAxis axis)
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
        size = group->_measured[axis] = group->Measure(axis, group->_cells);
    }
    else if (const Graphic* graphic = rect.Enabled.Graphic.Get())
        size = graphic->Measure(axis);
    if (const LayoutElement* element = rect.Enabled.Element.Get())
        size = element->Overrule(size, axis);
    size.Preferred = std::max(size.Preferred, size.Min);
    return size;
}

LayoutSize LayoutQueue::Asked(UiRect& child, const LayoutGroup& group, UiAxis axis)
{
    const LayoutSize size = MeasureKept(child, axis);
    if (group.Controls(axis))
        return size;
    const float own = Fitted(child, axis, size).value_or(child.SizeDelta()[axis]);
    return {own, own, 0};
}

void LayoutQueue::GatherCells(UiRect& rect, LayoutGroup& group, UiAxis axis)
{
    std::vector<LayoutGroup::Cell>& cells = group._cells;
    const LayoutQueue& queue = Get();
    // Within a pass nothing but layout runs, so the children that took part along one axis take part along the other.
    if (queue._isFlushing && group._gatheredIn == queue._pass)
    {
        for (LayoutGroup::Cell& cell : cells)
            cell.Size[axis] = cell.Asked[axis] = Asked(*cell.Rect, group, axis);
        group._isTaken[axis] = true;
        return;
    }
    // A new group takes room for all its children at once rather than growing step by step.
    if (cells.empty())
        cells.reserve(static_cast<std::size_t>(rect.GetNode().ChildCount()));
    std::size_t count = 0;
    bool isSame = true;
    bool hasFitted = false;
    rect.ForEachActiveChild([&](UiRect& child) {
        if (IsIgnored(child))
            return;
        const LayoutSize size = Asked(child, group, axis);
        // A child that was there before keeps its cell, with its handle, which is dear to make again, and what it
        // asked along the other axis.
        if (count == cells.size())
        {
            cells.push_back({child, {}, {}});
            isSame = false;
        }
        else if (cells[count].Rect != &child)
        {
            cells[count] = {child, {}, {}};
            isSame = false;
        }
        cells[count].Size[axis] = cells[count].Asked[axis] = size;
        hasFitted = hasFitted || child.Enabled.Fitter;
        child._cell = static_cast<std::uint32_t>(count++);
    });
    group._mayHaveFittedCells = hasFitted;
    isSame = isSame && count == cells.size();
    cells.resize(count);
    group._isTaken[axis] = true;
    // What the others asked along the other axis is not known; the group is measured along it again first.
    if (!isSame)
        group._isTaken[Other(axis)] = false;
    group._gatheredIn = queue._isFlushing ? queue._pass : 0;
}

void LayoutQueue::Arrange(UiRect& rect, UiAxis axis)
{
    if (const LayoutGroup* group = rect.Enabled.Group.Get())
    {
        const std::vector<LayoutGroup::Cell>& cells = group->_cells;
        group->Arrange(axis, cells);
        // A child that neither changed nor was resized just now keeps its children where they are.
        for (const LayoutGroup::Cell& cell : cells)
            if (UiRect& child = *cell.Rect; child._isLayoutDirty)
                Arrange(child, axis);
    }
    // Heights come last: once they are placed, this part of the layout is settled.
    if (axis == Vertical)
        rect._isLayoutDirty = rect._isNew = false;
    // A new rectangle's height is measured as soon as it and all it holds have their widths, while they are at hand,
    // rather than in another walk over them before the heights are placed.
    else if (rect._isNew && !rect._isMeasured[Vertical])
        MeasureKept(rect, Vertical);
}
} // namespace Engine
