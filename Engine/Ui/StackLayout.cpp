/*
 * Lays children out in a row or column. Measure adds up their sizes along the direction and takes
 * the largest across it; Arrange then gives each child a slot from those totals, and PlaceInSlot
 * puts the child into it. Settings replaced in a rebuild are compared with the old ones on
 * settling, so that an equal result needs no new layout.
 */
#include "Engine/Ui/StackLayout.h"

namespace Engine
{
StackSettings& StackLayout::Edit()
{
    // What the caller writes is not known here, so a group handed on keeps what it had.
    if (!_isHandedKept && IsHandedOn())
    {
        _handed = _settings;
        _isHandedKept = true;
        MarkToSettle();
    }
    // Marked before the caller writes, so the reference is for immediate use: a later write
    // through it would mark nothing.
    Rect().MarkLayoutDirty();
    return _settings;
}

void StackLayout::TakeOver(const StackSettings& settings)
{
    // What it had is kept only where it was given something else.
    _isHandedKept = settings != _settings;
    if (_isHandedKept)
    {
        _handed = std::exchange(_settings, settings);
        MarkToSettle();
    }
}

void StackLayout::SettleHandedOn(bool isNodeChanged)
{
    // The exchange stands first so that the flag is cleared even when the node has changed.
    if ((std::exchange(_isHandedKept, false) && _settings != _handed) || isNodeChanged)
        Rect().MarkLayoutDirty();
}

bool StackLayout::Controls(UiAxis axis) const
{
    return axis == Horizontal ? _settings.controlWidth : _settings.controlHeight;
}

LayoutSize StackLayout::Measure(UiAxis axis, std::vector<Cell>& cells) const
{
    const bool expands = axis == Horizontal ? _settings.expandWidth : _settings.expandHeight;
    const bool isAlong = axis == _settings.direction;
    const auto combine = [isAlong](float& total, float value) {
        total = isAlong ? total + value : std::max(total, value);
    };

    LayoutSize total;
    for (Cell& cell : cells)
    {
        if (expands)
            cell.Size[axis].Flexible = std::max(cell.Size[axis].Flexible, 1.0f);
        combine(total.Min, cell.Size[axis].Min);
        combine(total.Preferred, cell.Size[axis].Preferred);
        combine(total.Flexible, cell.Size[axis].Flexible);
    }
    // The check for no cells keeps the unsigned count from wrapping below zero. Minimums of 20 and
    // 30 with spacing 10 and padding 5 on both sides give 70 along the stack and 40 across it.
    const float gaps = isAlong && !cells.empty() ? _settings.spacing * static_cast<float>(cells.size() - 1) : 0;
    const float extra = gaps + Total(_settings.padding, axis);
    return {total.Min + extra, total.Preferred + extra, total.Flexible};
}

void StackLayout::Arrange(UiAxis axis, const std::vector<Cell>& cells) const
{
    if (axis == _settings.direction)
        ArrangeAlong(axis, cells);
    else
        ArrangeAcross(axis, cells);
}

void StackLayout::ArrangeAlong(UiAxis axis, const std::vector<Cell>& cells) const
{
    const float room = Rect().SizeAlong(axis);
    const LayoutSize& total = Measured(axis);
    // Room and total both include padding and gaps. With preferred sizes of 50 and 50, weights 1
    // and 3 and 60 to spare, the children get 65 and 95.
    const float surplus = std::max(room - total.Preferred, 0.0f);
    const float perWeight = total.Flexible > 0 ? surplus / total.Flexible : 0;
    // Between the two totals all children grow alike: with a minimum of 40, a preferred 100 and
    // room for 70, each gets half of its own difference.
    const float preferredShare = InverseLerp(total.Min, total.Preferred, room);

    float start = Leading(_settings.padding, axis);
    // Any flexible child uses up the surplus, so alignment matters only without one.
    if (total.Flexible == 0)
        start += surplus * AlignmentShare(_settings.align)[axis];
    for (const Cell& cell : cells)
    {
        const float size =
            Lerp(cell.Size[axis].Min, cell.Size[axis].Preferred, preferredShare) + cell.Size[axis].Flexible * perWeight;
        PlaceInSlot(cell, axis, start, size);
        start += size + _settings.spacing;
    }
}

void StackLayout::ArrangeAcross(UiAxis axis, const std::vector<Cell>& cells) const
{
    const float room = Rect().SizeAlong(axis) - Total(_settings.padding, axis);
    for (const Cell& cell : cells)
    {
        // The minimum wins even where it overflows the room.
        const float size = std::max(cell.Size[axis].Min,
                                    cell.Size[axis].Flexible > 0 ? room : std::min(room, cell.Size[axis].Preferred));
        const float start = Leading(_settings.padding, axis) + (room - size) * AlignmentShare(_settings.align)[axis];
        PlaceInSlot(cell, axis, start, size);
    }
}

void StackLayout::PlaceInSlot(const Cell& cell, UiAxis axis, float start, float size) const
{
    // A child whose size is not controlled keeps its own and is aligned in the slot: 40 in a slot
    // of 100 at a share of 0.5 starts 30 in.
    const float childSize = Controls(axis) ? size : cell.Size[axis].Preferred;
    PlaceCell(*cell.Rect, axis, start + (size - childSize) * AlignmentShare(_settings.align)[axis], childSize);
}
} // namespace Engine
