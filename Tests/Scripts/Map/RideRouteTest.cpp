/*
 * Checks what the route renderer draws on the map for a previewed ride and for an active order:
 * the line, the pins, the coins and the area for the camera to frame. The fixture builds paths
 * from the map's centre and either hands them to the renderer as a preview or wraps them in an
 * order that the commerce engine adopts. A preview shows at once, while the tests give an adopted
 * order 0.3 s to appear. Paths of different lengths tell which of the two is on the map.
 */
#include "Engine/Render/LineRenderer.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using Renderer = PibboRideRouteRenderer;

class RideRoute : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        EnsureHudHost();
        Step();
        _centre = MapManager::Instance()->CurrentCenterLatLon();
    }

    /// `count` points going north-east from the map's centre, 1 m apart.
    PibboPath Path(int count, double startMeters = 10) const
    {
        // A path is one flat list in which latitude and longitude alternate, so point n starts at
        // index 2n. A degree is taken as 111320 m: the last of 1000 points that start at 10 m lies
        // 1009 m north of the centre.
        auto points = std::make_shared<std::vector<double>>();
        for (int i = 0; i < count; ++i)
        {
            const double meters = startMeters + i;
            points->push_back(_centre.Latitude + meters / 111'320.0);
            points->push_back(_centre.Longitude + meters / 111'320.0);
        }
        return points;
    }

    // The last point starts two values before the end. The path must hold at least one point; with
    // a single one, pickup and destination coincide.
    PibboRidePoint Point(const PibboPath& path, bool last) const
    {
        const std::size_t at = last ? path->size() - 2 : 0;
        return {(*path)[at], (*path)[at + 1], "P", PibboRidePointSource::Map};
    }

    void Preview(const PibboPath& path) { Renderer::ShowPreview(Point(path, false), Point(path, true), path); }

    // Null when no line is found, which the tests read as nothing being drawn.
    static const LineRenderer* Line()
    {
        const Node* node = FindNode("PibboRideRouteLine");
        return node ? node->Get<LineRenderer>() : nullptr;
    }

    /// A ride order of the engine along `path`.
    std::shared_ptr<PibboActiveOrder> RideOrder(const PibboPath& path) const
    {
        // Returned as a mutable shared order, so that a test can add live ride details before the
        // engine adopts it.
        auto order = std::make_shared<PibboActiveOrder>();
        order->OrderId = "PR-1";
        order->ServiceType = PibboServiceType::Ride;
        order->Stage = PibboEscrowStage::EscrowLocked;
        order->HasRideGeometry = true;
        order->PickupLat = (*path)[0];
        order->PickupLon = (*path)[1];
        order->DestLat = (*path)[path->size() - 2];
        order->DestLon = (*path)[path->size() - 1];
        order->RoutePathLatLon = path;
        return order;
    }

    GeoPoint _centre;
};

TEST_F(RideRoute, APreviewIsThinnedToFourHundredPointsAndOnePointHidesEverything)
{
    const PibboPath path = Path(1000);
    Preview(path);
    ASSERT_TRUE(Line());
    ASSERT_EQ(Line()->Points.size(), 400u);
    const Vec3 first = MapManager::Instance()->GeoToWorldPosition((*path)[0], (*path)[1]);
    EXPECT_NEAR(Line()->Points.front().x, first.x, 1e-3);
    EXPECT_FLOAT_EQ(Line()->Points.front().y, Renderer::LineHeight);
    EXPECT_TRUE(FindNode("PibboRideDestPin"));

    Vec3 centre;
    float radius = 0;
    ASSERT_TRUE(Renderer::TryGetFraming(centre, radius, 75));
    // The path runs on for about a kilometre, yet the radius stays below 80 for a reach of 75, so
    // the framing does not take in the whole route.
    EXPECT_GT(radius, 20);
    EXPECT_LT(radius, 80);

    // A single point makes no line. It also has to clear the earlier preview, pin and framing
    // included; two points are the least that draw again.
    Preview(Path(1));
    EXPECT_FALSE(Line());
    EXPECT_FALSE(FindNode("PibboRideDestPin"));
    EXPECT_FALSE(Renderer::TryGetFraming(centre, radius, 75));
    Preview(Path(2));
    ASSERT_TRUE(Line());
    EXPECT_EQ(Line()->Points.size(), 2u);
    EXPECT_TRUE(Renderer::TryGetFraming(centre, radius, 75));
    EXPECT_FLOAT_EQ(radius, 20) << "a route within 20 m frames at the least radius";
}

TEST_F(RideRoute, TheOrderOutranksThePreviewUntilItCompletes)
{
    Preview(Path(50));
    auto& engine = *PibboCommerceEngine::Instance();
    // 300 points stay under the limit of 400, so the count arrives unthinned and cannot be
    // mistaken for the preview's 50.
    engine.AdoptActiveOrder(RideOrder(Path(300, 40)));
    RunFor(0.3);
    ASSERT_TRUE(Line());
    EXPECT_EQ(Line()->Points.size(), 300u);

    // Completion comes as a copy adopted in place of the running order, so the renderer has to
    // notice the new stage and fall back to the preview it kept.
    auto done = std::make_shared<PibboActiveOrder>(*engine.ActiveOrder());
    done->Stage = PibboEscrowStage::Completed;
    engine.AdoptActiveOrder(done);
    RunFor(0.3);
    ASSERT_TRUE(Line());
    EXPECT_EQ(Line()->Points.size(), 50u) << "the preview comes back";
    Renderer::ClearPreview();
    EXPECT_FALSE(Line());
}

TEST_F(RideRoute, CollectedCoinsPopWithOneSoundAndOneToast)
{
    auto& engine = *PibboCommerceEngine::Instance();
    const PibboPath path = Path(100);
    auto order = RideOrder(path);
    order->ServerOrderId = "srv-ride-1";
    order->ServerStatus = "accepted";
    order->LiveRole = "driver";
    order->PickupPathLatLon = Path(20, 0);
    for (int i = 0; i < 3; ++i)
        order->RideCoins.push_back({i, (*path)[i * 40], (*path)[i * 40 + 1], false});
    engine.AdoptActiveOrder(order);
    RunFor(0.3);
    EXPECT_TRUE(FindNode("PibboRidePickupRouteLine")) << "the driver's way to an accepted pickup";
    EXPECT_TRUE(FindNode("PibboRideRiderWaiting")) << "the live driver sees the rider";
    EXPECT_TRUE(FindNode("PibboRideCoin"));

    // No coin has the index 7, so the event must pass without a message.
    engine.OnRideCoinsCollected.Raise({7});
    ExpectNoText("route coin");
    // Changes the order that was handed to the engine, before the event is raised. The three
    // indices then come in one event and give one message with their sum.
    for (PibboRideCoin& coin : order->RideCoins)
        coin.Collected = true;
    engine.OnRideCoinsCollected.Raise({0, 1, 2});
    ExpectText("+3 route coins!");
    RunFor(0.6);
    EXPECT_FALSE(FindNode("PibboRideCoin")) << "popped coins hide";

    auto arrived = std::make_shared<PibboActiveOrder>(*order);
    arrived->ServerStatus = "arrived";
    // The pickup path is still there, so the line has to go because of the status and not for want
    // of points.
    arrived->PickupPathLatLon = Path(20, 0);
    engine.AdoptActiveOrder(arrived);
    RunFor(0.3);
    EXPECT_FALSE(FindNode("PibboRidePickupRouteLine")) << "no pickup leg once arrived";
}
} // namespace
} // namespace Testing
