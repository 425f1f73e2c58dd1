#pragma once

#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiComponent.h"

#include <vector>

namespace Engine
{
/// Places the node's active children; at most one per node. Disabled, it leaves them where they are.
class LayoutGroup : public UiComponent
{
public:
    /// What the group asked for along an axis in the last layout, padding included.
    const LayoutSize& Measured(UiAxis axis) const { return _measured[axis]; }

protected:
    /// A child that takes part, and what it asks for along each axis. A child that comes, goes, is switched on or off
    /// or loses its rectangle has the group gather its cells again before it measures or places them.
    struct Cell
    {
        KeptRef<UiRect> Rect;
        LayoutSize Size[2];
        LayoutSize Asked[2]; ///< What the child asked for, before Measure amended it.
    };

    /// Sums the cells up, and may amend what they ask for.
    virtual LayoutSize Measure(UiAxis axis, std::vector<Cell>& cells) const = 0;
    virtual void Arrange(UiAxis axis, const std::vector<Cell>& cells) const = 0;
    /// Whether Arrange sets the children's sizes along the axis, not only their positions.
    virtual bool Controls(UiAxis axis) const = 0;

    /// Puts a child `start` from the left or top edge.
    void PlaceCell(UiRect& child, UiAxis axis, float start, float size) const;
    static float Leading(const Insets& padding, UiAxis axis) { return axis == Horizontal ? padding.Left : padding.Top; }
    static float Total(const Insets& padding, UiAxis axis)
    {
        return axis == Horizontal ? padding.Left + padding.Right : padding.Top + padding.Bottom;
    }

private:
    friend class LayoutQueue;

    void OnEnable() override;
    void OnDisable() override;

    // A resize reads the flags and the cells together, in one cache line with the rectangle's handle.
    /// Whether the cells' sizes along the axis are those with which the group was last measured along it: false once
    /// a gathering for the other axis found other children.
    bool _isTaken[2] = {false, false};
    /// Some cell may fit itself: one did at the last gathering, or a child has had a fitter switched on since.
    bool _mayHaveFittedCells = false;
    /// The layout pass in which the cells were last gathered; within it, nothing can change which children take part.
    unsigned _gatheredIn = 0;
    std::vector<Cell> _cells; ///< As last gathered; along each axis as last measured.
    LayoutSize _measured[2];
};
} // namespace Engine
