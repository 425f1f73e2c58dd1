#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>

namespace Engine
{
/// Distances inwards from the four edges: `{8}` on all sides, `{28, 8}` sideways and up/down, or all four.
struct Insets
{
    constexpr Insets() = default;
    constexpr Insets(float all) : Insets(all, all) {}
    constexpr Insets(float sideways, float vertical) : Insets(sideways, sideways, vertical, vertical) {}
    constexpr Insets(float left, float right, float top, float bottom)
        : Left(left), Right(right), Top(top), Bottom(bottom)
    {}

    bool operator==(const Insets&) const = default;

    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

/// Where content sits in a rectangle that is larger than it.
enum class Align : std::uint8_t
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

/// The share of the free room that lies left of the content (x) and above it (y): 0, 0.5 or 1.
inline Vec2 AlignmentShare(Align align)
{
    const int column = static_cast<int>(align) % 3;
    const int row = static_cast<int>(align) / 3;
    return {static_cast<float>(column) / 2, static_cast<float>(row) / 2};
}

/// Also the index into a Vec2.
enum UiAxis : std::uint8_t
{
    Horizontal,
    Vertical
};

/// An axis-aligned box by its corners, y up.
struct Box2
{
    static Box2 Everything() { return {Vec2(-30000), Vec2(30000)}; }

    bool operator==(const Box2&) const = default;

    Vec2 Size() const { return Max - Min; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    /// The point at these fractions of the width and height.
    Vec2 At(Vec2 fraction) const { return Min + Size() * fraction; }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x < Max.x && p.y >= Min.y && p.y < Max.y; }
    Box2 Intersection(const Box2& b) const { return {glm::max(Min, b.Min), glm::min(Max, b.Max)}; }
    Box2 Shifted(Vec2 by) const { return {Min + by, Max + by}; }
    Box2 Inset(Insets by) const { return {Min + Vec2(by.Left, by.Bottom), Max - Vec2(by.Right, by.Top)}; }

    Vec2 Min{};
    Vec2 Max{};
};

/// A 2D affine map: the images of the two unit vectors and of the origin.
struct Affine2
{
    Vec2 Direction(Vec2 v) const { return X * v.x + Y * v.y; }
    Vec2 Point(Vec2 p) const { return Direction(p) + Origin; }
    /// The smallest box around the mapped box.
    Box2 Bounds(const Box2& box) const;
    /// A map of scale zero has no inverse: every point then lands far outside any rectangle.
    Affine2 Inverse() const;
    /// `inner` first, then this.
    Affine2 operator*(const Affine2& inner) const
    {
        return {Direction(inner.X), Direction(inner.Y), Point(inner.Origin)};
    }

    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 Origin{0, 0};
};
} // namespace Engine
