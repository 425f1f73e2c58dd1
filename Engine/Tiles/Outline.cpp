#include "Engine/Tiles/Outline.h"

#include <algorithm>
#include <optional>

namespace Engine::Tiles
{
namespace
{
float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to)
{
    const Vec2 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    const float t = lengthSquared > 0 ? Clamp01(glm::dot(point - from, along) / lengthSquared) : 0;
    return glm::distance(point, from + along * t);
}

/// Where a segment enters and leaves the box, as fractions of its length.
std::optional<std::pair<float, float>> SpanInside(Vec2 from, Vec2 to, const Box& box)
{
    // Most segments lie wholly inside the box or wholly beyond one of its sides, which the divisions would find too.
    if (box.Contains({glm::min(from, to), glm::max(from, to)}))
        return std::pair(0.0f, 1.0f);
    for (const int axis : {0, 1})
        if (std::min(from[axis], to[axis]) > box.Max[axis] || std::max(from[axis], to[axis]) < box.Min[axis])
            return std::nullopt;

    float enter = 0;
    float leave = 1;
    for (const int axis : {0, 1})
    {
        const float run = to[axis] - from[axis];
        if (run == 0)
        {
            if (from[axis] < box.Min[axis] || from[axis] > box.Max[axis])
                return std::nullopt;
            continue;
        }
        const float a = (box.Min[axis] - from[axis]) / run;
        const float b = (box.Max[axis] - from[axis]) / run;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter < leave ? std::optional(std::pair(enter, leave)) : std::nullopt;
}

/// Keeps what lies on the `side` (+1 or -1) of `limit`. New points lie exactly on the limit.
Path ClipToHalfPlane(const Path& ring, int axis, float limit, float side)
{
    Path kept;
    kept.reserve(ring.size() + 2);
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const Vec2 from = ring[i];
        const Vec2 to = i + 1 < ring.size() ? ring[i + 1] : ring.front();
        const float fromDepth = (from[axis] - limit) * side;
        const float toDepth = (to[axis] - limit) * side;
        if (fromDepth >= 0)
            kept.push_back(from);
        if ((fromDepth > 0 && toDepth < 0) || (fromDepth < 0 && toDepth > 0))
        {
            Vec2 crossing = glm::mix(from, to, fromDepth / (fromDepth - toDepth));
            crossing[axis] = limit;
            kept.push_back(crossing);
        }
    }
    return kept;
}

Path ClipRing(Path ring, const Box& box)
{
    if (box.Contains(Box::Around(ring)))
        return ring;
    for (const int axis : {0, 1})
        ring = ClipToHalfPlane(ClipToHalfPlane(ring, axis, box.Min[axis], 1), axis, box.Max[axis], -1);
    return ring;
}
} // namespace

Box Box::Around(std::span<const Vec2> points)
{
    Box box;
    for (const Vec2& point : points)
        box = {glm::min(box.Min, point), glm::max(box.Max, point)};
    return box;
}

float Box::DistanceTo(Vec2 point) const
{
    return glm::distance(point, glm::clamp(point, Min, Max));
}

float SignedArea(std::span<const Vec2> ring)
{
    double twice = 0;
    for (size_t i = 2; i < ring.size(); ++i)
        twice += Turn(ring[i - 1] - ring[0], ring[i] - ring[0]);
    return static_cast<float>(twice / 2);
}

bool IsConvex(const Path& ring)
{
    // Wrapping round without dividing, which would take longer than the turn.
    const size_t count = ring.size();
    const auto after = [count](size_t i) { return i + 1 < count ? i + 1 : 0; };
    for (size_t i = 0; i < count; ++i)
    {
        const size_t corner = after(i);
        if (Turn(ring[corner] - ring[i], ring[after(corner)] - ring[corner]) < 0)
            return false;
    }
    return true;
}

size_t Simplify(std::span<Vec2> path, float tolerance)
{
    // Looking ahead a bounded distance keeps the cost linear, whatever the input.
    constexpr size_t MaxSkipped = 8;
    if (path.size() < 3)
        return path.size();

    // A kept point moves to where an earlier one was, and what is still read lies at the anchor or beyond it, which
    // only the anchor itself is written over.
    size_t kept = 1;
    size_t anchor = 0;
    for (size_t next = 2; next < path.size(); ++next)
    {
        const auto skipped = path.subspan(anchor + 1, next - anchor - 1);
        const auto strays = [&](Vec2 point) { return DistanceToSegment(point, path[anchor], path[next]) > tolerance; };
        if (skipped.size() > MaxSkipped || std::ranges::any_of(skipped, strays))
        {
            anchor = next - 1;
            path[kept++] = path[anchor];
        }
    }
    path[kept++] = path.back();
    return kept;
}

void Stretches::Clear()
{
    _points.clear();
    _ends.clear();
}

void ClipLine(std::span<const Vec2> line, const Box& box, Stretches& stretches)
{
    stretches.Clear();
    bool continues = false;
    for (size_t i = 1; i < line.size(); ++i)
    {
        const auto span = SpanInside(line[i - 1], line[i], box);
        if (span)
        {
            if (!continues)
                stretches.Add(glm::mix(line[i - 1], line[i], span->first));
            stretches.Add(glm::mix(line[i - 1], line[i], span->second));
        }
        // A stretch that reached a point on the edge ends there when the line leaves from it, as the next segment then
        // has nothing inside.
        const bool ends = span ? span->second != 1 : continues;
        continues = span && span->second == 1;
        if (ends)
            stretches.Finish();
    }
    if (continues)
        stretches.Finish();
}

Polygon ClipPolygon(const Polygon& polygon, const Box& box)
{
    Polygon clipped;
    for (const Path& ring : polygon)
    {
        Path inside = ClipRing(ring, box);
        if (inside.size() >= 3)
            clipped.push_back(std::move(inside));
        else if (clipped.empty())
            break;
    }
    return clipped;
}
} // namespace Engine::Tiles
