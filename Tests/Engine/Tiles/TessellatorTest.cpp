/*
 * Checks triangulations by area: the triangles must cover as much as the polygon encloses.
 * `CoveredArea` adds up the triangles while checking their winding and corners, `AreaOf` works out
 * the expected area from the rings, and the tests compare the two for hand-made shapes and for a
 * town tile. Where rings cross and leave no true area, the tests look at whether there are indices
 * and whether they are in range.
 */
#include "Engine/Tiles/Tessellator.h"
#include "Engine/Tiles/Mercator.h"
#include "Engine/Tiles/VectorTile.h"
#include "Sandbox/Town/Town.h"
#include "Tests/Support/WorldTest.h"

namespace Engine::Tiles
{
namespace
{
/// The area that the triangles cover, after checking that each is clockwise and made of the polygon's points.
float CoveredArea(const Polygon& polygon, const Triangulation& triangles)
{
    size_t points = 0;
    for (const Path& ring : polygon)
        points += ring.size();
    EXPECT_EQ(triangles.Points.size(), points);
    EXPECT_EQ(triangles.Indices.size() % 3, 0u);
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.Indices.size(); i += 3)
    {
        // `at` throws on an index out of range, so a bad index is not read as a point.
        const auto corner = [&](size_t k) { return triangles.Points.at(triangles.Indices[i + k]); };
        // Negative for a clockwise triangle and twice its area in size, so subtracting half of it
        // adds the area: a turn of -4 counts as 2.
        const float turn = Turn(corner(1) - corner(0), corner(2) - corner(0));
        EXPECT_LE(turn, 1e-6f) << "triangle " << i / 3 << " runs counter-clockwise";
        area -= turn / 2;
    }
    return area;
}

Path Circle(Vec2 middle, float radius, int corners, bool isClockwise = false)
{
    Path ring;
    for (int i = 0; i < corners; ++i)
    {
        // Stepping the angle backwards makes the ring clockwise, as the holes here are.
        const float angle = 2 * Pi * static_cast<float>(isClockwise ? -i : i) / static_cast<float>(corners);
        // Every other corner lies further in, so that the ring is far from convex.
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.8f);
        ring.push_back(middle + reach * Vec2(std::cos(angle), std::sin(angle)));
    }
    return ring;
}

/// A band that winds `turns` times round its middle, out along one edge and back along the other: nearly every corner
/// on its inner edge is reflex.
Path Spiral(float turns, int cornersPerTurn)
{
    Path outward;
    Path inward;
    const int corners = static_cast<int>(turns * static_cast<float>(cornersPerTurn));
    for (int i = 0; i <= corners; ++i)
    {
        const float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(cornersPerTurn);
        const Vec2 direction(std::cos(angle), std::sin(angle));
        // The radius grows by 2 * Pi, about 6.28, in each turn while the band is 3 wide, so
        // neighbouring turns stay apart and do not overlap.
        outward.push_back(direction * (2 + angle));
        inward.push_back(direction * (2 + angle + 3));
    }
    // The second edge is added back to front, so that the two join into one closed ring; 2.5 turns
    // of 14 corners give 36 points an edge and 72 in all.
    outward.insert(outward.end(), inward.rbegin(), inward.rend());
    return outward;
}

Path Reversed(Path ring)
{
    std::ranges::reverse(ring);
    return ring;
}

float AreaOf(const Polygon& polygon)
{
    float area = 0;
    // The first ring counts for and the others against, whichever way they run: the courtyard
    // gives 100 - 16 = 84. This holds only while holes lie inside the ring and do not overlap.
    for (const Path& ring : polygon)
        area += std::abs(SignedArea(ring)) * (&ring == &polygon.front() ? 1.0f : -1.0f);
    return area;
}

