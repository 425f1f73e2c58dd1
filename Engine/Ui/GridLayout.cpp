#include "Engine/Ui/GridLayout.h"

namespace Engine
{
GridSettings& GridLayout::Edit()
{
    Rect().MarkLayoutDirty();
    return _settings;
}

LayoutSize GridLayout::Measure(UiAxis axis, std::vector<Cell>& cells) const
{
    const int count = axis == Horizontal ? Columns() : Rows(static_cast<int>(cells.size()));
    const float size = Extent(axis, count) + Total(_settings.padding, axis);
    return {size, size, 0};
}

void GridLayout::Arrange(UiAxis axis, const std::vector<Cell>& cells) const
{
    const int cellCount = static_cast<int>(cells.size());
    const int used = axis == Horizontal ? std::min(Columns(), cellCount) : Rows(cellCount);
    const float freeRoom = Rect().SizeAlong(axis) - Total(_settings.padding, axis) - Extent(axis, used);
    const float start = Leading(_settings.padding, axis) + freeRoom * AlignmentShare(_settings.align)[axis];
    const float pitch = _settings.cellSize[axis] + _settings.spacing[axis];
    for (int i = 0; i < cellCount; ++i)
    {
        const int slot = axis == Horizontal ? i % Columns() : i / Columns();
        PlaceCell(*cells[i].Rect, axis, start + pitch * static_cast<float>(slot), _settings.cellSize[axis]);
    }
}

int GridLayout::Columns() const
{
    return std::max(_settings.columns, 1);
}

int GridLayout::Rows(int cellCount) const
{
    return (cellCount + Columns() - 1) / Columns();
}

float GridLayout::Extent(UiAxis axis, int count) const
{
    const float pitch = _settings.cellSize[axis] + _settings.spacing[axis];
    return count == 0 ? 0 : pitch * static_cast<float>(count) - _settings.spacing[axis];
}
} // namespace Engine
