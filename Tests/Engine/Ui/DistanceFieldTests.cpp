#include "Engine/Ui/Text/DistanceField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine
{
namespace
{
constexpr int Side = 32;
constexpr int Spread = 8;
constexpr float Radius = 9.3f;
constexpr float Centre = Side / 2.0f;
constexpr int Supersampling = 16;

/// A disk in the middle of the picture, each pixel covered as much as it lies inside.
std::vector<std::uint8_t> Disk()
{
    std::vector<std::uint8_t> coverage;
    for (int y = 0; y < Side; ++y)
    {
        for (int x = 0; x < Side; ++x)
        {
            int inside = 0;
            for (int sy = 0; sy < Supersampling; ++sy)
                for (int sx = 0; sx < Supersampling; ++sx)
                    inside += std::hypot(float(x) + (float(sx) + 0.5f) / Supersampling - Centre,
                                         float(y) + (float(sy) + 0.5f) / Supersampling - Centre) < Radius;
            coverage.push_back(std::uint8_t(std::lround(255.0f * float(inside) / (Supersampling * Supersampling))));
        }
    }
    return coverage;
}

TEST(DistanceField, MeasuresFromTheAntiAliasedOutline)
{
    const int side = Side + 2 * Spread;
    const std::vector<std::uint8_t> field = DistanceField(Disk(), Side, Side, Spread);
    ASSERT_EQ(field.size(), std::size_t(side * side));

    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // Positive outside the disk, in pixels.
            const float outside =
                std::hypot(float(x - Spread) + 0.5f - Centre, float(y - Spread) + 0.5f - Centre) - Radius;
            const float expected = std::clamp(128 - outside * 128 / Spread, 0.0f, 255.0f);
            // Within 0.6 pixels of the true distance: where the outline crosses a pixel aslant, its offset from the
            // centre adds up as if at right angles. Beyond half a pixel, always on the right side of the outline.
            const int value = field[std::size_t(y * side + x)];
            EXPECT_NEAR(value, expected, 10) << x << ", " << y;
            if (std::abs(outside) > 0.5f)
                EXPECT_EQ(value >= 128, outside < 0) << x << ", " << y;
        }
    }
    EXPECT_EQ(field.front(), 0) << "the margin is blank";
    EXPECT_GE(field[std::size_t(side * side / 2 + side / 2)], 250) << "the middle is deep inside";
}

TEST(DistanceField, MakesAnEmptyFieldOfBlankCoverage)
{
    const std::vector<std::uint8_t> field = DistanceField(std::vector<std::uint8_t>(12, 0), 4, 3, 2);
    EXPECT_EQ(field, std::vector<std::uint8_t>(8 * 7, 0));
}
} // namespace
} // namespace Engine
