/*
 * Checks the geometry that decides whether a rectangle fits on a detected surface. The outline
 * itself counts as outside, so touching it is enough for a refusal, and malformed input is refused
 * too.
 */
#include "Scripts/AR_Field_Test/Placement/SurfaceFootprint.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZuviQuest::ARRaid::Phase0;
using Engine::Vec2;

const std::vector<Vec2> Square{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};

// Lists the corners in order around the rectangle; Contains takes them as a plain list of points,
// as it does the outline.
std::vector<Vec2> Box(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST(SurfaceFootprint, RectangleMustLieStrictlyInsideTheOutline)
{
    // The notch reaches down to (0, -0.5), inside the tested rectangle, while the rectangle's four
    // corners stay within the outline. A check of the corners alone would accept it.
    const std::vector<Vec2> notched{{-2, -2}, {2, -2}, {2, 2}, {0.1f, 2}, {0, -0.5f}, {-0.1f, 2}, {-2, 2}};
    const struct
    {
        const char* Name;
        std::vector<Vec2> Polygon;
        std::vector<Vec2> Rectangle;
        bool Contains;
    } cases[] = {
        {"well inside", Square, Box(-1, -1, 1, 1), true},
        {"corner on the outline", Square, Box(-1, -1, 2, 1), false},
        {"corner outside", Square, Box(-1, -1, 3, 1), false},
        {"outline vertex on an edge", {{-2, -2}, {2, -2}, {2, 1}, {1, 1}, {1, 2}, {-2, 2}}, Box(-1, -1, 1, 1), false},
        {"notch reaching in", notched, Box(-1, -1.5f, 1, 1.5f), false},
        {"too few outline points", {{-2, -2}, {2, -2}}, Box(-1, -1, 1, 1), false},
        {"outline not finite", {{-2, -2}, {2, -2}, {2, NAN}, {-2, 2}}, Box(-1, -1, 1, 1), false},
        {"degenerate rectangle", Square, {{0, 0}, {1, 0}, {1, 0}, {0, 0}}, false},
        {"three corners", Square, {{0, 0}, {1, 0}, {1, 1}}, false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(SurfaceFootprint::Contains(each.Polygon, each.Rectangle), each.Contains) << each.Name;
}

TEST(SurfaceFootprint, PointsOnTheOutlineAreOutside)
{
    EXPECT_TRUE(SurfaceFootprint::Inside(Square, {0, 0}));
    EXPECT_FALSE(SurfaceFootprint::Inside(Square, {2, 0}));
    EXPECT_FALSE(SurfaceFootprint::Inside(Square, {-2, -2}));
    // An outline without points contains nothing, not even the origin.
    EXPECT_FALSE(SurfaceFootprint::Inside({}, {0, 0}));
    EXPECT_TRUE(SurfaceFootprint::Crosses({0, 0}, {1, 0}, {1, 0}, {1, 1})); // touching counts
    EXPECT_FALSE(SurfaceFootprint::Crosses({0, 0}, {1, 0}, {0, 1}, {1, 1}));
}
} // namespace
