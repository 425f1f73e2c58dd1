/*
 * Asks the engine for road routes against the sandbox server and checks the result for good,
 * failed, distant and closely spaced requests. FetchRoadRoute answers through a callback, so
 * RouteTo runs the app until the answer comes and hands it back like a plain return value. The
 * tests prepare the server's answer first, ask, and then read both the estimate and the requests
 * the server recorded. The last test skips the server and checks how the ends and the path of a
 * ride reach the order.
 */
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;

constexpr double SquareLat = 1.126184;
constexpr double SquareLon = 104.046382;

class RoadRoutes : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    /// Asks for a route from the square and waits for the answer.
    std::optional<RoadRouteEstimate> RouteTo(double lat, double lon)
    {
        // The callback writes to these locals, so the function has to wait for it before
        // returning.
        std::optional<RoadRouteEstimate> answer;
        int calls = 0;
        Engine().FetchRoadRoute(SquareLat, SquareLon, lat, lon, [&](RoadRouteEstimate route) {
            answer = std::move(route);
            ++calls;
        });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }, 10));
        // The extra half second gives a second callback time to show up, so the count proves that
        // the caller is answered once.
        RunFor(0.5);
        EXPECT_EQ(calls, 1);
        return answer;
    }

    std::size_t RouteRequests() { return Server().Requests("GET", "/osrm/*").size(); }
};
} // namespace

TEST_F(RoadRoutes, ARouteFollowsTheTownsStreets)
{
    const auto route = RouteTo(1.1335, 104.0525);
    ASSERT_TRUE(route);
    EXPECT_TRUE(route->IsRealOsrmRoute);
    EXPECT_EQ(route->SourceLabel, "Live Road Route (OSRM)");
    ASSERT_TRUE(route->PathLatLon);
    // A straight line is two points, or four numbers; more than that means the path bends with the
    // streets.
    EXPECT_GT(route->PathLatLon->size(), 4u);
    const double straight = PibboCommerceEngine::HaversineKm(SquareLat, SquareLon, 1.1335, 104.0525);
    EXPECT_GT(route->RoadDistanceKm, straight);
    EXPECT_NEAR(PibboRideGeo::PathLengthKm(*route->PathLatLon), route->RoadDistanceKm, 0.01);
    EXPECT_GE(route->EtaMinutes, 4);

    const auto requests = Server().Requests("GET", "/osrm/*");
    ASSERT_EQ(requests.size(), 1u);
    // The URL puts longitude before latitude, the reverse of the call's arguments, with six
    // decimals. The polyline6 format asked for below has to match the precision of 6 used when
    // decoding.
    EXPECT_EQ(requests[0].Path, "/osrm/route/v1/driving/104.046382,1.126184;104.052500,1.133500");
    EXPECT_EQ(requests[0].Query("geometries"), "polyline6");
    EXPECT_EQ(requests[0].Query("overview"), "full");
}

TEST_F(RoadRoutes, FarPointsAreOutOfRangeWithoutAsking)
{
    // 0.5405 degrees of latitude is about 60.1 km.
    const auto far = RouteTo(SquareLat + 0.5405, SquareLon);
    EXPECT_TRUE(far->OutOfRange);
    EXPECT_EQ(far->SourceLabel, "Out of range");
    EXPECT_EQ(RouteRequests(), 0u);
    // 0.5387 degrees is about 59.9 km, just inside the range. The total of one request after both
    // calls shows that the distant one sent nothing.
    EXPECT_FALSE(RouteTo(SquareLat + 0.5387, SquareLon)->OutOfRange);
    EXPECT_EQ(RouteRequests(), 1u);
}

TEST_F(RoadRoutes, RequestsKeepASecondApart)
{
    // The second call comes 0.3 s after the first. At 0.9 s its request is still held back and at
    // 1.2 s it has gone out, so a call made too early is delayed and still answered.
    int answers = 0;
    Engine().FetchRoadRoute(SquareLat, SquareLon, 1.13, 104.05, [&](RoadRouteEstimate) { ++answers; });
    RunFor(0.3);
    Engine().FetchRoadRoute(SquareLat, SquareLon, 1.12, 104.04, [&](RoadRouteEstimate) { ++answers; });
    RunFor(0.6);
    EXPECT_EQ(RouteRequests(), 1u);
    RunFor(0.3);
    EXPECT_EQ(RouteRequests(), 2u);
    EXPECT_EQ(answers, 2);
}

