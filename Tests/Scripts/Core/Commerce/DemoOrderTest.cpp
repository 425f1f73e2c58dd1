/*
 * Drives the engine's demonstration orders from lock to settlement, dispute or PIN lock, then
 * checks the parcel codes and the timeline that describe an order. The engine is a singleton
 * holding one active order, and locking again or accepting an offer replaces it. Steps have to
 * come in order: lock, accept with a bond, prove the receipt or pickup, then hand over with the
 * PIN. Tests read the engine's messages as well as its state, and change the active order directly
 * where a step cannot set up the case.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using enum PibboEscrowStage;

// The helpers work on the current active order, so Order() must be called again after a new lock;
// a reference kept from before would still mean the earlier order.
class DemoOrders : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    // Gives the active order in changeable form and dereferences it unchecked, so an order must
    // have been locked or accepted first.
    static PibboActiveOrder& Order() { return *Engine().FixtureOrder(); }
    // The order as last written to the preferences, which can lag behind the one in memory.
    static std::string Stored() { return Prefs::GetString(PibboCommerceEngine::PrefActiveOrderKey); }

    // Locks a mall purchase with a 10 percent buffer, so an estimate of 8'000'000 gives a ceiling
    // of 8'800'000.
    static void BuyAtMall(std::int64_t estimate)
    {
        const auto quote = PibboCommerceEngine::CalculateJastipQuote(
            nullptr, JastipStoreMode::NonPartnerMall, estimate, 10, JastipDimensionClass::Small_S,
            PibboVehicleType::Motor, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KUSD);
        Engine().LockEscrowOrder(quote, "Mall", "Home", "Snacks", "", "", "", JastipServiceKind::BuyForMe, "", false);
    }

    // A parcel is priced as a partner shop purchase of 6 KUSD, which is why its settlement message
    // names a merchant share of 6.00 KUSD.
    static void SendParcel()
    {
        const auto quote = PibboCommerceEngine::CalculateJastipQuote(
            nullptr, JastipStoreMode::PartnerPibboShop, 6'000'000, 10, JastipDimensionClass::Small_S,
            PibboVehicleType::Motor, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KUSD);
        Engine().LockEscrowOrder(quote, "Sender St", "Receiver Rd", "Books", "", "", "", JastipServiceKind::SendPackage,
                                 "Books", false);
    }

    /// Any PIN but the right one.
    static std::string WrongPin(const std::string& right) { return right == "1000" ? "1001" : "1000"; }
};
} // namespace

// Follows one order through refusals and successes. Each refusal must leave the stage as it was,
// or the later steps would no longer be accepted.
TEST_F(DemoOrders, AMallPurchaseRefusesAReceiptAboveTheCeilingAndRefundsTheRest)
{
    BuyAtMall(8'000'000);
    EXPECT_TRUE(Order().OrderId.starts_with("PJ-"));
    EXPECT_EQ(Order().ItemCeilingKusdUnits, 8'800'000);
    // A mall order starts without a verified receipt, unlike a partner order, which gets one when
    // it is locked.
    EXPECT_FALSE(Order().ReceiptVerified);
    Engine().DriverOrCourierAcceptAndStakeBond();
    ASSERT_EQ(Order().Stage, DriverBondedAccepted);

    std::string message;
    EXPECT_FALSE(Engine().SubmitLiveReceiptProofKusd(9'000'000, "GPS 1.12618, 104.04638", message));
    EXPECT_EQ(message, "REJECTED! Receipt (9.00 KUSD) exceeds locked Price Ceiling (8.80 KUSD).");
    EXPECT_EQ(Order().Stage, DriverBondedAccepted);
    // Kept in memory, written with the next step.
    EXPECT_TRUE(
        Order().AuditTrail.back().ends_with("[AUTO-GUARD] Rejected overpriced receipt 9.00 KUSD > ceiling 8.80 KUSD."));
    // The rejection is in the audit trail in memory but not yet in storage; the accepted receipt
    // further down writes both entries.
    EXPECT_EQ(Stored().find("AUTO-GUARD"), std::string::npos);
    EXPECT_FALSE(Engine().SubmitLiveReceiptProofKusd(0, "", message));
    EXPECT_EQ(message, "Invalid receipt amount.");

    // 8.80 locked less 8.30 paid leaves 0.50 KUSD for the buyer. Acceptance also moves the order
    // straight to the PIN step.
    EXPECT_TRUE(Engine().SubmitLiveReceiptProofKusd(8'300'000, "GPS 1.12618, 104.04638", message));
    EXPECT_EQ(message, "Receipt verified! 0.50 KUSD will auto-refund to Buyer.");
    EXPECT_EQ(Order().Stage, PinHandshakeReady);
    EXPECT_EQ(Order().AutoRefundKusdUnits, 500'000);
    // The dots stand for the time of day, which differs from run to run.
    EXPECT_THAT(Order().ReceiptProofStamp, testing::MatchesRegex("LIVE CAM • ..:..:.. • GPS 1.12618, 104.04638"));
    EXPECT_NE(Stored().find("AUTO-GUARD"), std::string::npos);

    // A wrong PIN costs nothing outside parcels; spaces around the right one do not matter.
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease(WrongPin(Order().PickupOrHandoverPin), message));
    EXPECT_EQ(message, "4-digit PIN mismatch! Verify in person before releasing Escrow.");
    // An empty entry is refused like a wrong one, and neither changes the stage.
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease("", message));
    EXPECT_TRUE(Engine().ConfirmPinHandshakeAndRelease(" " + Order().PickupOrHandoverPin + " ", message));
    EXPECT_EQ(message, "Demo Escrow Released + Auto-Refund 0.50 KUSD to Buyer!");
    EXPECT_EQ(Order().Stage, Completed);
    EXPECT_EQ(Order().RatingGiven, 5);
    EXPECT_EQ(Engine().CompletedOrdersCount(), 1);

    // A second hand-over of the same order is refused and not counted again.
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(Engine().CompletedOrdersCount(), 1);
    // Completed is final: the arrival step must not take a settled order back to the PIN stage.
    Engine().AdvanceArriveAndReadyForPin();
    EXPECT_EQ(Order().Stage, Completed);
}

// The ceiling itself is allowed, so 8'800'000 against 8'800'000 passes. Nothing is left to refund,
// and both messages then differ from those of a cheaper receipt.
TEST_F(DemoOrders, AReceiptAtTheCeilingIsCleanAndAPartnerOrderSettlesBothSides)
{
    BuyAtMall(8'000'000);
    Engine().DriverOrCourierAcceptAndStakeBond();
    std::string message;
    EXPECT_TRUE(Engine().SubmitLiveReceiptProofKusd(8'800'000, "", message));
    EXPECT_EQ(message, "Live receipt verified cleanly!");
    EXPECT_TRUE(Engine().ConfirmPinHandshakeAndRelease(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(message, "PIN Handshake OK! Demo Escrow released to BerryCourier (Verified • 4.9*).");

    const auto quote = PibboCommerceEngine::CalculateJastipQuote(
        nullptr, JastipStoreMode::PartnerPibboShop, 3'500'000, 10, JastipDimensionClass::Small_S,
        PibboVehicleType::Motor, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KVN);
    // Locking replaces the completed order, while the count of completed orders belongs to the
    // engine and runs on to 2.
    Engine().LockEscrowOrder(quote, "PibboShop", "Home", "Matcha", "", "", "", JastipServiceKind::BuyForMe, "", false);
    // The partner's own invoice serves as the receipt: it is set at lock time with the full
    // estimate, so no receipt step is needed before pickup.
    EXPECT_EQ(Order().ReceiptProofStamp, "Partner POS Digital Invoice");
    EXPECT_EQ(Order().ActualReceiptKusdUnits, 3'500'000);
    Engine().DriverOrCourierAcceptAndStakeBond();
    // These two calls take the partner order from bonded to the PIN stage, the way a receipt does
    // for a mall order.
    Engine().CourierScanMerchantQrOrVerifyPickup();
    EXPECT_TRUE(Order().AuditTrail.back().ends_with(" verified! Bag sealed & en route to Buyer."));
    Engine().AdvanceArriveAndReadyForPin();
    EXPECT_TRUE(Engine().ConfirmPinHandshakeAndRelease(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(message, "Demo Escrow Settled! Merchant +3.50 KUSD, Courier +1.61 KUSD");
    EXPECT_EQ(Engine().CompletedOrdersCount(), 2);
}

// A server id makes an order live, and its progress then belongs to the server. The demonstration
// steps must refuse it even where stage and input would otherwise fit.
TEST_F(DemoOrders, ALiveOrderTakesNoDemonstrationStep)
{
    BuyAtMall(8'000'000);
    Order().ServerOrderId = "9f3a-77bc-01d2";
    Order().Stage = DriverBondedAccepted;
    // The stored PIN and the typed one are equal here, so the refusal can only come from the order
    // being live.
    Order().PickupOrHandoverPin = "----";

    std::string message;
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease("----", message));
    EXPECT_FALSE(message.empty());
    // 1 KUSD is far below the 8.80 ceiling, so the amount is not the reason for this refusal.
    EXPECT_FALSE(Engine().SubmitLiveReceiptProofKusd(1'000'000, "", message));
    Engine().CourierScanMerchantQrOrVerifyPickup();
    Engine().AdvanceArriveAndReadyForPin();
    EXPECT_EQ(Order().Stage, DriverBondedAccepted);
    EXPECT_FALSE(Order().ReceiptVerified);
    EXPECT_EQ(Engine().CompletedOrdersCount(), 0);
}

TEST_F(DemoOrders, ADisputeEscalatesThroughThreeTiersToAVerdict)
{
    BuyAtMall(8'000'000);
    // An odd bond shows the rounding: half of 1'000'000'001 is 500'000'000.5, and 500'000'000 is
    // slashed, the 5.00 KVN named in the verdict.
    Order().HelperBondLockedVelts = 1'000'000'001;
    // An empty reason is replaced by a general one, so a frozen order has a text to show.
    Engine().FreezeEscrowDispute("");
    EXPECT_EQ(Order().Stage, DisputeFrozen);
    EXPECT_EQ(Order().DisputeReason, "Delivery / Item Mismatch or SOS Alert");
    std::string message;
    // The correct PIN is used, which proves that the freeze is what stops the release.
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(message, "Escrow is frozen under Global Dispute Mediation.");

    Engine().EscalateDisputeNextTier();
    EXPECT_EQ(Order().DisputeTier, DisputeMediationTier::Tier1_RegionalStakedJury);
    // The first call reached the regional jury. Two more go through the next tier to the verdict,
    // which also closes the order.
    Engine().EscalateDisputeNextTier();
    Engine().EscalateDisputeNextTier();
    EXPECT_EQ(Order().Stage, Completed);
    EXPECT_EQ(Order().DisputeTier, DisputeMediationTier::ResolvedBuyerRefunded);
    EXPECT_EQ(Order().HelperBondSlashedVelts, 500'000'000);
    EXPECT_TRUE(Order().DisputeVerdictSummary.starts_with("RESOLVED: Buyer refunded 100% (10.91 KUSD) + 5.00 KVN"));
    // A refunded order ends in Completed too but does not count as a completed job, and it cannot
    // be frozen again.
    EXPECT_EQ(Engine().CompletedOrdersCount(), 0);
    Engine().FreezeEscrowDispute("late");
    EXPECT_EQ(Order().Stage, Completed);
}

// At each end of the trip the photo comes before the PIN. Wrong PINs are counted, and the fifth at
// one end freezes the order.
TEST_F(DemoOrders, AParcelNeedsPhotosAndPinsAndLocksAfterFiveWrongOnes)
{
    SendParcel();
    EXPECT_THAT(Order().OrderId, testing::MatchesRegex("PS-[0-9]{5}"));
    EXPECT_EQ(PibboParcelFlow::DisplayCode(&Order()), Order().OrderId);
    ASSERT_EQ(Order().DropoffPin.size(), 4u);
    // The two PINs must differ, or the sender's PIN would also release the payment at the
    // receiver's door.
    EXPECT_NE(Order().DropoffPin, Order().PickupOrHandoverPin);
    Engine().DriverOrCourierAcceptAndStakeBond();

    std::string message;
    // The PIN is right, yet the missing photo is reported; the PIN is not reached.
    EXPECT_FALSE(Engine().ConfirmParcelPickup(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(message, "Take the pickup photo first.");
    EXPECT_FALSE(Engine().RecordParcelProof(false, "drop.jpg", message));
    EXPECT_EQ(message, "This photo is not needed at this step.");
    EXPECT_TRUE(Engine().RecordParcelProof(true, "first.jpg", message));
    // A second photo before the PIN is confirmed replaces the first.
    EXPECT_TRUE(Engine().RecordParcelProof(true, "second.jpg", message));
    EXPECT_EQ(message, "Photo saved. Now ask the sender for the pickup PIN.");
    EXPECT_EQ(Order().PickupPhotoPath, "second.jpg");

    const std::string wrong = WrongPin(Order().PickupOrHandoverPin);
    EXPECT_FALSE(Engine().ConfirmParcelPickup(wrong, message));
    EXPECT_EQ(message, "Sender PIN does not match. 4 tries left.");
    // One wrong entry above and three here make four, so one try is left, and the right PIN still
    // works.
    for (int i = 0; i < 3; ++i)
        Engine().ConfirmParcelPickup(wrong, message);
    EXPECT_EQ(message, "Sender PIN does not match. 1 try left before the order is locked.");
    EXPECT_TRUE(Engine().ConfirmParcelPickup(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(message, "Parcel picked up! Share the tracking code with the receiver.");
    EXPECT_EQ(Order().Stage, PickupOrMerchantVerified);

    Engine().AdvanceArriveAndReadyForPin();
    EXPECT_GT(Order().DropoffArrivedUnix, 0);
    // Again the right PIN before the photo, this time at the door; it is refused without using up
    // a try.
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease(Order().DropoffPin, message));
    EXPECT_EQ(message, "Take the drop-off photo first.");
    Engine().RecordParcelProof(false, "drop.jpg", message);
    // The sender's PIN counts as wrong here. Four tries are left despite four wrong entries at
    // pickup, so the two ends are counted separately.
    EXPECT_FALSE(Engine().ConfirmPinHandshakeAndRelease(Order().PickupOrHandoverPin, message));
    EXPECT_EQ(message, "Receiver PIN does not match. 4 tries left.");
    EXPECT_TRUE(Engine().ConfirmPinHandshakeAndRelease(Order().DropoffPin, message));
    EXPECT_TRUE(message.starts_with("Demo Escrow Settled! Merchant +6.00 KUSD"));
    EXPECT_GT(Order().DeliveredUnix, 0);

    // A fresh parcel starts with its own count, so five wrong entries are needed again. The fifth
    // returns false like the others but also freezes the order.
    SendParcel();
    Engine().DriverOrCourierAcceptAndStakeBond();
    Engine().RecordParcelProof(true, "p.jpg", message);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Engine().ConfirmParcelPickup(WrongPin(Order().PickupOrHandoverPin), message));
    EXPECT_EQ(message, "Wrong PIN 5 times: the order is locked for review.");
    EXPECT_EQ(Order().Stage, DisputeFrozen);
    EXPECT_EQ(Order().DisputeReason, "Pickup PIN wrong 5 times");
}

TEST_F(DemoOrders, ATrackingCodeFindsTheParcelUntilTwoHoursAfterDelivery)
{
    // Without an active order there is nothing to track, so no code is made.
    EXPECT_FALSE(Engine().EnsureParcelTrackCode(false));
    SendParcel();
    const std::string code = *Engine().EnsureParcelTrackCode(false);
    ASSERT_EQ(code.size(), 8u);
    // Asking again with false keeps the code, so one already shared with the receiver goes on
    // working.
    EXPECT_EQ(*Engine().EnsureParcelTrackCode(false), code);
    const std::int64_t now = PibboCommerceEngine::NowUnix();

    // Writes the code as a person might type it: lower case, with the hyphen and with spaces
    // around it.
    std::string typed = PibboParcelFlow::FormatTrackCode(code);
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::shared_ptr<const PibboActiveOrder> match;
    EXPECT_TRUE(PibboParcelFlow::TryDemoLookup(" " + typed + " ", Engine().ActiveOrder(), now, match));
    EXPECT_EQ(match, Engine().ActiveOrder());

    Order().DeliveredUnix = now;
    // 7'200 seconds are two hours, and the last second still counts.
    EXPECT_TRUE(PibboParcelFlow::TrackCodeAlive(&Order(), now + 7'200));
    EXPECT_FALSE(PibboParcelFlow::TrackCodeAlive(&Order(), now + 7'201));
    Order().DeliveredUnix = 0;
    // With DeliveredUnix at zero the parcel counts as undelivered, and another limit applies:
    // 172'800 seconds, or 48 hours.
    EXPECT_FALSE(PibboParcelFlow::TrackCodeAlive(&Order(), now + 172'801));

    const std::string renewed = *Engine().EnsureParcelTrackCode(true);
    // Codes are made at random, so the new one could in principle equal the old; the second
    // condition keeps that case from failing the test.
    EXPECT_FALSE(PibboParcelFlow::TryDemoLookup(code, Engine().ActiveOrder(), now, match) && renewed != code);
    EXPECT_TRUE(PibboParcelFlow::TryDemoLookup(renewed, Engine().ActiveOrder(), now, match));
    EXPECT_TRUE(Order().AuditTrail.back().ends_with("[SENDER] New tracking code made; the old one stopped working."));
}

TEST_F(DemoOrders, AcceptingAParcelOfferMakesTheUserItsCourier)
{
    Engine().SetHelperModeOn(true);
    PibboCommerceEngine::OfferPtr offer;
    // The kind of offer varies between calls, so the loop asks until a parcel comes up, 40 times
    // at most. The null check comes first because no offer exists before the first call.
    for (int tries = 0; tries < 40 && (!offer || offer->JastipKind != JastipServiceKind::SendPackage); ++tries)
        offer = Engine().TriggerDemoIncomingOffer(true);
    ASSERT_EQ(offer->JastipKind, JastipServiceKind::SendPackage);
    EXPECT_TRUE(offer->OfferId.starts_with("OFF-J-"));
    EXPECT_EQ(offer->PickupLabel, "Mega Mall West Lobby");

    const auto order = Engine().AcceptIncomingOffer(offer);
    EXPECT_FALSE(Engine().PendingIncomingOffer());
    EXPECT_TRUE(order->OrderId.starts_with("PS-"));
    // The accepted job starts as already bonded, so the separate accept step is not needed, and
    // the user's role changes to courier.
    EXPECT_EQ(order->Stage, DriverBondedAccepted);
    EXPECT_TRUE(order->IsIncomingDriverJob);
    EXPECT_EQ(order->WalletAddress, "kv1demo...driver");
    EXPECT_FALSE(order->DropoffPin.empty());
    EXPECT_EQ(Engine().ActiveSimRole(), CommerceSimRole::DriverOrCourier);
    // A null offer gives a null order instead of a crash.
    EXPECT_FALSE(Engine().AcceptIncomingOffer(nullptr));
}

TEST_F(DemoOrders, TrackingCodesAreReadForgivingly)
{
    EXPECT_EQ(PibboParcelFlow::NormalizeTrackCode("abcd efgh"), PibboParcelFlow::NormalizeTrackCode("ABCD-EFGH"));
    // Letters easily confused with digits are read as those digits: o becomes 0, and i and l
    // become 1. Case, spaces and hyphens do not matter.
    EXPECT_EQ(PibboParcelFlow::NormalizeTrackCode("oil0-1234"), "01101234");
    // Refused are seven characters, a letter outside the code alphabet (U), blank text, nine
    // characters and a letter beyond ASCII.
    for (const char* bad : {"ABCD-EFG", "ABCD-EFGU", "", "   ", "ABCDEFGHJ", "ÄBCDEFGH"})
        EXPECT_FALSE(PibboParcelFlow::NormalizeTrackCode(bad)) << bad;
    EXPECT_EQ(PibboParcelFlow::FormatTrackCode("ABCDEFGH"), "ABCD-EFGH");
    // Only a text of full length gets a hyphen; a shorter one comes back unchanged.
    EXPECT_EQ(PibboParcelFlow::FormatTrackCode("ABC"), "ABC");
    EXPECT_TRUE(PibboParcelFlow::FixedTimeEquals("ABCD", "ABCD"));
    EXPECT_FALSE(PibboParcelFlow::FixedTimeEquals("ABCD", "ABCE"));
    EXPECT_FALSE(PibboParcelFlow::FixedTimeEquals("ABCD", "ABC"));
    // PINs are random, so the check is repeated. The excluded PIN must not come back, and a first
    // digit from 1 to 9 keeps four digits even if the PIN is handled as a number.
    for (int i = 0; i < 50; ++i)
    {
        const std::string pin = PibboParcelFlow::NewPin("1234");
        EXPECT_NE(pin, "1234");
        EXPECT_THAT(pin, testing::MatchesRegex("[1-9][0-9][0-9][0-9]"));
    }
}

TEST_F(DemoOrders, TheTimelineShowsEachStepOnce)
{
    PibboActiveOrder ride;
    ride.ServiceType = PibboServiceType::Ride;
    ride.Stage = PickupOrMerchantVerified;
    ride.CreatedUnix = 1'000;
    ride.AcceptedUnix = 1'100;
    ride.StartedUnix = 1'200;
    // A demonstration ride has no event for being on the way; the step is derived as 15 seconds
    // after the start, 1'200 + 15 = 1'215.
    EXPECT_EQ(PibboParcelFlow::StepOf(&ride, 1'214), PibboParcelFlow::StepPickedUp);
    EXPECT_EQ(PibboParcelFlow::StepOf(&ride, 1'215), PibboParcelFlow::StepOnTheWay);
    std::vector<std::string> lines;
    // Updates come newest first, and the derived step is listed with its computed time.
    for (const auto& update : PibboParcelFlow::Updates(&ride, 1'300))
        lines.push_back(std::to_string(update.AtUnix()) + " " + update.TextEn());
    EXPECT_THAT(lines, testing::ElementsAre("1215 On the way", "1200 Rider picked up", "1100 Driver accepted the ride",
                                            "1000 Ride booked"));

    // "arrived" is the driver at the pickup for a ride, but the helper at the door for a purchase.
    ride.ServerOrderId = "r1";
    ride.ServerStatus = "arrived";
    EXPECT_EQ(PibboParcelFlow::StepOf(&ride, 1'300), PibboParcelFlow::StepCourierComing);
    PibboActiveOrder purchase = ride;
    purchase.ServiceType = PibboServiceType::Jastip;
    purchase.JastipKind = JastipServiceKind::BuyForMe;
    purchase.Stage = PinHandshakeReady;
    // The server's status outranks the local stage: the purchase is at the PIN stage, yet
    // "arrived" still shows it as on the way.
    EXPECT_EQ(PibboParcelFlow::StepOf(&purchase, 1'300), PibboParcelFlow::StepOnTheWay);
    purchase.ServerOrderId = "9f3a-77bc-01d2";
    // The shown code is made from the last six characters of the server id without hyphens, in
    // capitals: 9f3a77bc01d2 gives BC01D2.
    EXPECT_EQ(PibboParcelFlow::DisplayCode(&purchase), "PJ-BC01D2");

    ride.ServerStatus = "completed";
    ride.DeliveredUnix = 2'000;
    // A finished order stays on the home page for two hours, 2'000 + 7'200 = 9'200 included. A
    // cancelled one disappears at once.
    EXPECT_TRUE(PibboParcelFlow::ShowOnHome(&ride, 9'200));
    EXPECT_FALSE(PibboParcelFlow::ShowOnHome(&ride, 9'201));
    ride.ServerStatus = "cancelled";
    EXPECT_FALSE(PibboParcelFlow::ShowOnHome(&ride, 2'000));
}
} // namespace Testing
