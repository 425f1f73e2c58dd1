#pragma once

#include "Engine/Ui/Geometry.h"

namespace Engine
{
namespace Ui
{
struct Slot;
}

/// Where a rectangle lies in its parent, in canvas units with y up. The default fills the parent.
/// The functions below make one from each usual way of describing it.
struct Placement
{
    bool operator==(const Placement&) const = default;
    /// Lets a placement stand wherever a builder takes a slot.
    operator Ui::Slot() const;

    Vec2 AnchorMin{0, 0}; ///< Fractions of the parent from its bottom-left corner; may lie outside 0..1.
    Vec2 AnchorMax{1, 1};
    Vec2 Pivot{0.5f, 0.5f}; ///< The point that is positioned, and about which the rectangle scales and turns.
    Vec2 Position{0, 0};    ///< Of the pivot, from the same fraction of the anchors' box.
    Vec2 SizeDelta{0, 0};   ///< Added to the anchors' box; the plain size where the anchors coincide.
};

/// Points of a rectangle, for anchors and pivots.
namespace Anchor
{
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace Anchor

namespace Ui
{
/// Between two anchors, with the bottom-left and top-right corners moved by the offsets.
inline Placement Span(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {},
                      Vec2 pivot = Anchor::Center)
{
    const Vec2 sizeDelta = offsetMax - offsetMin;
    return {anchorMin, anchorMax, pivot, offsetMin + sizeDelta * pivot, sizeDelta};
}

/// Stretched over the parent, less the insets.
inline Placement Fill(Insets insets = {})
{
    return Span({0, 0}, {1, 1}, {insets.Left, insets.Bottom}, {-insets.Right, -insets.Top});
}

/// A fixed size whose pivot (the centre unless given) lies at `position` from the anchor.
inline Placement At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = Anchor::Center)
{
    return {anchor, anchor, pivot, position, size};
}

/// A fixed size whose pivot is the anchor: `Pinned(Anchor::TopRight, {-24, -24}, size)` sits 24 inside that corner.
inline Placement Pinned(Vec2 anchor, Vec2 position, Vec2 size)
{
    return At(anchor, position, size, anchor);
}

/// A fixed size around the parent's centre.
inline Placement Centered(Vec2 size, Vec2 position = {})
{
    return At(Anchor::Center, position, size);
}

/// Across the parent, `gap` below its top edge; the pivot is at the top.
inline Placement TopBand(float height, float gap = 0, float left = 0, float right = 0)
{
    return Span({0, 1}, {1, 1}, {left, -gap - height}, {-right, -gap}, Anchor::Top);
}

/// Across the parent, `gap` above its bottom edge; the pivot is at the bottom.
inline Placement BottomBand(float height, float gap = 0, float left = 0, float right = 0)
{
    return Span({0, 0}, {1, 0}, {left, gap}, {-right, gap + height}, Anchor::Bottom);
}
} // namespace Ui
} // namespace Engine
