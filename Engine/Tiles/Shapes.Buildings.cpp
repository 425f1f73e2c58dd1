#include "Engine/Tiles/Shapes.h"
#include "Engine/Tiles/Tessellator.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Engine::Tiles
{
namespace
{
// The game shows buildings at about a fifth of their height, so these upright measures are generous.
constexpr float MinHeightMeters = 11;
constexpr float StoreyMeters = 10;
constexpr float MaxPitchedHeightMeters = 27;
constexpr float RoofRisePerMeter = 2.2f;

constexpr float BayMeters = 3;
constexpr float MaxPitchedSpanMeters = 27;
constexpr float MinPitchedSpanMeters = 3;
constexpr float EaveMeters = 0.5f;
/// A wide flat roof in full colour would glare.
constexpr float FlatRoofPallor = 0.35f;

// Real outlines share walls and roofs with their neighbours and their own parts. Each building is nudged by its own
// small amount so that such faces do not flicker.
constexpr float MaxInsetMeters = 0.2f;
constexpr float MaxLiftMeters = 0.8f;

uint32_t Scramble(uint32_t bits)
{
    bits = (bits ^ bits >> 16) * 0x7feb352dU;
    bits = (bits ^ bits >> 15) * 0x846ca68bU;
    return bits ^ bits >> 16;
}

float Fraction(uint32_t bits)
{
    return static_cast<float>(bits & 255) / 255;
}

Vec3 Raised(Vec2 point, float height)
{
    return {point.x, height, point.y};
}

void Shrink(Polygon& outline, const Box& bounds, float meters)
{
    const Vec2 factor = 1.0f - meters / glm::max((bounds.Max - bounds.Min) / 2.0f, Vec2(1));
    for (Path& ring : outline)
        for (Vec2& point : ring)
            point = bounds.Center() + (point - bounds.Center()) * factor;
}

bool LiesOnEdge(Vec2 a, Vec2 b, const Box& box)
{
    return (a.x == b.x && (a.x == box.Min.x || a.x == box.Max.x)) ||
           (a.y == b.y && (a.y == box.Min.y || a.y == box.Max.y));
}

/// What every wall of one building shares.
struct Facade
{
    float Bottom = 0;
    float Top = 0;
    float Storeys = 1;
    Color32 Color;
};

Facade FacadeOf(float bottom, float top, Color32 color)
{
    return {bottom, top, std::max(std::round((top - bottom) / StoreyMeters), 1.0f), color};
}

/// The walls along a ring, leaving out those on the edge of the data. Room for a wall on every side is made at once,
/// and what goes unused is given back.
void AddWalls(WholeMeshBuilder& mesh, const Path& ring, const Box& source, const Facade& facade)
{
    const size_t firstIndex = mesh.IndexCount();
    uint32_t at = mesh.VertexCount();
    Vertex* vertex = mesh.AddVertices(4 * ring.size());
    uint32_t* index = mesh.AddIndices(6 * ring.size());
    uint32_t* const indices = index;
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const Vec2 left = ring[i];
        const Vec2 right = i + 1 < ring.size() ? ring[i + 1] : ring.front();
        const float length = glm::distance(left, right);
        if (LiesOnEdge(left, right, source) || length == 0)
            continue;
        const Vec3 normal = Vec3(right.y - left.y, 0, left.x - right.x) / length;
        const float bays = std::floor(length / BayMeters);
        const auto set = [&](Vec2 point, float height, Vec2 uv) {
            vertex->Position = Raised(point, height);
            vertex->Normal = normal;
            vertex->Uv = uv;
            vertex->Tint = facade.Color;
            ++vertex;
        };
        set(left, facade.Bottom, {0, facade.Storeys});
        set(left, facade.Top, {0, 0});
        set(right, facade.Top, {bays, 0});
        set(right, facade.Bottom, {bays, facade.Storeys});
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
            *index++ = at + corner;
        at += 4;
    }
    mesh.Shorten(at, firstIndex + (index - indices));
}

/// A flat convex face whose corners run clockwise. Faces of each count of corners have loops of their own, of a length
/// known beforehand, so that no branch waits on the count.
template <size_t Count>
void AddFace(WholeMeshBuilder& mesh, const std::array<Vec3, Count>& corner, Color32 color)
{
    const Vec3 normal = Normalized(glm::cross(corner[1] - corner[0], corner[2] - corner[0]));
    const uint32_t at = mesh.VertexCount();
    Vertex* vertex = mesh.AddVertices(Count);
    uint32_t* fan = mesh.AddIndices(3 * (Count - 2));
    for (uint32_t i = 0; i < Count; ++i, ++vertex)
    {
        vertex->Position = corner[i];
        vertex->Normal = normal;
        vertex->Uv = {0, 0};
        vertex->Tint = color;
    }
    for (uint32_t i = 2; i < Count; ++i, fan += 3)
    {
        fan[0] = at;
        fan[1] = at + i - 1;
        fan[2] = at + i;
    }
}

/// Gives a small four-sided house a hipped roof; false for any other outline.
bool TryAddPitchedRoof(WholeMeshBuilder& mesh, const Polygon& outline, float height, Color32 color)
{
    if (outline.size() != 1 || outline[0].size() != 4 || height > MaxPitchedHeightMeters || !IsConvex(outline[0]))
        return false;
    std::array<Vec2, 4> ring;
    std::ranges::copy(outline[0], ring.begin());
    if (glm::distance(ring[0], ring[1]) < glm::distance(ring[1], ring[2]))
        std::ranges::rotate(ring, ring.begin() + 1);
    const Vec2 firstEnd = (ring[3] + ring[0]) / 2.0f;
    const Vec2 secondEnd = (ring[1] + ring[2]) / 2.0f;
    const float span = std::min(glm::distance(ring[1], ring[2]), glm::distance(ring[3], ring[0]));
    const float length = glm::distance(firstEnd, secondEnd);
    if (span < MinPitchedSpanMeters || span > MaxPitchedSpanMeters || length < MinPitchedSpanMeters)
        return false;

    const Vec2 middle = (firstEnd + secondEnd) / 2.0f;
    const auto eaveAt = [&](int i) { return Raised(ring[i] + Normalized(ring[i] - middle) * EaveMeters, height); };
    const std::array<Vec3, 4> eave{eaveAt(0), eaveAt(1), eaveAt(2), eaveAt(3)}; // each shared by two faces
    const float hip = std::min(span / length, 1.0f) * 0.35f;
    const float peak = height + span / 2 * RoofRisePerMeter;
    const Vec3 first = Raised(glm::mix(firstEnd, secondEnd, hip), peak);
    const Vec3 second = Raised(glm::mix(secondEnd, firstEnd, hip), peak);
    AddFace(mesh, std::array{eave[0], first, second, eave[1]}, color);
    AddFace(mesh, std::array{eave[1], second, eave[2]}, color);
    AddFace(mesh, std::array{eave[2], second, first, eave[3]}, color);
    AddFace(mesh, std::array{eave[3], first, eave[0]}, color);
    return true;
}

void AddUnderside(WholeMeshBuilder& mesh, const Polygon& outline, const Paint& paint)
{
    const uint32_t firstVertex = mesh.VertexCount();
    const size_t firstIndex = mesh.IndexCount();
    AddRoof(mesh, outline, paint);
    std::ranges::reverse(mesh.Indices().subspan(firstIndex));
    for (Vertex& vertex : mesh.Vertices().subspan(firstVertex))
        vertex.Normal = -Axis::Up;
}
} // namespace

