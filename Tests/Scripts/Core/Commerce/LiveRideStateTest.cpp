/*
 * Feeds ride and offer records straight into the commerce engine, with no booking or polling, and
 * checks the order that results. ApplyLiveRide compares a record's id with the active order and
 * then creates, updates, finishes or drops it; smaller calls bring collected coins, driver
 * positions and offers. Much depends on what was applied before, so the order of calls within a
 * test matters. Events are recorded to show that repeated data does not raise them again.
 */
#include "Engine/Core/Time.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Core/PibboLocale.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using testing::ElementsAre;
using ZuviQuest::Network::RideCoinDto;
using ZuviQuest::Network::RideOfferDto;
using ZuviQuest::Network::RideOrderDto;

class LiveRideState : public Journey
{
protected:
    void SetUp() override
    {
        Journey::SetUp();
        PibboLocale::SetLanguage(PibboLanguage::English);
    }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    // A plain motor ride that tests alter as needed. Two values sit on an edge on purpose: 61 s
    // has to become 2 minutes, and the empty destination label has to be replaced by a default
    // text.
    static RideOrderDto Ride(std::string status, std::string role = "rider")
    {
        RideOrderDto ride;
        ride.Id = "abcdef123456";
        ride.Role = std::move(role);
        ride.Status = std::move(status);
        ride.Vehicle = "motor";
        ride.Pickup = {.Lat = 1.10, .Lon = 104.00, .Label = "Harbour"};
        ride.Dest = {.Lat = 1.20, .Lon = 104.10, .Label = ""};
        ride.DistanceM = 4'200;
        ride.DurationS = 61;
        ride.Pin = "4821";
        ride.TotalKvnVelts = 123'456'789;
        return ride;
    }

    // Makes a demonstration order through the engine's own escrow path, with no server ride behind
    // it. The stage is then written directly, which saves walking through the stages before it.
    static void PlaceDemoRide(PibboEscrowStage stage)
    {
        const auto quote =
            PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KVN);
        Engine().LockEscrowOrder(quote, "A", "B", "Ride", "", "", "", JastipServiceKind::SendPackage, "", false);
        Engine().FixtureOrder()->Stage = stage;
    }

    // Handler and test share the list, so a handler that runs after the test's own pointer is gone
    // still writes to live memory. An event without arguments adds an empty tuple, so the size
    // tells how often it was raised.
    template <class... Args>
    std::shared_ptr<std::vector<std::tuple<Args...>>> Record(Event<Args...>& event)
    {
        auto seen = std::make_shared<std::vector<std::tuple<Args...>>>();
        event.Subscribe(this, [seen](const Args&... args) { seen->emplace_back(args...); });
        return seen;
    }
};
} // namespace

TEST_F(LiveRideState, ACancelledRideLeavesASummaryAndAnotherOrderAlone)
{
    const auto changes = Record(Engine().OnOrderStateChanged);
    // There is no order on the device yet: the summary is written and the change announced once,
    // but no order is created.
    Engine().ApplyLiveRide(Ride("cancelled"));
    EXPECT_EQ(Engine().LastCancelSummary(), "PR-ABCDEF: cancelled, no fee");
    EXPECT_EQ(changes->size(), 1u);
    EXPECT_FALSE(Engine().ActiveOrder());

    RideOrderDto withFee = Ride("cancelled");
    withFee.FeeDueKusdUnits = 300'000;
    // Both amounts describe one fee: at 0.00057 KUSD per KVN, 0.3 KUSD are about 526.31579 KVN,
    // which is 52'631'579'000 velts at 10^8 to the KVN.
    withFee.FeeDueKvnVelts = 52'631'579'000;
    Engine().ApplyLiveRide(withFee);
    EXPECT_EQ(Engine().LastCancelSummary(),
              "PR-ABCDEF: cancelled • fee " + PibboCommerceEngine::FormatKvnWithKusd(52'631'579'000, 300'000));
    Engine().ApplyLiveRide(Ride("cancelled_no_driver"));
    EXPECT_EQ(Engine().LastCancelSummary(), "PR-ABCDEF: no driver found, free");

    Engine().ApplyLiveRide(Ride("searching"));
    ASSERT_TRUE(Engine().ActiveOrder());
    RideOrderDto elsewhere = Ride("cancelled");
    // The id differs from the active order's, so this cancellation must not touch it.
    elsewhere.Id = "zzz999";
    Engine().ApplyLiveRide(elsewhere);
    EXPECT_EQ(Engine().ActiveOrder()->ServerOrderId, "abcdef123456");
    Engine().ApplyLiveRide(Ride("cancelled"));
    EXPECT_FALSE(Engine().ActiveOrder());
    // The saved copy has to go together with the order in memory.
    EXPECT_FALSE(Prefs::HasKey(PibboCommerceEngine::PrefActiveOrderKey));
}

