/*
 * Checks the geometry helpers behind ride routes: polyline text, path measuring, map projection
 * and the reading of routing answers. Paths are flat lists of latitude and longitude in turn, so a
 * path of n points holds 2n numbers, and the sizes and indexes below count numbers, not points.
 * Distances are compared with HaversineKm, which serves as the yardstick for the path functions.
 * The cases are pure calls that share no state, so they can run in any order.
 */
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using testing::DoubleNear;
using testing::ElementsAre;
using Geo = PibboRideGeo;

PibboPath Line(int points)
{
    // Points run due north in steps of 0.001 degrees, about 0.11 km, which makes the expected
    // lengths simple multiples of one step.
    std::vector<double> path;
    for (int i = 0; i < points; ++i)
    {
        path.push_back(1.0 + i * 0.001);
        path.push_back(104.0);
    }
    return std::make_shared<const std::vector<double>>(std::move(path));
}
} // namespace

TEST(RideGeo, PolylinesFollowThePublishedEncoding)
{
    const std::vector<double> published{38.5, -120.2, 40.7, -120.95, 43.252, -126.453};
    EXPECT_EQ(Geo::EncodePolyline(published, 5), "_p~iF~ps|U_ulLnnqC_mqNvxq`@");
    EXPECT_THAT(Geo::DecodePolyline("_p~iF~ps|U_ulLnnqC_mqNvxq`@", 5),
                ElementsAre(38.5, -120.2, 40.7, -120.95, 43.252, -126.453));

    // Six digits survive the round trip and the seventh is rounded: 104.0463819 comes back as
    // 104.046382, and 103.9999994 as 103.999999. Negative values and a large jump between points
    // are included because later points are stored as differences.
    const std::vector<double> fine{1.1261844, 104.0463819, -1.0000005, 103.9999994, 35.6595, 139.7004};
    const auto back = Geo::DecodePolyline(Geo::EncodePolyline(fine, 6), 6);
    ASSERT_EQ(back.size(), fine.size());
    for (std::size_t i = 0; i < fine.size(); ++i)
        EXPECT_NEAR(back[i], std::round(fine[i] * 1e6) / 1e6, 1e-12) << i;

    // A cut-off point is dropped; nonsense decodes to what it spells, and nothing to nothing.
    EXPECT_THAT(Geo::DecodePolyline("_p~iF~ps|U_ulL", 5), ElementsAre(38.5, -120.2));
    EXPECT_TRUE(Geo::DecodePolyline("", 6).empty());
    // A latitude without its longitude makes no point, so nothing is written.
    EXPECT_EQ(Geo::EncodePolyline(std::vector<double>{1.0}, 6), "");
    // Seven chunks end a value whatever the continuation bits say, so long runs of "~" stay in range.
    EXPECT_EQ(Geo::DecodePolyline(std::string(40, '~'), 6).size() % 2, 0u);
}

TEST(RideGeo, PathsAreMeasuredThinnedAndWalked)
{
    const PibboPath thousand = Line(1000);
    const PibboPath thin = Geo::Downsample(thousand, 80);
    // 80 points make 160 numbers. Index 158 is the last latitude kept and must be the last one of
    // the source, at 1998, so thinning keeps both ends of the path.
    ASSERT_EQ(thin->size(), 160u);
    EXPECT_EQ((*thin)[0], (*thousand)[0]);
    EXPECT_EQ((*thin)[158], (*thousand)[1998]);
    // These compare pointers: the same path object comes back when it already fits the limit, or
    // when the limit is 1, too few to hold both ends. A null path gives an empty one that can
    // still be dereferenced.
    EXPECT_EQ(Geo::Downsample(thousand, 1000), thousand);
    EXPECT_EQ(Geo::Downsample(thousand, 1), thousand);
    EXPECT_TRUE(Geo::Downsample(nullptr, 5)->empty());

    const PibboPath three = Line(3);
    const double step = PibboCommerceEngine::HaversineKm(1.0, 104.0, 1.001, 104.0);
    EXPECT_NEAR(Geo::PathLengthKm(*three), 2 * step, 1e-9);
    // The position lies 0.0005 degrees beyond the last point, so what remains is just the gap back
    // to that point. From the first point it is the full two steps.
    EXPECT_NEAR(Geo::RemainingPathKm(*three, 1.0025, 104.0), PibboCommerceEngine::HaversineKm(1.0025, 104, 1.002, 104),
                1e-9);
    EXPECT_NEAR(Geo::RemainingPathKm(*three, 1.0, 104.0), 2 * step, 1e-9);
    EXPECT_EQ(Geo::RemainingPathKm({}, 1, 1), 0);

    double lat = -1;
    double lon = -1;
    // One and a half steps end halfway along the second segment, at 1.0 + 0.0015. A distance
    // beyond the end stops at the last point, and an empty path overwrites both outputs with 0.
    Geo::PointAlongPath(*three, 1.5 * step, lat, lon);
    EXPECT_NEAR(lat, 1.0015, 1e-9);
    Geo::PointAlongPath(*three, 100, lat, lon);
    EXPECT_THAT(std::vector({lat, lon}), ElementsAre(1.002, 104.0));
    Geo::PointAlongPath({}, 1, lat, lon);
    EXPECT_THAT(std::vector({lat, lon}), ElementsAre(0, 0));
}