void AddBuilding(WholeMeshBuilder& mesh, Polygon& outline, const Box& footprint, float minHeight, float height,
                 const Box& source)
{
    const bool isWhole = source.Grown(-0.01f).Contains(footprint);

    // Two halves must look alike, and all that they share is their height.
    uint32_t seed = Scramble(std::bit_cast<uint32_t>(height));
    if (isWhole)
    {
        seed = Scramble(Scramble(seed + std::bit_cast<uint32_t>(footprint.Min.x)) +
                        std::bit_cast<uint32_t>(footprint.Min.y));
        Shrink(outline, footprint, Fraction(seed >> 8) * MaxInsetMeters);
    }
    const BuildingStyle style = Style::OfBuilding(seed);
    const float top = std::max({height, minHeight + 1, MinHeightMeters}) + Fraction(seed >> 16) * MaxLiftMeters;

    const Facade facade = FacadeOf(minHeight, top, style.Wall);
    for (const Path& ring : outline)
        AddWalls(mesh, ring, source, facade);
    if (!isWhole || !TryAddPitchedRoof(mesh, outline, top, style.Roof))
        AddRoof(mesh, outline, {Lerp(style.Roof, style.Wall, FlatRoofPallor), top});
    if (minHeight > MinHeightMeters)
        AddUnderside(mesh, outline, {style.Wall, minHeight});
}
} // namespace Engine::Tiles