TEST_F(LiveRideState, APollDoesNotDisplaceADemonstrationButTheUsersOwnBookingDoes)
{
    PlaceDemoRide(PibboEscrowStage::DriverBondedAccepted);
    const std::string demoId = Engine().ActiveOrder()->OrderId;
    Engine().ApplyLiveRide(Ride("searching"));
    EXPECT_EQ(Engine().ActiveOrder()->OrderId, demoId);

    // The second argument marks the user's own booking, which may replace a demonstration still
    // under way. Without it, as in the call above, the record is ignored.
    Engine().ApplyLiveRide(Ride("searching"), true);
    EXPECT_EQ(Engine().ActiveOrder()->ServerOrderId, "abcdef123456");

    // Puts a finished demonstration in place of the live order. Being finished, it gives way even
    // to a record that is not the user's own booking.
    PlaceDemoRide(PibboEscrowStage::Completed);
    Engine().ApplyLiveRide(Ride("accepted"));
    EXPECT_EQ(Engine().ActiveOrder()->ServerOrderId, "abcdef123456");
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::DriverBondedAccepted);
    EXPECT_EQ(Engine().ActiveOrder()->EscrowRef, "SERVER");
}

TEST_F(LiveRideState, WritesTheServersRideOntoTheOrderForEachSide)
{
    const auto geometry = Record(Engine().OnRideGeometryChanged);
    RideOrderDto ride = Ride("searching");
    ride.Polyline6 = "_mcbA__tjeE";
    Engine().ApplyLiveRide(ride);
    // This reference stays good across the second ApplyLiveRide, because a record with the same id
    // is written onto the existing order. The later checks rely on that.
    const PibboActiveOrder& order = *Engine().ActiveOrder();
    EXPECT_EQ(order.OrderId, "PR-ABCDEF");
    EXPECT_EQ(order.ItemSummary, "Motor Ride to Destination");
    EXPECT_EQ(order.HelperName, "Searching driver...");
    EXPECT_EQ(order.EtaMinutes, 2);
    EXPECT_FLOAT_EQ(order.RoadDistanceKm, 4.2f);
    EXPECT_EQ(order.PickupOrHandoverPin, "4821");
    EXPECT_EQ(order.PaymentMode, "demo");
    EXPECT_EQ(order.Stage, PibboEscrowStage::EscrowLocked);
    // One point is no route: the straight line stands in.
    ASSERT_TRUE(order.RoutePathLatLon);
    EXPECT_THAT(*order.RoutePathLatLon, ElementsAre(1.10, 104.00, 1.20, 104.10));
    EXPECT_EQ(geometry->size(), 1u);
    EXPECT_THAT(order.AuditTrail.back(), testing::EndsWith("[SERVER] searching"));

    // The same ride seen from the other side. The record still carries the PIN 4821, yet the order
    // must show dashes; 30 s round up to 1 minute.
    RideOrderDto driver = Ride("accepted", "driver");
    driver.DurationS = 30;
    driver.Vehicle = "car";
    Engine().ApplyLiveRide(driver);
    EXPECT_EQ(order.PickupOrHandoverPin, "----");
    EXPECT_EQ(order.HelperName, "You (driver)");
    EXPECT_TRUE(order.IsIncomingDriverJob);
    EXPECT_EQ(order.EtaMinutes, 1);
    EXPECT_EQ(order.ItemSummary, "Mobil Ride to Destination");
    EXPECT_EQ(Engine().ActiveSimRole(), CommerceSimRole::DriverOrCourier);
    // Still one: the route has not changed, so nothing new is announced.
    EXPECT_EQ(geometry->size(), 1u);
}

TEST_F(LiveRideState, ACompletedTripCountsOnceAndADisputeIsWrittenOnce)
{
    // A finished ride that the device was not following is not taken up.
    Engine().ApplyLiveRide(Ride("completed"));
    EXPECT_FALSE(Engine().ActiveOrder());

    const int before = Engine().CompletedOrdersCount();
    Engine().ApplyLiveRide(Ride("in_trip"));
    Engine().ApplyLiveRide(Ride("completed"));
    // The server may report the same finished ride again. The step from "in_trip" to "completed"
    // is what counts, so the repeat adds nothing.
    Engine().ApplyLiveRide(Ride("completed"));
    EXPECT_EQ(Engine().CompletedOrdersCount(), before + 1);
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::Completed);

    // The next ride uses the same id, so the finished order has to be cleared first.
    Engine().ClearActiveOrder();
    Engine().ApplyLiveRide(Ride("in_trip"));
    RideOrderDto stopped = Ride("disputed");
    stopped.CancelBy = "driver";
    stopped.NeedsReview = true;
    Engine().ApplyLiveRide(stopped);
    const PibboActiveOrder& order = *Engine().ActiveOrder();
    EXPECT_EQ(order.Stage, PibboEscrowStage::DisputeFrozen);
    EXPECT_EQ(order.DisputeReason, "Driver stopped the trip (SOS)");
    EXPECT_EQ(order.DisputeTier, DisputeMediationTier::Tier0_AutoRuleEngine);
    EXPECT_THAT(order.AuditTrail.back(), testing::EndsWith("[SERVER] disputed (review)"));
    // The reason is set on entering the dispute; a later record naming the other side does not
    // overwrite it.
    stopped.CancelBy = "rider";
    Engine().ApplyLiveRide(stopped);
    EXPECT_EQ(order.DisputeReason, "Driver stopped the trip (SOS)");
}

