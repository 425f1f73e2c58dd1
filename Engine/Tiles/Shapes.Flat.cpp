#include "Engine/Tiles/Shapes.h"
#include "Engine/Tiles/Tessellator.h"

#include <array>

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

/// Writes a flat point, facing up, over a new vertex, made as `Vertex{}` and so without texture already. Vertices are
/// written where they lie rather than put together elsewhere and copied in, which would read them back before the
/// writes have landed.
void SetPoint(Vertex& vertex, Vec2 point, const Coat& coat)
{
    vertex.Position = {point.x, coat.Height, point.y};
    vertex.Normal = Axis::Up;
    vertex.Tint = coat.Tint;
}

Vec2 LeftOf(Vec2 direction)
{
    return {-direction.y, direction.x};
}

/// A left and a right point across a band.
void AddRung(MeshData& mesh, Vec2 middle, Vec2 toLeft, const Coat& coat)
{
    SetPoint(mesh.Vertices.emplace_back(), middle + toLeft, coat);
    SetPoint(mesh.Vertices.emplace_back(), middle - toLeft, coat);
}

void JoinLastRungs(MeshData& mesh)
{
    const uint32_t at = NextIndex(mesh) - 4;
    mesh.AddQuad(at, at + 2, at + 3, at + 1);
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

/// A half disc of a given number of sides. Each count has loops of its own, of a length known beforehand, so that no
/// branch waits on the count.
template <uint32_t Sides>
void AddHalfDisc(MeshData& mesh, Vec2 end, Vec2 ahead, const Coat& coat)
{
    static const auto corners = HalfDisc<Sides>();
    const uint32_t first = NextIndex(mesh);
    for (const Vec2& corner : corners)
        SetPoint(mesh.Vertices.emplace_back(), end + LeftOf(ahead) * corner.x + ahead * corner.y, coat);
    uint32_t* fan = mesh.AddIndices(3 * (Sides - 1));
    for (uint32_t i = 2; i <= Sides; ++i, fan += 3)
    {
        fan[0] = first;
        fan[1] = first + i - 1;
        fan[2] = first + i;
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

/// The half disc that lies ahead of a band's end.
void AddCap(MeshData& mesh, Vec2 end, Vec2 ahead, const Coat& coat, CapShape shape)
{
    const bool isNarrow =
        shape == CapShape::Measured ? 2 * glm::length(ahead) < WideBandMeters : shape == CapShape::Narrow;
    if (isNarrow)
        AddHalfDisc<3>(mesh, end, ahead, coat);
    else
        AddHalfDisc<5>(mesh, end, ahead, coat);
}
} // namespace

void AddArea(MeshData& mesh, const Polygon& polygon, const Paint& paint)
{
    const uint32_t first = NextIndex(mesh);
    const Coat coat(paint);
    size_t count = 0;
    for (const Path& ring : polygon)
        count += ring.size();
    Vertex* vertex = mesh.AddVertices(count);
    for (const Path& ring : polygon)
        for (const Vec2& point : ring)
            SetPoint(*vertex++, point, coat);
    const size_t firstIndex = mesh.Indices.size();
    Tessellate(polygon, mesh.Indices);
    if (mesh.Indices.size() == firstIndex)
        mesh.Vertices.resize(first);
    for (uint32_t& index : std::span(mesh.Indices).subspan(firstIndex))
        index += first;
}

void AddBand(MeshData& mesh, std::span<const Vec2> line, float width, const Paint& paint, RoundEnds ends)
{
    const float half = width / 2;
    const Coat coat(paint);
    const CapShape caps = CapShapeOf(width);
    Vec2 at = line.front();
    std::optional<Vec2> heading;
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
            if (ends.First)
                AddCap(mesh, at, -onward * half, coat, caps);
            AddRung(mesh, at, LeftOf(onward) * half, coat);
        }
        else if (const float cosine = glm::dot(*heading, onward); cosine > SharpBendCosine)
        {
            AddRung(mesh, at, LeftOf(*heading + onward) * (half / (1 + cosine)), coat);
            JoinLastRungs(mesh);
        }
        else
        {
            AddRung(mesh, at, LeftOf(*heading) * half, coat);
            JoinLastRungs(mesh);
            AddCap(mesh, at, *heading * half, coat, caps);
            AddRung(mesh, at, LeftOf(onward) * half, coat);
        }
        heading = onward;
        at = next;
    }
    if (!heading)
        return;
    AddRung(mesh, at, LeftOf(*heading) * half, coat);
    JoinLastRungs(mesh);
    if (ends.Last)
        AddCap(mesh, at, *heading * half, coat, caps);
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

void AddDashes(MeshData& mesh, const Path& line, std::span<const float> along, const Box& box, const Paint& paint)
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
                for (const float along : {-DashMeters / 2, DashMeters / 2})
                    AddRung(mesh, middle + onward * along, LeftOf(onward) * (DashWidthMeters / 2), coat);
                JoinLastRungs(mesh);
            }
        }
    }
}
} // namespace Engine::Tiles
