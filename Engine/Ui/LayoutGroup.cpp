/*
 * Places a child from its parent's top left corner, and registers the group with its rectangle
 * while enabled.
 */
#include "Engine/Ui/LayoutGroup.h"

namespace Engine
{
void LayoutGroup::PlaceCell(UiRect& child, UiAxis axis, float start, float size) const
{
    Placement placement = child.Placement();
    placement.AnchorMin[axis] = placement.AnchorMax[axis] = Anchor::TopLeft[axis];
    placement.SizeDelta[axis] = size;
    // Y points up: start 10, size 20 and pivot 0.5 give 20 across or -20 down.
    placement.Position[axis] =
        axis == Horizontal ? start + size * placement.Pivot.x : -start - size * (1 - placement.Pivot.y);
    child.Place(placement, &Rect());
}

void LayoutGroup::OnEnable()
{
    Rect().Enabled.Group = this;
    Rect().MarkLayoutDirty();
}

void LayoutGroup::OnDisable()
{
    Rect().Enabled.Group = nullptr;
    Rect().MarkLayoutDirty();
}
} // namespace Engine