TEST_F(RoadRoutes, AnythingButARoadBecomesTheOfflineEstimate)
{
    const double lat = SquareLat + 0.0018; // 0.2 km north
    // A refused request still gives the caller a usable result: an estimated distance and time
    // with a straight path of two points.
    Server().Fail("GET", "/osrm/*", 503, "DOWN");
    const auto down = RouteTo(lat, SquareLon);
    EXPECT_FALSE(down->IsRealOsrmRoute);
    EXPECT_EQ(down->SourceLabel, "Road Estimate (Offline)");
    EXPECT_FLOAT_EQ(down->RoadDistanceKm, 0.8f);
    EXPECT_EQ(down->EtaMinutes, 6);
    EXPECT_EQ(down->PathLatLon->size(), 4u);

    // An "Ok" code is not enough: an answer of 8 m without a geometry is treated as no road.
    Server().Answer("GET", "/osrm/*",
                    Json{{"code", "Ok"}, {"routes", Json::Array({Json{{"distance", 8}, {"duration", 30}}})}});
    EXPECT_FALSE(RouteTo(lat, SquareLon)->IsRealOsrmRoute);

    // A road with a geometry of one point keeps the road's numbers and the straight path.
    Server().Answer(
        "GET", "/osrm/*",
        Json{{"code", "Ok"},
             {"routes", Json::Array({Json{{"geometry", "_ibE_seK"}, {"distance", 250}, {"duration", 30}}})}});
    const auto shortRoad = RouteTo(lat, SquareLon);
    EXPECT_TRUE(shortRoad->IsRealOsrmRoute);
    // 250 m is raised to 0.4 km, while the 600 m road in the next test keeps its length. The 30 s
    // count as one minute, and 3 more give 4.
    EXPECT_FLOAT_EQ(shortRoad->RoadDistanceKm, 0.4f);
    EXPECT_EQ(shortRoad->EtaMinutes, 4);
    EXPECT_EQ(shortRoad->PathLatLon->size(), 4u);

    // A dropped connection ends in the same estimate as an error status, so the callback is not
    // lost.
    Server().Drop("GET", "/osrm/*");
    EXPECT_EQ(RouteTo(lat, SquareLon)->SourceLabel, "Road Estimate (Offline)");
}

TEST_F(RoadRoutes, AMultiLegAnswerLaidOutWithBlanksIsAFullRoad)
{
    const double lat = SquareLat + 0.0018;
    const std::string geometry =
        PibboRideGeo::EncodePolyline(std::vector{SquareLat, SquareLon, lat, SquareLon, lat, 104.05}, 6);
    // Sent as raw bytes so that the blanks and line breaks arrive as written. The legs stand
    // before the totals and last 60 s together against the route's 300 s, so 8 minutes can only
    // come from the route's own duration.
    const std::string answer = "{\n  \"code\": \"Ok\",\n  \"routes\": [ {\n    \"legs\": [ { \"distance\": 200, "
                               "\"duration\": 20 }, { \"distance\": 400, \"duration\": 40 } ],\n    \"distance\": 600,"
                               "\n    \"duration\": 300,\n    \"geometry\": \"" +
                               geometry + "\"\n  } ]\n}";
    Server().Answer("GET", "/osrm/*", Sandbox::Response::Bytes("application/json", answer));
    const auto road = RouteTo(lat, SquareLon);
    ASSERT_TRUE(road);
    EXPECT_TRUE(road->IsRealOsrmRoute);
    EXPECT_FLOAT_EQ(road->RoadDistanceKm, 0.6f);
    EXPECT_EQ(road->EtaMinutes, 8); // 5 minutes on the road and 3 more
    ASSERT_TRUE(road->PathLatLon);
    EXPECT_EQ(road->PathLatLon->size(), 6u);
}

TEST_F(RoadRoutes, TheRideKeepsItsEndsAndPath)
{
    // Set before there is an order, unlike the later calls, and before the listener subscribes, so
    // it is not counted.
    Engine().SetRideGeometry(PibboRidePoint(1, 2, "A", PibboRidePointSource::Gps),
                             PibboRidePoint(3, 4, "B", PibboRidePointSource::Map), nullptr);
    const auto quote =
        PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KVN);
    Engine().LockEscrowOrder(quote, "A", "B", "Motor Ride to B", "", "", "", JastipServiceKind::BuyForMe, "", false);
    int changes = 0;
    Engine().OnRideGeometryChanged.Subscribe(this, [&] { ++changes; });
    const auto road = std::make_shared<const std::vector<double>>(std::vector<double>{1, 2, 2, 3, 3, 4});
    // Without a drop-off the call announces nothing; only the complete pair of ends below raises
    // the event.
    Engine().SetRideGeometry(PibboRidePoint(1, 2, "A", PibboRidePointSource::Gps), std::nullopt, road);
    EXPECT_EQ(changes, 0);
    Engine().SetRideGeometry(PibboRidePoint(1, 2, "A", PibboRidePointSource::Gps),
                             PibboRidePoint(3, 4, "B", PibboRidePointSource::Map), road);
    EXPECT_EQ(changes, 1);
    const auto& order = *Engine().ActiveOrder();
    EXPECT_TRUE(order.HasRideGeometry);
    // Compares pointers: the order shares the caller's path object and holds no copy of it.
    EXPECT_EQ(order.RoutePathLatLon, road);
    EXPECT_EQ(order.PaymentMode, "demo");
    EXPECT_EQ(order.OriginName, "A");
    // Coordinates are shown with five decimals, so 104.046382 becomes 104.04638.
    EXPECT_EQ(PibboRidePoint(1.126184, 104.046382, "", PibboRidePointSource::Gps).CoordText(), "1.12618, 104.04638");
}
} // namespace Testing
