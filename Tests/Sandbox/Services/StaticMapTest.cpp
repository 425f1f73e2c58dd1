/*
 * Checks the street names on the sandbox's static map from two sides. One test fetches pictures of
 * the square and counts pixels of the names' ink at several zooms, without reading any letters.
 * The other asks Town for its labels directly and checks their position, angle and order.
 */
#include "Engine/Render/Bitmap.h"
#include "Sandbox/Town/Town.h"
#include "Tests/Support/SandboxTest.h"

#include <cmath>
#include <numbers>

namespace Testing
{
namespace
{
using namespace Sandbox;

class StaticMapService : public SandboxTest
{
protected:
    /// The pixels in a street name's ink on the picture of the square at `zoom`.
    int InkAt(double zoom);
};

int StaticMapService::InkAt(double zoom)
{
    const auto answer =
        Server().Call(nullptr, "GET",
                      fmt::format("/static-map/styles/v1/owner/streets-v12/static/{:.6f},{:.6f},{:.2f},0/"
                                  "500x400@2x?access_token=token",
                                  Town::Square.Longitude, Town::Square.Latitude, zoom));
    EXPECT_EQ(answer.Status, 200);
    const auto picture = Engine::Bitmap::Decode(answer.Body);
    EXPECT_TRUE(picture);
    // EXPECT_TRUE lets the test go on, so a failed decode has to be caught before it is used;
    // ASSERT_TRUE would not compile in a method that returns a value.
    if (!picture)
        return 0;
    // Only pixels of exactly this colour count; one blended with the background does not.
    return static_cast<int>(std::ranges::count(picture->Pixels(), Engine::Color32{74, 84, 104, 255}));
}

TEST_F(StaticMapService, NamesStreetsOnceTheyCanBeRead)
{
    EXPECT_EQ(InkAt(12), 0) << "a whole city has no room for street names";
    const int avenues = InkAt(14);
    EXPECT_GT(avenues, 500);
    // Two zoom levels closer, the picture covers a sixteenth of the ground and so holds fewer
    // avenues.
    EXPECT_GT(InkAt(16), avenues / 4) << "closer in, the streets between avenues carry names";
}

TEST_F(StaticMapService, OffersEachStreetNameOnItsStreetUprightInBothDirections)
{
    const Town::Point middle = Town::ToPoint(Town::Square);
    const auto near = [&](bool lesserStreets) {
        return Town::StreetLabelsIn({middle.X - 800, middle.Y - 800}, {middle.X + 800, middle.Y + 800}, lesserStreets);
    };
    const auto labels = near(true);
    for (const auto& label : labels)
    {
        const Town::Place place = Town::ToPlace(label.At);
        EXPECT_LT(Town::Meters(Town::NearestStreet(place), place), 1) << label.Name;
        EXPECT_LE(std::abs(label.Angle), std::numbers::pi / 2) << label.Name << " is never upside down";
    }
    // One radian is about 57 degrees. Some labels must be steeper and some flatter, so that both
    // street directions are covered.
    const auto northward = [](const Town::StreetLabel& label) { return std::abs(label.Angle) > 1; };
    EXPECT_TRUE(std::ranges::any_of(labels, northward));
    EXPECT_FALSE(std::ranges::all_of(labels, northward));

    const auto avenues = near(false);
    ASSERT_FALSE(avenues.empty());
    EXPECT_GT(labels.size(), avenues.size());
    EXPECT_EQ(labels.front().Name, avenues.front().Name) << "avenues come first";
}
} // namespace
} // namespace Testing
