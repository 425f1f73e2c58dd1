#pragma once

#include "Engine/Core/Math.h"

#include <span>
#include <vector>

/// Plane geometry for map shapes: x is east and y is north.
namespace Engine::Tiles
{
/// An open line, or a ring whose last point joins its first.
using Path = std::vector<Vec2>;

/// An outer ring, counter-clockwise, followed by its holes, clockwise.
using Polygon = std::vector<Path>;

/// An upright rectangle that includes its edges. It starts empty.
struct Box
{
    Vec2 Min{Infinity};
    Vec2 Max{-Infinity};

    static Box Around(std::span<const Vec2> points);
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    Box Grown(float margin) const { return {Min - margin, Max + margin}; }
    // The four sides are compared at once: a branch for each would be mispredicted often, as shapes lie where they do.
    bool Overlaps(const Box& other) const
    {
        return (Min.x <= other.Max.x) & (other.Min.x <= Max.x) & (Min.y <= other.Max.y) & (other.Min.y <= Max.y);
    }
    bool Contains(const Box& other) const
    {
        return (Min.x <= other.Min.x) & (other.Max.x <= Max.x) & (Min.y <= other.Min.y) & (other.Max.y <= Max.y);
    }
    /// Zero inside the box.
    float DistanceTo(Vec2 point) const;
};

/// Positive when `b` points to the left of `a`.
inline float Turn(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

/// Positive for a counter-clockwise ring.
float SignedArea(std::span<const Vec2> ring);

/// True when a counter-clockwise ring turns left, or goes straight on, at every corner.
bool IsConvex(const Path& ring);

/// Leaves out the points of `path` that lie within `tolerance` of the line through their neighbours. Those kept move,
/// in order, to its start; returns how many they are.
size_t Simplify(std::span<Vec2> path, float tolerance);

/// Pieces of a line, one after another in one array of points, whose memory serves one line after another.
class Stretches
{
public:
    size_t Count() const { return _ends.size(); }
    std::span<const Vec2> operator[](size_t i) const
    {
        const size_t first = i == 0 ? 0 : _ends[i - 1];
        return std::span(_points).subspan(first, _ends[i] - first);
    }

    void Clear();
    /// Adds a point to the stretch being made; `Finish` ends it, and the next point begins another.
    void Add(Vec2 point) { _points.push_back(point); }
    void Finish() { _ends.push_back(_points.size()); }

private:
    std::vector<Vec2> _points;
    std::vector<size_t> _ends; ///< Where each stretch stops in `_points`.
};

/// Writes the stretches of a line that lie inside the box over `stretches`.
void ClipLine(std::span<const Vec2> line, const Box& box, Stretches& stretches);

/// The part of a polygon inside the box; empty when there is none.
Polygon ClipPolygon(const Polygon& polygon, const Box& box);
} // namespace Engine::Tiles
