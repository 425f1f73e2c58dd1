#include "Engine/Tiles/Shapes.h"
#include "Engine/Tiles/Tessellator.h"

#include <array>
#include <utility>

namespace Engine::Tiles
{
namespace
{
constexpr float MinSegmentMeters = 0.02f;
constexpr float SharpBendCosine = 0.6f;
constexpr float WideBandMeters = 5;

constexpr float DashMeters = 2.6f;
constexpr float DashPeriodMeters = 7;
constexpr float DashWidthMeters = 0.32f;
constexpr float BareEndMeters = 8;

/// A paint as its vertices take it, with its colour turned into bytes once for the whole shape.
struct Coat
{
    explicit Coat(const Paint& paint) : Height(paint.Height), Tint(paint.Color) {}

    float Height;
    Color32 Tint;
};

/// Writes a flat point over a new vertex. Vertices are written where they lie rather than put together elsewhere and
/// copied in, which would read them back before the writes have landed.
void SetPoint(FlatVertex& vertex, Vec2 point, const Coat& coat)
{
    vertex.Position = {point.x, coat.Height, point.y};
    vertex.Tint = coat.Tint;
}

/// The same over a whole vertex, which faces up and has no texture.
void SetPoint(Vertex& vertex, Vec2 point, const Coat& coat)
{
    vertex.Position = {point.x, coat.Height, point.y};
    vertex.Normal = Axis::Up;
    vertex.Uv = {0, 0};
    vertex.Tint = coat.Tint;
}

Vec2 LeftOf(Vec2 direction)
{
    return {-direction.y, direction.x};
}

/// A left and a right point across a band. Returns the index of the left one; the right one follows it.
uint32_t AddRung(FlatMeshBuilder& mesh, Vec2 middle, Vec2 toLeft, const Coat& coat)
{
    const uint32_t left = mesh.VertexCount();
    FlatVertex* corners = mesh.AddVertices(2);
    SetPoint(corners[0], middle + toLeft, coat);
    SetPoint(corners[1], middle - toLeft, coat);
    return left;
}

/// The stretch of band between two rungs, each given by its left corner.
void JoinRungs(FlatMeshBuilder& mesh, uint32_t from, uint32_t to)
{
    mesh.AddQuad(from, to, to + 1, from + 1);
}

/// The directions of a half disc's corners, from its left edge round to its right.
template <uint32_t Sides>
std::array<Vec2, Sides + 1> HalfDisc()
{
    std::array<Vec2, Sides + 1> corners{};
    for (uint32_t i = 0; i <= Sides; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / static_cast<float>(Sides);
        corners[i] = {std::cos(angle), std::sin(angle)};
    }
    return corners;
}

/// A half disc's first and last corners: the corners of the rung across the band's end, on the left and on the right
/// of the way ahead.
struct DiscEdge
{
    uint32_t Left;
    uint32_t Right;
};

/// A half disc of a given number of sides, whose first and last corners are those of the rung that it rounds off, so
/// that only the corners between them are new. Each count has loops of its own, of a length known beforehand, so that
/// no branch waits on the count.
template <uint32_t Sides>
void AddHalfDisc(FlatMeshBuilder& mesh, Vec2 end, Vec2 ahead, const Coat& coat, DiscEdge edge)
{
    static const auto corners = HalfDisc<Sides>();
    std::array<uint32_t, Sides + 1> at{};
    at[0] = edge.Left;
    at[Sides] = edge.Right;
    const uint32_t first = mesh.VertexCount();
    FlatVertex* vertex = mesh.AddVertices(Sides - 1);
    for (uint32_t i = 1; i < Sides; ++i)
    {
        at[i] = first + i - 1;
        SetPoint(*vertex++, end + LeftOf(ahead) * corners[i].x + ahead * corners[i].y, coat);
    }
    uint32_t* fan = mesh.AddIndices(3 * (Sides - 1));
    for (uint32_t i = 2; i <= Sides; ++i, fan += 3)
    {
        fan[0] = at[0];
        fan[1] = at[i - 1];
        fan[2] = at[i];
    }
}

/// Which half disc a band's round ends take: one of few sides where the band is narrow.
enum class CapShape
{
    Narrow,
    Wide,
    Measured, ///< Each end measures itself, as its band's width lies so near the limit that rounding may tip it.
};

/// Far from the limit the band's width decides for all its ends, which spares measuring each. An end measures its
/// direction scaled by half the width, and a direction's length differs from one by a few parts in ten million: much
/// less than this margin.
CapShape CapShapeOf(float width)
{
    constexpr float Margin = 1e-4f * WideBandMeters;
    if (width < WideBandMeters - Margin)
        return CapShape::Narrow;
    if (width > WideBandMeters + Margin)
        return CapShape::Wide;
    return CapShape::Measured;
}

/// The half disc that lies ahead of a band's end, which `edge` crosses.
void AddCap(FlatMeshBuilder& mesh, Vec2 end, Vec2 ahead, const Coat& coat, CapShape shape, DiscEdge edge)
{
    const bool isNarrow =
        shape == CapShape::Measured ? 2 * glm::length(ahead) < WideBandMeters : shape == CapShape::Narrow;
    if (isNarrow)
        AddHalfDisc<3>(mesh, end, ahead, coat, edge);
    else
        AddHalfDisc<5>(mesh, end, ahead, coat, edge);
}

/// A polygon's points, one vertex each, filled with triangles; nothing when it has none.
template <class AnyVertex>
void Fill(MeshBuilder<AnyVertex>& mesh, const Polygon& polygon, const Paint& paint)
{
    // The triangulator writes into an array of its own kind, reused by every polygon of the thread.
    thread_local std::vector<uint32_t> triangles;
    triangles.clear();
    Tessellate(polygon, triangles);
    if (triangles.empty())
        return;
    const uint32_t first = mesh.VertexCount();
    const Coat coat(paint);
    size_t count = 0;
    for (const Path& ring : polygon)
        count += ring.size();
    AnyVertex* vertex = mesh.AddVertices(count);
    for (const Path& ring : polygon)
        for (const Vec2& point : ring)
            SetPoint(*vertex++, point, coat);
    std::ranges::transform(triangles, mesh.AddIndices(triangles.size()),
                           [first](uint32_t index) { return first + index; });
}
} // namespace

void AddArea(FlatMeshBuilder& mesh, const Polygon& polygon, const Paint& paint)
{
    Fill(mesh, polygon, paint);
}

void AddRoof(WholeMeshBuilder& mesh, const Polygon& polygon, const Paint& paint)
{
    Fill(mesh, polygon, paint);
}

void AddBand(FlatMeshBuilder& mesh, std::span<const Vec2> line, float width, const Paint& paint, RoundEnds ends)
{
    const float half = width / 2;
    const Coat coat(paint);
    const CapShape caps = CapShapeOf(width);
    // A half disc ahead of a rung starts from its left corner; one behind it, from its right.
    const auto ahead = [](uint32_t rung) { return DiscEdge{rung, rung + 1}; };
    const auto behind = [](uint32_t rung) { return DiscEdge{rung + 1, rung}; };
    Vec2 at = line.front();
    std::optional<Vec2> heading;
    uint32_t rung = 0;
    for (const Vec2& next : line)
    {
        // One square root serves both the length and the direction.
        const Vec2 step = next - at;
        const float length = std::sqrt(glm::dot(step, step));
        if (length < MinSegmentMeters)
            continue;
        const Vec2 onward = step * (1.0f / length);
        if (!heading)
        {
            rung = AddRung(mesh, at, LeftOf(onward) * half, coat);
            if (ends.First)
                AddCap(mesh, at, -onward * half, coat, caps, behind(rung));
        }
        else if (const float cosine = glm::dot(*heading, onward); cosine > SharpBendCosine)
        {
            const uint32_t bend = AddRung(mesh, at, LeftOf(*heading + onward) * (half / (1 + cosine)), coat);
            JoinRungs(mesh, std::exchange(rung, bend), bend);
        }
        else
        {
            const uint32_t corner = AddRung(mesh, at, LeftOf(*heading) * half, coat);
            JoinRungs(mesh, rung, corner);
            AddCap(mesh, at, *heading * half, coat, caps, ahead(corner));
            rung = AddRung(mesh, at, LeftOf(onward) * half, coat);
        }
        heading = onward;
        at = next;
    }
    if (!heading)
        return;
    const uint32_t last = AddRung(mesh, at, LeftOf(*heading) * half, coat);
    JoinRungs(mesh, rung, last);
    if (ends.Last)
        AddCap(mesh, at, *heading * half, coat, caps, ahead(last));
}

void MeasureAlong(std::span<const Vec2> line, std::vector<float>& along)
{
    along.resize(line.size());
    float length = 0;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (i > 0)
            length += glm::distance(line[i - 1], line[i]);
        along[i] = length;
    }
}

