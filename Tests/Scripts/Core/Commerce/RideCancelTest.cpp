/*
 * Takes a demo ride through its stages by moving the clock forward, and checks what a cancellation
 * costs, who may ask for it and what becomes of the order. AcceptedRide builds the shared starting
 * point in the engine singleton: escrow first, then the geometry, then the driver's acceptance,
 * from which the later stages are timed. PreviewRideCancel is asked at several moments before
 * CancelActiveRide ends a ride; in both, the two flags after the actor stand for a no-show and an
 * SOS. A table test at the end covers the words a server uses for the stages.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using enum PibboRideCancelActor;

class DemoRideCancel : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    /// A motor ride whose driver has just accepted, 1.5 km and so 180 s from the pickup.
    static void AcceptedRide()
    {
        const auto quote =
            PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KVN);
        Engine().LockEscrowOrder(quote, "Square", "Mega Mall", "Motor Ride to Mega Mall", "", "kv1demo...rider", "",
                                 JastipServiceKind::BuyForMe, "", false);
        const auto& mall = PibboCommerceEngine::BatamDestinations()[0];
        Engine().SetRideGeometry(PibboRidePoint(1.126184, 104.046382, "Square", PibboRidePointSource::Gps),
                                 PibboRidePoint(mall.Lat, mall.Lon, mall.Name, PibboRidePointSource::Preset), nullptr);
        Engine().DriverOrCourierAcceptAndStakeBond();
    }

    // The stage depends on the clock, so two calls can differ although nothing has touched the
    // order in between.
    static PibboRideCancelStage Stage() { return Engine().GetRideCancelStage(Engine().ActiveOrder().get()); }
};
} // namespace

TEST_F(DemoRideCancel, TheRiderPaysMoreTheFurtherTheDriverHasCome)
{
    AcceptedRide();
    EXPECT_NEAR(Engine().DemoSecondsToPickup(Engine().ActiveOrder().get()), 180, 0.5);
    EXPECT_EQ(Stage(), PibboRideCancelStage::AcceptedGrace);
    EXPECT_EQ(Engine().PreviewRideCancel(Rider, false, false).FeeKusdUnits, 0);

    Skip(130);
    EXPECT_EQ(Stage(), PibboRideCancelStage::DriverEnRoute);
    double lat = 0;
    double lon = 0;
    ASSERT_TRUE(Engine().TryGetDriverPosition(lat, lon));
    // After 130 of the 180 s, 50 s of driving remain, which puts the driver 1.5 * 50 / 180 = 0.417
    // km from the pickup.
    EXPECT_NEAR(PibboCommerceEngine::HaversineKm(lat, lon, 1.126184, 104.046382), 1.5 * 50 / 180, 0.01);
    const auto enRoute = Engine().PreviewRideCancel(Rider, false, false);
    EXPECT_EQ(enRoute.FeeKusdUnits, 300'000);
    // The same fee in both currencies: the summary below prints these two values as 0.30 KUSD and
    // 526.32 KVN, so a KUSD has 10^6 units and a KVN 10^8 velts.
    EXPECT_EQ(enRoute.FeeKvnVelts, 52'631'578'947);

    // At 190 s the driver has been at the pickup for 10 s. A no-show wait of 300 s from arrival
    // leaves 290 s, which the message shows as 5 minutes and the next skip uses up exactly.
    Skip(60);
    EXPECT_EQ(Stage(), PibboRideCancelStage::DriverArrived);
    EXPECT_EQ(Engine().PreviewRideCancel(Rider, false, false).FeeKusdUnits, 600'000);
    const auto early = Engine().PreviewRideCancel(Driver, true, false);
    EXPECT_FALSE(early.Allowed);
    EXPECT_EQ(early.ReasonEn, "Wait 5 more min before reporting a no-show.");
    Skip(290);
    EXPECT_TRUE(Engine().PreviewRideCancel(Driver, true, false).Allowed);

    // Setting the acceptance to 130 s ago takes the ride from arrived back to en route, so the
    // cancellation must charge 300'000 again and not 600'000.
    Engine().FixtureOrder()->AcceptedUnix = PibboCommerceEngine::NowUnix() - 130;
    // Copied first, because the cancellation leaves no active order to read the id from.
    const std::string orderId = Engine().ActiveOrder()->OrderId;
    const auto outcome = Engine().CancelActiveRide(Rider, false, false);
    EXPECT_EQ(outcome.FeeKusdUnits, 300'000);
    EXPECT_FALSE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().LastCancelSummary(), orderId + ": cancelled • fee 526.32 KVN (~ 0.30 KUSD) (DEMO)");
}

TEST_F(DemoRideCancel, ADriverWhoGivesUpSendsTheRideBackToSearchingWithAStrike)
{
    const std::int64_t now = PibboCommerceEngine::NowUnix();
    // Strikes are stored as Unix times joined by commas. The word is ignored, and 90'000 s is past
    // the 86'400 s of a day, so one of the three entries counts.
    Prefs::SetString(PibboCommerceEngine::PrefDemoStrikesKey,
                     "junk," + std::to_string(now - 100) + "," + std::to_string(now - 90'000));
    EXPECT_EQ(Engine().DemoDriverStrikesLast24h(), 1);

    AcceptedRide();
    const auto outcome = Engine().CancelActiveRide(Driver, false, false);
    EXPECT_TRUE(outcome.Redispatch);
    ASSERT_TRUE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::EscrowLocked);
    EXPECT_EQ(Engine().ActiveOrder()->AcceptedUnix, 0);
    EXPECT_TRUE(Engine().ActiveOrder()->AuditTrail.back().ends_with(
        "[DISPATCH] Searching for another driver. Rider pays nothing."));
    EXPECT_EQ(Engine().DemoDriverStrikesLast24h(), 2);
    // Adding the new strike also drops the unreadable and the expired entry from the stored text.
    // The comparison relies on the clock still reading the second taken at the start of the test.
    EXPECT_EQ(Prefs::GetString(PibboCommerceEngine::PrefDemoStrikesKey),
              std::to_string(now - 100) + "," + std::to_string(now));
    // The order is searching again with its acceptance time at 0, so there is no driver left who
    // could cancel.
    EXPECT_EQ(Engine().PreviewRideCancel(Driver, false, false).ReasonEn, "No driver has accepted this order.");
}

TEST_F(DemoRideCancel, AnSosInATripGoesToDisputeAndAFinishedRideStays)
{
    AcceptedRide();
    Engine().CourierScanMerchantQrOrVerifyPickup();
    EXPECT_EQ(Stage(), PibboRideCancelStage::InTrip);
    const auto sos = Engine().CancelActiveRide(Rider, false, true);
    EXPECT_TRUE(sos.OpensDispute);
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::DisputeFrozen);
    EXPECT_EQ(Engine().ActiveOrder()->DisputeReason, "Rider SOS during trip");

    // Starts a fresh ride in place of the disputed one, then follows the steps to completion in
    // order: pickup, arrival, and the handover PIN, which is taken from the order itself.
    AcceptedRide();
    Engine().CourierScanMerchantQrOrVerifyPickup();
    Engine().AdvanceArriveAndReadyForPin();
    std::string message;
    ASSERT_TRUE(Engine().ConfirmPinHandshakeAndRelease(Engine().ActiveOrder()->PickupOrHandoverPin, message));
    for (auto actor : {Rider, Driver})
        EXPECT_FALSE(Engine().CancelActiveRide(actor, false, false).Allowed);
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::Completed);

    // A live ride is only previewed here; the server cancels it.
    Engine().FixtureOrder()->ServerOrderId = "ride-1";
    // The local stage is still Completed, which was refused just above, so the preview must be
    // following the server's stage. Arrival 400 s ago is beyond the 300 s wait, which lets the
    // driver report a no-show.
    Engine().FixtureOrder()->ServerStage = "driver_arrived";
    Engine().FixtureOrder()->ArrivedUnix = PibboCommerceEngine::NowUnix() - 400;
    const auto live = Engine().CancelActiveRide(Driver, true, false);
    EXPECT_TRUE(live.Allowed);
    EXPECT_EQ(live.FeeKusdUnits, 600'000);
    EXPECT_TRUE(Engine().ActiveOrder());
}
} // namespace Testing

namespace Testing
{
TEST(RideCancelStageFromServer, KnownStagesMapExactlyAndAnythingElseIsFinished)
{
    using ZuviQuest::Core::PibboCommerceEngine;
    using enum ZuviQuest::Core::PibboRideCancelStage;
    // Matching is case-sensitive, as "IN_TRIP" shows, and an unknown or empty word falls to
    // Finished.
    const std::pair<const char*, ZuviQuest::Core::PibboRideCancelStage> cases[] = {{"searching", Searching},
                                                                                   {"accepted_grace", AcceptedGrace},
                                                                                   {"driver_en_route", DriverEnRoute},
                                                                                   {"driver_arrived", DriverArrived},
                                                                                   {"in_trip", InTrip},
                                                                                   {"IN_TRIP", Finished},
                                                                                   {"completed", Finished},
                                                                                   {"", Finished}};
    for (const auto& [word, stage] : cases)
        EXPECT_EQ(PibboCommerceEngine::CancelStageFromServer(word), stage) << word;
}
} // namespace Testing
