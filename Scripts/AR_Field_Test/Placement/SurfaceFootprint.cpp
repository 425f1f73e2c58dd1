/*
 * Decides whether a four-cornered footprint fits wholly inside a polygon, using plain 2D cross
 * products. Contains rejects the cheap failures first, then needs both directions: footprint
 * corners within the outline, and no outline vertex or edge reaching into the footprint. Touching
 * counts as failure throughout.
 */
#include "Scripts/AR_Field_Test/Placement/SurfaceFootprint.h"

#include <algorithm>
#include <cmath>

namespace ZuviQuest::ARRaid::Phase0::SurfaceFootprint
{
using Engine::Vec2;

namespace
{
constexpr float OnEdgeTolerance = 0.0001f;
constexpr float SmallestDoubleArea = 0.0001f;
} // namespace

float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

bool Finite(Vec2 point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool Inside(std::span<const Vec2> polygon, Vec2 q)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const Vec2 a = polygon[i], b = polygon[j];
        const bool onLine = std::abs((q.y - a.y) * (b.x - a.x) - (q.x - a.x) * (b.y - a.y)) < OnEdgeTolerance;
        if (onLine && (q.x - a.x) * (q.x - b.x) + (q.y - a.y) * (q.y - b.y) <= 0)
            return false;
        // One end of the edge must lie above q.y and the other not, so a shared vertex is counted
        // once and b.y - a.y cannot be zero here.
        if ((q.y < b.y) != (q.y < a.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    const bool boxesMeet = std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
                           std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
    // Each segment's ends must lie on opposite sides of the other's line, or on it; collinear
    // pairs pass with zeros, which is why the box test is needed to part them.
    return boxesMeet && Cross(b - a, c - a) * Cross(b - a, d - a) <= 0 &&
           Cross(d - c, a - c) * Cross(d - c, b - c) <= 0;
}

bool Contains(std::span<const Vec2> polygon, std::span<const Vec2> rectangle)
{
    if (polygon.size() < 3 || rectangle.size() != 4)
        return false;
    if (!std::ranges::all_of(polygon, Finite))
        return false;
    for (const Vec2& corner : rectangle)
        if (!Finite(corner) || !Inside(polygon, corner))
            return false;
    float doubleArea = 0;
    for (std::size_t j = 0; j < 4; ++j)
        doubleArea += Cross(rectangle[j], rectangle[(j + 1) % 4]);
    if (!std::isfinite(doubleArea) || std::abs(doubleArea) < SmallestDoubleArea)
        return false;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k)
    {
        // Four corners inside do not suffice for a concave outline, whose notch can still poke in
        // between them.
        if (Inside(rectangle, polygon[k]))
            return false;
        for (std::size_t j = 0; j < 4; ++j)
            if (Crosses(polygon[k], polygon[(k + 1) % n], rectangle[j], rectangle[(j + 1) % 4]))
                return false;
    }
    return true;
}
} // namespace ZuviQuest::ARRaid::Phase0::SurfaceFootprint
