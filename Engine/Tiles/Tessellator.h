#pragma once

#include "Engine/Tiles/Outline.h"

#include <cstdint>

namespace Engine::Tiles
{
/// Triangles in the plane, each clockwise.
struct Triangulation
{
    std::vector<Vec2> Points;
    std::vector<uint32_t> Indices;
};

/// Fills a polygon, leaving its holes open, with triangles of its own points. Rings may touch and cross, but a polygon
/// that is hopelessly tangled or absurdly detailed gives no triangles. Safe on any thread.
Triangulation Tessellate(const Polygon& polygon);

/// The same triangles, appended to `indices` as places in the polygon's rings taken one after the other.
void Tessellate(const Polygon& polygon, std::vector<uint32_t>& indices);
} // namespace Engine::Tiles