TEST(Tessellator, FillsRingsExactlyAndLeavesHolesOpen)
{
    const Path square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Path comb{{0, 0}, {9, 0}, {9, 3}, {8, 3}, {8, 1}, {6, 1}, {6, 3}, {5, 3}, {5, 1}, {3, 1}, {3, 3}, {0, 3}};
    // The comb covers 27 - 4 - 4 = 19 and must do so in either direction.
    const std::pair<const char*, Polygon> cases[] = {
        {"a comb", {comb}},
        {"a comb given clockwise", {Reversed(comb)}},
        {"a courtyard", {square, Reversed(Path{{3, 3}, {7, 3}, {7, 7}, {3, 7}})}},
        {"two holes that touch",
         {square, Reversed(Path{{1, 1}, {5, 1}, {5, 5}, {1, 5}}), Reversed(Path{{5, 5}, {9, 5}, {9, 9}, {5, 9}})}},
        {"a hole that touches the ring", {square, Reversed(Path{{0, 5}, {5, 2}, {5, 8}})}},
        {"repeated and straight corners", {{{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 5}}}},
        {"a ring that touches itself", {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}}},
        {"a large ring with holes",
         {Circle({0, 0}, 100, 600), Circle({-40, 0}, 20, 60, true), Circle({40, 0}, 20, 60, true)}},
        // After a large polygon, so that these reuse what it left behind.
        {"a spiral of few corners", {Spiral(2.5f, 14)}},
        {"a spiral of many corners", {Spiral(4, 40)}},
        {"a ring that touches itself twice with a hole in each loop",
         {{{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}, {0, 4}, {0, 0}, {-4, 0}, {-4, -4}, {0, -4}},
          Reversed(Path{{1, 1}, {3, 1}, {3, 3}, {1, 3}}),
          Reversed(Path{{5, 5}, {7, 5}, {7, 7}, {5, 7}})}},
    };
    for (const auto& [name, polygon] : cases)
        EXPECT_NEAR(CoveredArea(polygon, Tessellate(polygon)), AreaOf(polygon), AreaOf(polygon) * 1e-4f) << name;
}

TEST(Tessellator, FillsEveryPolygonOfATown)
{
    const TileId tile =
        Mercator::TileAt(Mercator::FromGeo({Sandbox::Town::Square.Latitude, Sandbox::Town::Square.Longitude}), 14);
    int polygons = 0;
    Polygon polygon;
    for (const Feature& feature : DecodeVectorTile(Sandbox::Town::VectorTile(tile.Zoom, tile.X, tile.Y)))
    {
        if (!feature.IsPolygon)
            continue;
        ++polygons;
        CopyPaths(feature.Paths, polygon);
        const float area = AreaOf(polygon);
        // The small constant keeps some tolerance for a polygon whose area is close to zero.
        EXPECT_NEAR(CoveredArea(polygon, Tessellate(polygon)), area, area * 1e-3f + 1e-9f);
    }
    // Without this the test would pass on a tile that decodes to nothing.
    EXPECT_GT(polygons, 20);
}

TEST(Tessellator, GivesNothingForNoAreaAndSurvivesCrossings)
{
    const std::pair<const char*, Polygon> empty[] = {
        {"no rings", {}},
        {"two points", {{{0, 0}, {1, 1}}}},
        {"points on a line", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 1}}}},
        {"one point over and over", {{{2, 2}, {2, 2}, {2, 2}, {2, 2}}}},
    };
    for (const auto& [name, polygon] : empty)
        EXPECT_TRUE(Tessellate(polygon).Indices.empty()) << name;

    // Crossing rings have no true filling, but each gets triangles and every index is in range.
    const Polygon crossings[] = {
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, -5}, {15, 5}, {5, 15}}},
        {Circle({0, 0}, 10, 90), {{-20, 0}, {20, 1}, {20, -1}}},
    };
    for (const Polygon& polygon : crossings)
    {
        const Triangulation triangles = Tessellate(polygon);
        EXPECT_FALSE(triangles.Indices.empty());
        for (const uint32_t index : triangles.Indices)
            EXPECT_LT(index, triangles.Points.size());
    }
}

TEST(Tessellator, GivesUpOnATangle)
{
    Path scribble;
    RandomSource random;
    for (int i = 0; i < 4000; ++i)
        scribble.emplace_back(random.Value(), random.Value());
    // Edges between unrelated points cross almost everywhere. Unlike the few crossings above, this
    // must give no triangles at all, not a partial filling.
    EXPECT_TRUE(Tessellate({scribble}).Indices.empty());
}
} // namespace
} // namespace Engine::Tiles