void AddDashes(FlatMeshBuilder& mesh, const Path& line, std::span<const float> along, const Box& box,
               const Paint& paint)
{
    const float painted = (along.empty() ? 0 : along.back()) - 2 * BareEndMeters;
    if (painted < 0)
        return;

    const Coat coat(paint);
    const float firstMiddle = BareEndMeters + std::fmod(painted, DashPeriodMeters) / 2;
    const int lastDash = static_cast<int>(painted / DashPeriodMeters);
    for (size_t i = 1; i < line.size(); ++i)
    {
        const float start = along[i - 1];
        const float end = along[i];
        if (end > start && box.Overlaps({glm::min(line[i - 1], line[i]), glm::max(line[i - 1], line[i])}))
        {
            const Vec2 onward = (line[i] - line[i - 1]) / (end - start);
            const auto dashAt = [&](float along) { return int(std::ceil((along - firstMiddle) / DashPeriodMeters)); };
            for (int dash = std::max(dashAt(start), 0); dash < dashAt(end) && dash <= lastDash; ++dash)
            {
                const Vec2 middle = line[i - 1] + onward * (firstMiddle + float(dash) * DashPeriodMeters - start);
                if (!box.Contains({middle, middle}))
                    continue;
                const Vec2 toLeft = LeftOf(onward) * (DashWidthMeters / 2);
                const uint32_t back = AddRung(mesh, middle - onward * (DashMeters / 2), toLeft, coat);
                JoinRungs(mesh, back, AddRung(mesh, middle + onward * (DashMeters / 2), toLeft, coat));
            }
        }
    }
}
} // namespace Engine::Tiles
