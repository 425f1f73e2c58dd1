/*
 * Turns a path into a flat band of triangles. The points are first reduced to stations that carry
 * facing, width and colour. Each pair of neighbouring stations then gives a quad, while fans fill
 * the outside of bends and, if asked for, round the two ends.
 */
#include "Engine/Render/Ribbon.h"

namespace Engine
{
namespace
{

/// Points closer together than this, in metres, give no direction and are skipped.
constexpr float MinSegmentLength = 0.0001f;

/// The ribbon's cross-section at one point.
struct Station
{
    Vec3 Position;
    Vec3 Normal;
    float HalfWidth = 0;
    float Progress = 0;
    Color32 Tint;
};

// Progress is a share of the whole length, so it needs a second pass once that length is known.
// Points at 0, 1 and 4 metres get 0, 0.25 and 1; with widths from 1 to 3 and a multiplier of 1,
// the middle half-width is 0.75.
std::vector<Station> Stations(std::span<const Vec3> points, const RibbonStyle& style, Vec3 eye,
                              std::optional<Vec3> normal)
{
    std::vector<Station> stations;
    float length = 0;
    for (const Vec3& point : points)
    {
        // Measured from the last point kept, so a slow run of tiny steps still adds a station in
        // the end. Neighbouring stations are never closer than the minimum, which BuildRibbon
        // needs when it divides by their distance.
        const float step = stations.empty() ? 0 : Distance(point, stations.back().Position);
        if (!IsFinite(point) || (!stations.empty() && step < MinSegmentLength))
            continue;
        length += step;
        stations.push_back({.Position = point, .Normal = normal.value_or(Normalized(eye - point)), .Progress = length});
    }
    for (auto& station : stations)
    {
        // The lower limit keeps a lone station, whose length is 0, from dividing zero by zero.
        station.Progress /= std::max(length, MinSegmentLength);
        station.HalfWidth = Lerp(style.StartWidth, style.EndWidth, station.Progress) * style.WidthMultiplier / 2;
        station.Tint = Lerp(style.StartColor, style.EndColor, station.Progress);
    }
    return stations;
}

uint32_t AddEdgeVertex(MeshData& mesh, const Station& at, Vec3 side, float v)
{
    return mesh.AddVertex({at.Position + side * at.HalfWidth, at.Normal, {at.Progress, v}, at.Tint});
}

/// Fills the sector that begins at `side` and turns clockwise by `degrees`.
void AddFan(MeshData& mesh, const Station& at, Vec3 side, float degrees, int extraVertices)
{
    const uint32_t centre = AddEdgeVertex(mesh, at, {}, 0.5f);
    // Two extra vertices split a half circle into three triangles of 60 degrees; with none, a join
    // is a single bevel triangle.
    const int steps = std::max(extraVertices, 0) + 1;
    AddEdgeVertex(mesh, at, side, 0);
    for (int i = 1; i <= steps; ++i)
    {
        const uint32_t next = AddEdgeVertex(mesh, at, AngleAxis(degrees * i / steps, at.Normal) * side, 0);
        mesh.AddTriangle(centre, next - 1, next);
    }
}

/// Closes the gap on the outside of a bend, given the right-hand sides before and after it.
void AddJoin(MeshData& mesh, const Station& at, Vec3 before, Vec3 after, int extraVertices)
{
    const float turn = SignedAngle(before, after, at.Normal);
    // A positive turn opens the gap on the left, from -before to -after; a negative one opens it
    // on the right, from after back to before. Both sweep the same way round, so the triangles
    // keep their winding.
    if (turn != 0)
        AddFan(mesh, at, turn > 0 ? -before : after, std::abs(turn), extraVertices);
}

} // namespace

Bounds RibbonBounds(std::span<const Vec3> points, const RibbonStyle& style)
{
    if (points.empty())
        return {};
    Bounds bounds{points.front(), points.front()};
    for (const Vec3& point : points)
        bounds.Encapsulate(point);
    // Widths in between are blends of these two, so half the wider one, added on all axes, covers
    // any facing.
    const float margin = std::max(style.StartWidth, style.EndWidth) * style.WidthMultiplier / 2;
    return {bounds.Min - margin, bounds.Max + margin};
}

void BuildRibbon(MeshData& mesh, std::span<const Vec3> points, const RibbonStyle& style, Vec3 eye,
                 std::optional<Vec3> normal)
{
    mesh.Clear();
    const auto stations = Stations(points, style, eye, normal);
    Vec3 lastRight;
    // Written as i + 1 because size() - 1 would wrap round for an empty list. Fewer than two
    // stations leave the mesh empty.
    for (size_t i = 0; i + 1 < stations.size(); ++i)
    {
        const Station &from = stations[i], &to = stations[i + 1];
        const Vec3 along = (to.Position - from.Position) / Distance(to.Position, from.Position);
        const Vec3 right = Normalized(Cross(from.Normal, along));
        if (i > 0)
            AddJoin(mesh, from, lastRight, right, style.CornerVertices);
        else if (style.CapVertices > 0)
            AddFan(mesh, from, right, 180, style.CapVertices);

        // The far end has its own normal, so its side can differ from the near end's. The next
        // join, or the end cap, starts from it.
        lastRight = Normalized(Cross(to.Normal, along));
        const uint32_t first = AddEdgeVertex(mesh, from, -right, 0);
        AddEdgeVertex(mesh, to, -lastRight, 0);
        AddEdgeVertex(mesh, to, lastRight, 1);
        AddEdgeVertex(mesh, from, right, 1);
        mesh.AddQuad(first, first + 1, first + 2, first + 3);
    }
    if (stations.size() > 1 && style.CapVertices > 0)
        AddFan(mesh, stations.back(), -lastRight, 180, style.CapVertices);
}

} // namespace Engine