TEST_F(LiveRideState, CoinsRaiseOnlyWhenTheyBecomeCollected)
{
    const auto collected = Record(Engine().OnRideCoinsCollected);
    RideOrderDto ride = Ride("in_trip");
    ride.Coins =
        std::vector<RideCoinDto>{{0, 1.1, 104, true}, {1, 1.2, 104, false}, {2, 1.3, 104, false}, {3, 1.4, 104, false}};
    // Coin 0 is already collected when the ride is first seen. That is the starting point and not
    // news, so no event is raised.
    Engine().ApplyLiveRide(ride);
    EXPECT_TRUE(collected->empty());

    (*ride.Coins)[1].Collected = true;
    Engine().ApplyLiveRide(ride);
    ASSERT_EQ(collected->size(), 1u);
    EXPECT_THAT(std::get<0>(collected->back()), ElementsAre(1));

    // Coin 1 is already collected and there is no coin 5, so 2 alone is announced.
    Engine().ApplyLiveCoinsCollected("abcdef123456", std::vector<int>{1, 1, 2, 5});
    EXPECT_THAT(std::get<0>(collected->back()), ElementsAre(2));
    Engine().ApplyLiveCoinsCollected("other", std::vector<int>{3});
    Engine().ApplyLiveCoinsCollected("abcdef123456", std::nullopt);
    EXPECT_EQ(collected->size(), 2u);
    // Coins 0, 1 and 2. Coin 3 was named just for another ride, which left this one unchanged.
    EXPECT_EQ(PibboCommerceEngine::CollectedCoins(Engine().ActiveOrder().get()), 3);
}

TEST_F(LiveRideState, OnlyTheRiderFollowsTheDriversPosition)
{
    Engine().ApplyLiveRide(Ride("accepted"));
    Engine().ApplyLiveDriverLocation("other", 1.5, 104.5);
    EXPECT_FALSE(Engine().ActiveOrder()->HasLiveDriver);
    Engine().ApplyLiveDriverLocation("abcdef123456", 1.5, 104.5);
    EXPECT_TRUE(Engine().ActiveOrder()->HasLiveDriver);
    EXPECT_DOUBLE_EQ(Engine().ActiveOrder()->LiveDriverLat, 1.5);

    // Now the user is the driver of the same ride: the new position is ignored and the old 1.5
    // stays.
    Engine().ApplyLiveRide(Ride("accepted", "driver"));
    Engine().ApplyLiveDriverLocation("abcdef123456", 2.5, 105.5);
    EXPECT_DOUBLE_EQ(Engine().ActiveOrder()->LiveDriverLat, 1.5);
}

TEST_F(LiveRideState, AServerOfferLivesAtMostTwentySecondsAndGoesWithTheServer)
{
    const auto offers = Record(Engine().OnIncomingOfferChanged);
    RideOfferDto offer{.Id = "offer-1", .OrderId = "ride-1", .Vehicle = "car", .DistanceM = 3'000, .PickupEtaS = 61};
    // Thirty seconds ahead, so that the limit of twenty has to cut it short.
    offer.ExpiresAt = DateTime::FromUnixMilliseconds(Time::UnixMillis() + 30'000);
    Engine().ApplyLiveOffer(offer);
    EXPECT_FALSE(Engine().PendingIncomingOffer()) << "driver mode is off";

    Engine().SetDriverModeOn(true);
    Engine().ApplyLiveOffer(offer);
    ASSERT_TRUE(Engine().PendingIncomingOffer());
    const auto& pending = *Engine().PendingIncomingOffer();
    EXPECT_EQ(pending.ServerOfferId, "offer-1");
    EXPECT_EQ(pending.EtaMinutes, 2);
    EXPECT_EQ(pending.PickupLabel, "Pickup point");
    EXPECT_EQ(pending.ItemSummary, "Mobil Ride to Destination");
    // The server gives a wall-clock time and the offer keeps a time on the app's running clock;
    // the tolerance covers what passes between the two readings.
    EXPECT_NEAR(pending.ExpiresAtRealtime, Time::Real() + 20, 0.01);
    Engine().ApplyLiveOffer(offer);
    // One event for three calls: the first was refused with driver mode off, and the third brought
    // the offer already shown.
    EXPECT_EQ(offers->size(), 1u);

    Engine().ApplyLiveOffer(std::nullopt);
    EXPECT_FALSE(Engine().PendingIncomingOffer());

    // A new id, so that the half second left is what keeps this offer from being shown.
    offer.Id = "offer-2";
    offer.ExpiresAt = DateTime::FromUnixMilliseconds(Time::UnixMillis() + 500);
    Engine().ApplyLiveOffer(offer);
    EXPECT_FALSE(Engine().PendingIncomingOffer());

    // A demonstration offer outlives the server's silence.
    ASSERT_TRUE(Engine().TriggerDemoIncomingOffer(false));
    Engine().ApplyLiveOffer(std::nullopt);
    EXPECT_TRUE(Engine().PendingIncomingOffer());
}
} // namespace Testing