TEST(RideGeo, OffsetsAndMercatorPixels)
{
    double lat = 0;
    double lon = 0;
    // Bearing 90 is east: longitude grows while latitude stays almost the same.
    Geo::Offset(1.126184, 104.046382, 1.5, 90, lat, lon);
    EXPECT_NEAR(PibboCommerceEngine::HaversineKm(1.126184, 104.046382, lat, lon), 1.5, 1e-3);
    EXPECT_NEAR(lat, 1.126184, 1e-4);
    EXPECT_GT(lon, 104.046382);

    double x = 0;
    double y = 0;
    // The middle of the world lands on pixel 256, so the map is 512 pixels wide at zoom 0.
    Geo::LatLonToWorldPx(0, 0, 0, x, y);
    EXPECT_THAT(std::vector({x, y}), ElementsAre(DoubleNear(256, 1e-9), DoubleNear(256, 1e-9)));
    double clampedY = 0;
    // Mercator has no finite position for the poles, so latitudes past 85.05112878 must give the
    // same y as that limit.
    Geo::LatLonToWorldPx(89, 0, 3, x, y);
    Geo::LatLonToWorldPx(85.05112878, 0, 3, x, clampedY);
    EXPECT_DOUBLE_EQ(y, clampedY);
    Geo::WorldPxToLatLon(1000, 1500, 4, lat, lon);
    Geo::LatLonToWorldPx(lat, lon, 4, x, y);
    EXPECT_THAT(std::vector({x, y}), ElementsAre(DoubleNear(1000, 1e-6), DoubleNear(1500, 1e-6)));
}

TEST(RideGeo, RoutingAnswersAreReadAsJson)
{
    const struct
    {
        const char* Answer;
        bool HasTotals;
        double Meters, Seconds;
        // Empty when the geometry parser is expected to return false.
        const char* Geometry;
    } cases[] = {
        // One leg, its geometry escaped as JSON escapes it.
        {R"({"code":"Ok","routes":[{"geometry":"a\\b\"c","legs":[{"distance":250.5,"duration": 30}],"distance":250.5,"duration":30}]})",
         true, 250.5, 30, "a\\b\"c"},
        // Two legs come before the route's totals; the totals are the ride's.
        {R"({"routes":[{"legs":[{"distance":100,"duration":10},{"distance":200,"duration":25}],"distance":300,"duration":35,"geometry":"g"}]})",
         true, 300, 35, "g"},
        // Laid out with blanks, as a server may send it.
        {"{ \"routes\" : [ { \"geometry\" : \"abc\" ,\n \"distance\" : 1.5e3 , \"duration\" : 90 } ] }", true, 1500, 90,
         "abc"},
        // Only the first route counts.
        {R"({"routes":[{"distance":10},{"distance":20,"duration":2,"geometry":"x"}]})", false, 0, 0, ""},
        {R"({"distance":5,"duration":1})", false, 0, 0, ""},
        {R"({"routes":[{"distance":"x","duration":1}]})", false, 0, 0, ""},
        {R"({"routes":[{"geometry":"abc)", false, 0, 0, ""},
        {R"({"routes":{"distance":5,"duration":1,"geometry":"abc"}})", false, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        double meters = -1;
        double seconds = -1;
        EXPECT_EQ(PibboCommerceEngine::TryParseOsrmMetersAndSeconds(c.Answer, meters, seconds), c.HasTotals)
            << c.Answer;
        if (c.HasTotals)
            EXPECT_THAT(std::vector({meters, seconds}), ElementsAre(c.Meters, c.Seconds)) << c.Answer;
        // Starts with old text to show that a failed parse clears the output instead of leaving it
        // as it was.
        std::string encoded = "stale";
        EXPECT_EQ(PibboCommerceEngine::TryParseOsrmGeometry(c.Answer, encoded), *c.Geometry != 0) << c.Answer;
        EXPECT_EQ(encoded, c.Geometry) << c.Answer;
    }
    double value = 0;
    // The blank after the key is skipped and reading stops before the exponent, giving -1.5. The
    // route totals above do take an exponent: 1.5e3 is read as 1500 there.
    EXPECT_TRUE(PibboCommerceEngine::TryExtractJsonNumber(R"("n":	-1.5e3)", "\"n\":", 0, value));
    EXPECT_EQ(value, -1.5);
}
} // namespace Testing
