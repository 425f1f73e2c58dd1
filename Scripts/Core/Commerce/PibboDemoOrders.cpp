// Demonstration orders: made from a local quote and moved through the escrow stages on button presses, one person
// playing every side. Nothing is charged. Also the dispute simulation, the simulated driver's way to the pickup
// and demonstration offers.

#include "Scripts/Core/Commerce/PibboDemoOrders.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Network/KorvaneWalletClient.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
// Works on the single active order that the engine holds. LockEscrowOrder fills it from a quote,
// the merchant, acceptance, pickup, receipt and arrival steps move its Stage, and
// ConfirmPinHandshakeAndRelease completes it. A dispute leaves that path: a freeze, then one tier
// per call until the order completes with a refund. Incoming offers are drawn at random, parked in
// the engine and, once accepted, priced and locked through the same LockEscrowOrder. A successful
// step changes the order first, then adds its audit line, and calls SaveAndAnnounce last so that
// the saved state holds both.
constexpr std::int64_t DemoJastipBondVelts = 250'000'000;
constexpr std::int64_t DemoRideBondVelts = 200'000'000;
constexpr int FullRating = 5;
constexpr double SecondsPerHour = 3600;

constexpr auto DemoBuyerWallet = "kv1sim...buyer01 (Demo)";
constexpr auto DemoDriverWallet = "kv1demo...driver";
constexpr auto DefaultDisputeReason = "Delivery / Item Mismatch or SOS Alert";
constexpr auto PartnerInvoiceStamp = "Partner POS Digital Invoice";

constexpr float MinPickupKm = 0.4f;
constexpr float MaxPickupKm = 1.8f;
constexpr float MinTripKm = 2.1f;
constexpr float MaxTripKm = 6.4f;
constexpr double OfferRideUnitsPerKm = 240'000;
constexpr std::int64_t OfferCarBaseUnits = 1'250'000;
constexpr std::int64_t OfferMotorBaseUnits = 650'000;
constexpr double OfferJastipUnitsPerKm = 260'000;
constexpr std::int64_t OfferJastipBaseUnits = 900'000;
constexpr double OfferMinutesPerKm = 2.8;
constexpr int OfferExtraMinutes = 3;
constexpr int MinOfferMinutes = 6;
constexpr int MaxOfferMinutes = 28;
constexpr double OfferPickupLatShiftDegrees = -0.004;
constexpr double OfferPickupLonShiftDegrees = -0.003;
// With the ceiling percentage below, a jastip offer is quoted at an item estimate of 6,000,000
// units and a ceiling ten percent above it, inside the 5 to 20 percent that a mall quote allows.
constexpr std::int64_t DemoOfferItemEstimateUnits = 6'000'000;
constexpr double DemoOfferCeilingPct = 10;

using enum PibboEscrowStage;

// Adds the local offset to the Unix time before formatting, so the text shows the device's wall
// clock: with an offset of 25,200 seconds, 05:00:00 UTC reads 12:00:00.
std::string LocalClock()
{
    return DateTime::FromUnixSeconds(Time::UnixSeconds() + Time::LocalOffset().count()).ToString("HH:mm:ss");
}

std::string DemoProviderName(const CommerceFareQuote& quote)
{
    if (quote.ServiceType == PibboServiceType::Jastip)
        return "BerryCourier (Verified • 4.9*)";
    return quote.Vehicle == PibboVehicleType::Mobil ? "KuroDriver (Car • 4.9*)" : "BiboRider (Motor • 4.9*)";
}

// Chooses the wording of the pickup audit line; it has no influence on stages or amounts.
bool IsPartnerPurchase(const PibboActiveOrder& order)
{
    return order.ServiceType == PibboServiceType::Jastip && order.StoreMode == JastipStoreMode::PartnerPibboShop;
}

// Shown by the receipt and PIN steps, which report through a message. Steps that get null from
// DemoOrder and have no message simply return.
std::string LiveRefusal()
{
    return T("Live orders are settled through the server, not here.",
             "Order live diselesaikan lewat server, bukan di sini.");
}
} // namespace

// Gives the active order only if it exists, is not live and is in none of the refused stages; on
// null the caller must change nothing. The list names forbidden stages, not required ones, so a
// caller refusing Completed and DisputeFrozen can run from any other stage, and an empty list
// refuses none. The pointer is borrowed from the engine's shared pointer, so don't keep it beyond
// the step.
PibboActiveOrder* PibboDemoOrders::DemoOrder(std::initializer_list<PibboEscrowStage> refused) const
{
    const PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = engine._activeOrder.get();
    // A live order moves only by the server's word; a demonstration step on it would settle it on this device alone.
    if (!order || PibboCommerceEngine::IsLive(order) || std::ranges::find(refused, order->Stage) != refused.end())
        return nullptr;
    return order;
}

// Copies the quote into a new order and makes it the active one, replacing any earlier order.
// Amounts are taken over as they are, so the quote must already be fully priced and converted. The
// returned pointer shares its object with the engine, so later steps show through it.
PibboCommerceEngine::OrderPtr PibboDemoOrders::LockEscrowOrder(
    const CommerceFareQuote& quote, std::string_view origin, std::string_view destination, std::string_view itemSummary,
    std::string_view merchantName, std::string_view walletAddress, std::string_view orderNote,
    JastipServiceKind jastipKind, std::string_view packageItemName, bool isIncomingDriverJob)
{
    PibboCommerceEngine& engine = Host();
    // The lower bounds fix the length of each number without padding: four digits for the PIN,
    // five for the order, six for the escrow and merchant codes.
    const int pin = Random::Int(1000, 9999);
    const int orderNumber = Random::Int(10000, 99999);
    const int escrowNumber = Random::Int(100000, 999999);
    const int merchantNumber = Random::Int(100000, 999999);

    const bool isJastip = quote.ServiceType == PibboServiceType::Jastip;
    const bool atMall = quote.StoreMode == JastipStoreMode::NonPartnerMall;
    const std::int64_t now = PibboCommerceEngine::NowUnix();

    auto order = std::make_shared<PibboActiveOrder>();
    order->OrderId = (isJastip ? "PJ-" : "PR-") + std::to_string(orderNumber);
    order->EscrowRef = "KV-ESC-" + std::to_string(escrowNumber);
    order->MerchantPickupQrCode = "MQ-" + std::to_string(merchantNumber);
    order->ServiceType = quote.ServiceType;
    order->Vehicle = quote.Vehicle;
    order->Dimension = quote.Dimension;
    order->Window = quote.Window;
    order->StoreMode = quote.StoreMode;
    order->Token = quote.Token;
    order->Stage = EscrowLocked;
    order->OriginName = origin;
    order->DestinationName = destination;
    order->ItemSummary = itemSummary;
    order->OrderNote = orderNote;
    order->PackageItemName = packageItemName;
    order->JastipKind = jastipKind;
    order->IsIncomingDriverJob = isIncomingDriverJob;
    order->MerchantName =
        merchantName.empty() ? (atMall ? "Mall Cashier (Non-Partner)" : "PibboShop Plaza (Partner)") : merchantName;
    order->HelperName = DemoProviderName(quote);
    order->HelperTierBadge = quote.HelperTierRequirement;
    order->WalletAddress = walletAddress.empty() ? DemoBuyerWallet : walletAddress;
    order->RoadDistanceKm = quote.RoadDistanceKm;
    order->EtaMinutes = quote.EtaMinutes;
    order->IsRealRoadRoute = quote.IsRealRoadRoute;
    order->ItemCeilingKusdUnits = quote.ItemCeilingKusdUnits;
    // At a non-partner mall the price is unknown until a receipt comes in, so the receipt starts
    // at 0, without a stamp and unverified. Otherwise the full ceiling counts as the receipt from
    // the start, stamped and verified, and is what SettleDemoOrder reports as the merchant's
    // share. This line, ReceiptProofStamp and ReceiptVerified must keep using the same condition.
    order->ActualReceiptKusdUnits = atMall ? 0 : quote.ItemCeilingKusdUnits;
    order->DeliveryFeeKusdUnits = quote.DeliveryFeeKusdUnits;
    order->JastipServiceFeeKusdUnits = quote.JastipServiceFeeKusdUnits;
    order->EscrowProtocolFeeKusdUnits = quote.EscrowProtocolFeeKusdUnits;
    order->InsurancePoolKusdUnits = quote.InsurancePoolKusdUnits;
    order->TotalLockedKusdUnits = quote.TotalLockedKusdUnits;
    order->TotalLockedKvnVelts = quote.TotalLockedKvnVelts;
    order->TotalLockedPibboAtoms = quote.TotalLockedPibboAtoms;
    order->EstimatedGasVelts = quote.EstimatedGasVelts;
    order->LiveDexKusdPerKvn = quote.LiveDexKusdPerKvn;
    order->PaymentAsset = TokenName(quote.Token);
    order->BondTier = quote.RequiredBondTier;
    // This bond follows the tier in the quote. It is the one named in the acceptance and freeze
    // audit lines and the one that a lost dispute halves.
    order->HelperBondLockedVelts = quote.RequiredBondKvnVelts;
    order->EscrowStatus = "ready";
    // Set by service alone, 250,000,000 Velts for jastip and 200,000,000 for a ride, whatever tier
    // the quote asks for.
    order->BondVelts = isJastip ? DemoJastipBondVelts : DemoRideBondVelts;
    order->PickupOrHandoverPin = std::to_string(pin);
    order->ReceiptProofStamp = atMall ? "" : PartnerInvoiceStamp;
    order->CreatedUnix = now;
    // Counted from the same clock reading as CreatedUnix, so the two lie exactly one lock duration
    // apart.
    order->RateLockExpiresUnix = now + PibboCommerceEngine::RateLockDurationSeconds;
    order->ReceiptVerified = !atMall;
    // The parcel changes below still reach the engine's order, since both pointers share one
    // object.
    engine._activeOrder = order;

    // Tested only now because IsParcel judges the filled-in order. A parcel keeps its number under
    // another prefix, so PJ-12345 becomes PS-12345, and gets a second PIN for the drop-off; NewPin
    // is handed the pickup PIN for that.
    if (PibboParcelFlow::IsParcel(order.get()))
    {
        order->OrderId = "PS-" + std::to_string(orderNumber);
        order->DropoffPin = PibboParcelFlow::NewPin(order->PickupOrHandoverPin);
    }
    engine.AppendAudit(Format("[BUYER] Locked {0} + Gas {1} Velts in Escrow {2}.",
                              PibboCommerceEngine::FormatOrderAmount(order.get()), quote.EstimatedGasVelts,
                              order->EscrowRef));
    PibboSfx::PlayEscrowLock();
    engine.SaveAndAnnounce();
    return order;
}

// The QR code was already drawn in LockEscrowOrder; this step only records the confirmation, so
// repeating it keeps the same code.
void PibboDemoOrders::MerchantConfirmAndGenerateQr()
{
    PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = DemoOrder({Completed, DisputeFrozen});
    if (!order)
        return;
    order->MerchantConfirmed = true;
    order->Stage = MerchantConfirmedPreparing;
    engine.AppendAudit("[MERCHANT] " + order->MerchantName + " confirmed stock & generated Pickup QR " +
                       order->MerchantPickupQrCode + ".");
    PibboSfx::PlayCoin();
    engine.SaveAndAnnounce();
}

// Marks the order accepted and notes the time. The bond was fixed when the order was locked and is
// only named in the audit line here; no amount changes.
void PibboDemoOrders::DriverOrCourierAcceptAndStakeBond()
{
    PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = DemoOrder({Completed, DisputeFrozen});
    if (!order)
        return;
    order->Stage = DriverBondedAccepted;
    order->AcceptedUnix = PibboCommerceEngine::NowUnix();
    // Without coordinates there is no pickup to start from. Otherwise Offset writes a point
    // DemoDriverStartKm away from the pickup, at a random bearing, into the two DriverStart fields
    // that DemoSecondsToPickup measures from.
    if (order->HasRideGeometry)
        PibboRideGeo::Offset(order->PickupLat, order->PickupLon, PibboCommerceEngine::DemoDriverStartKm,
                             Random::Range(0, 360), order->DriverStartLat, order->DriverStartLon);
    engine.AppendAudit("[DRIVER/COURIER] " + order->HelperName + " accepted & staked " +
                       PibboCommerceEngine::FormatKvn(order->HelperBondLockedVelts) + " Collateral Bond.");
    PibboSfx::PlayRideHonk();
    engine.SaveAndAnnounce();
}

// Sets the same flag, stage and start time for every kind of order; only the audit wording
// differs. The bag-and-QR text is for partner purchases, while rides and mall purchases get the
// trip text.
void PibboDemoOrders::CourierScanMerchantQrOrVerifyPickup()
{
    PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = DemoOrder({Completed, DisputeFrozen});
    if (!order)
        return;
    order->MerchantQrScanned = true;
    order->Stage = PickupOrMerchantVerified;
    order->StartedUnix = PibboCommerceEngine::NowUnix();
    if (IsPartnerPurchase(*order))
        engine.AppendAudit("[COURIER x MERCHANT] QR " + order->MerchantPickupQrCode +
                           " verified! Bag sealed & en route to Buyer.");
    else
        engine.AppendAudit("[DRIVER x RIDER] Pickup verified at " + order->OriginName + ". Trip started toward " +
                           order->DestinationName + ".");
    PibboSfx::PlayReceiptSnap();
    engine.SaveAndAnnounce();
}

// Takes a receipt from 1 unit up to and including the locked ceiling. Each refusal returns false
// with a message and leaves the order's stage and receipt fields as they were; success records the
// receipt and moves the order on to the PIN stage.
bool PibboDemoOrders::SubmitLiveReceiptProofKusd(std::int64_t actualKusdUnits, std::string_view gpsWatermark,
                                                 std::string& message)
{
    PibboCommerceEngine& engine = Host();
    message.clear();
    // Tested apart from DemoOrder so that a missing order gets its own text. As the call below
    // refuses no stage, its null can then only mean a live order.
    if (!engine._activeOrder)
        return message = "Order not found.", false;
    PibboActiveOrder* order = DemoOrder({});
    if (!order)
        return message = LiveRefusal(), false;
    if (actualKusdUnits < 1)
        return message = "Invalid receipt amount.", false;

    const std::int64_t ceiling = order->ItemCeilingKusdUnits;
    if (actualKusdUnits > ceiling)
    {
        // The audit line stays in memory and is saved with the next step.
        PibboSfx::PlayError();
        message = "REJECTED! Receipt (" + PibboCommerceEngine::FormatKusd(actualKusdUnits) +
                  ") exceeds locked Price Ceiling (" + PibboCommerceEngine::FormatKusd(ceiling) + ").";
        engine.AppendAudit("[AUTO-GUARD] Rejected overpriced receipt " +
                           PibboCommerceEngine::FormatKusd(actualKusdUnits) + " > ceiling " +
                           PibboCommerceEngine::FormatKusd(ceiling) + ".");
        return false;
    }

    // The unspent part of the ceiling goes back to the buyer: a ceiling of 6,600,000 and a receipt
    // of 6,000,000 leave 600,000. A receipt equal to the ceiling leaves 0, which selects the plain
    // success message below and, for a mall purchase, the settlement text without a refund.
    const std::int64_t refund = std::max<std::int64_t>(0, ceiling - actualKusdUnits);
    order->ActualReceiptKusdUnits = actualKusdUnits;
    order->AutoRefundKusdUnits = refund;
    order->ReceiptVerified = true;
    order->ReceiptProofStamp = "LIVE CAM • " + LocalClock() + " • " + std::string(gpsWatermark);
    // The same stage that AdvanceArriveAndReadyForPin sets, so an accepted receipt leads straight
    // to the hand-over.
    order->Stage = PinHandshakeReady;
    engine.AppendAudit("[COURIER] Live receipt " + PibboCommerceEngine::FormatKusd(actualKusdUnits) +
                       " verified! Auto-refund " + PibboCommerceEngine::FormatKusd(refund) + " queued for Buyer.");
    PibboSfx::PlayReceiptSnap();
    engine.SaveAndAnnounce();
    message = refund >= 1
                  ? "Receipt verified! " + PibboCommerceEngine::FormatKusd(refund) + " will auto-refund to Buyer."
                  : "Live receipt verified cleanly!";
    return true;
}

void PibboDemoOrders::AdvanceArriveAndReadyForPin()
{
    PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = DemoOrder({Completed, DisputeFrozen});
    if (!order)
        return;
    order->Stage = PinHandshakeReady;
    // The audit trail never carries the PIN itself.
    if (PibboParcelFlow::IsParcel(order))
    {
        // Only parcels record the arrival time. Their audit line names the photo before the PIN
        // because ConfirmPinHandshakeAndRelease turns a parcel away until a photo path is set.
        order->DropoffArrivedUnix = PibboCommerceEngine::NowUnix();
        engine.AppendAudit("[COURIER] Arrived at " + order->DestinationName + ". Drop-off photo + receiver PIN next.");
    }
    else
        engine.AppendAudit("[DRIVER/COURIER] Arrived at " + order->DestinationName + ". Awaiting Buyer 4-digit PIN.");
    PibboSfx::PlayCoin();
    engine.SaveAndAnnounce();
}

// Chooses the audit line and the returned message from the order's figures; it changes no amount
// and no stage. A ride or mall purchase without a refund reports one payment, one with a refund
// names that refund, and a partner purchase splits the sum into the merchant's receipt and the
// courier's two fees.
std::string PibboDemoOrders::SettleDemoOrder(PibboActiveOrder& order)
{
    PibboCommerceEngine& engine = Host();
    const bool mallOrRide =
        order.ServiceType == PibboServiceType::Ride || order.StoreMode == JastipStoreMode::NonPartnerMall;
    if (mallOrRide && order.AutoRefundKusdUnits <= 0)
    {
        engine.AppendAudit("[DEMO SETTLE] Driver paid " + PibboCommerceEngine::FormatOrderAmount(&order) +
                           " (demo, nothing charged) & Bond unlocked.");
        return "PIN Handshake OK! Demo Escrow released to " + order.HelperName + ".";
    }
    if (mallOrRide)
    {
        const std::string refund = PibboCommerceEngine::FormatKusd(order.AutoRefundKusdUnits);
        engine.AppendAudit("[DEMO SETTLE] Courier paid exact receipt + fee; Buyer auto-refunded " + refund +
                           "; Bond unlocked.");
        return "Demo Escrow Released + Auto-Refund " + refund + " to Buyer!";
    }
    const std::string merchant = PibboCommerceEngine::FormatKusd(order.ActualReceiptKusdUnits);
    // The saturating sum stops at the 64-bit limit instead of wrapping into a negative courier
    // share.
    const std::string courier =
        PibboCommerceEngine::FormatKusd(SaturatingAdd64(order.DeliveryFeeKusdUnits, order.JastipServiceFeeKusdUnits));
    engine.AppendAudit("[DEMO SETTLE] Merchant +" + merchant + " | Courier +" + courier + " & Bond unlocked.");
    return "Demo Escrow Settled! Merchant +" + merchant + ", Courier +" + courier;
}

// Completes the order when the typed PIN matches, and returns true only then. It reads the active
// order directly instead of through DemoOrder because each refusal has its own message; the frozen
// test comes before the live one, so a frozen live order gets the dispute text.
bool PibboDemoOrders::ConfirmPinHandshakeAndRelease(std::string_view enteredPin, std::string& message)
{
    PibboCommerceEngine& engine = Host();
    message.clear();
    PibboActiveOrder* order = engine._activeOrder.get();
    if (!order)
        return message = "No active order.", false;
    if (order->Stage == DisputeFrozen)
        return message = "Escrow is frozen under Global Dispute Mediation.", false;
    if (PibboCommerceEngine::IsLive(order))
        return message = LiveRefusal(), false;
    // A second hand-over must not count the order again.
    if (order->Stage == Completed)
        return message = T("This order is already completed.", "Order ini sudah selesai."), false;

    const bool parcel = PibboParcelFlow::IsParcel(order);
    // Comes before the PIN comparison, so that a try without a photo is not counted as a wrong
    // PIN.
    if (parcel && order->DropoffPhotoPath.empty())
    {
        PibboSfx::PlayError();
        return message = T("Take the drop-off photo first.", "Foto paket di tujuan dulu."), false;
    }

    const std::string entered = Text::Trim(enteredPin);
    // A parcel is released by its drop-off PIN alone; the pickup PIN does not complete it.
    const std::string& expected = parcel ? order->DropoffPin : order->PickupOrHandoverPin;
    // Blank input is refused before comparing, so it could not match even if the expected PIN were
    // empty.
    if (entered.empty() || entered != expected)
    {
        PibboSfx::PlayError();
        message = "4-digit PIN mismatch! Verify in person before releasing Escrow.";
        // For a parcel the general mismatch text is replaced by one that tells of the lock or the
        // tries left.
        if (parcel)
            CountPinMismatch(message);
        return false;
    }

    // From here on a repeated call stops at the Completed test above, which keeps the
    // completed-orders count at one per order.
    order->Stage = Completed;
    if (parcel)
        order->DeliveredUnix = PibboCommerceEngine::NowUnix();
    order->RatingGiven = FullRating;
    engine.IncrementCompletedOrdersCount();
    message = SettleDemoOrder(*order);
    PibboSfx::PlayHandshakeComplete();
    engine.SaveAndAnnounce();
    return true;
}

// Registers the failure first, so the tries-left text already includes it. When registering
// returns true, the text it supplied replaces the message instead.
void PibboDemoOrders::CountPinMismatch(std::string& message)
{
    PibboCommerceEngine& engine = Host();
    std::string locked;
    if (engine.RegisterParcelPinFail(false, locked))
        message = locked;
    else
        message =
            T("Receiver PIN does not match. ", "PIN penerima tidak cocok. ") + engine.ParcelPinTriesLeftText(false);
}

// Freezes any active order that is not completed. The merchant, acceptance, pickup, arrival and
// PIN steps then refuse it until the dispute is resolved. Freezing an already frozen order puts it
// back to Tier 0 with the new reason.
void PibboDemoOrders::FreezeEscrowDispute(std::string_view reason)
{
    PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = engine._activeOrder.get();
    if (!order || order->Stage == Completed)
        return;
    const std::string why = reason.empty() ? DefaultDisputeReason : std::string(reason);
    order->Stage = DisputeFrozen;
    order->DisputeTier = DisputeMediationTier::Tier0_AutoRuleEngine;
    order->DisputeReason = why;
    order->DisputeVerdictSummary = "Tier 0 Auto Rule Engine auditing GPS trace, Merchant QR & Receipt hash...";
    engine.AppendAudit("[DISPUTE FROZEN] Tier 0 Auto-Rule opened: " + why + ". Escrow & " +
                       PibboCommerceEngine::FormatKvn(order->HelperBondLockedVelts) + " Bond locked.");
    PibboSfx::PlayError();
    engine.SaveAndAnnounce();
}

// Moves a frozen demonstration order up one tier per call. After a freeze the first call opens
// Tier 1, the second Tier 2, and the third carries out the verdict. The verdict is fixed: the
// buyer is refunded in every run.
void PibboDemoOrders::EscalateDisputeNextTier()
{
    PibboCommerceEngine& engine = Host();
    PibboActiveOrder* order = DemoOrder({});
    if (!order || order->Stage != DisputeFrozen)
        return;
    switch (order->DisputeTier)
    {
    case DisputeMediationTier::Tier0_AutoRuleEngine:
        order->DisputeTier = DisputeMediationTier::Tier1_RegionalStakedJury;
        order->DisputeVerdictSummary = "Tier 1: 3 Regional Staked Arbitrators (each >= 500 KVN staked) reviewing "
                                       "anonymized GPS, QR & Receipt evidence (commit-reveal vote).";
        engine.AppendAudit(
            "[MEDIATION TIER 1] Escalated to 3 Regional Staked Jurors (500 KVN stake each) + AI evidence "
            "triage.");
        PibboSfx::PlayTap();
        break;
    case DisputeMediationTier::Tier1_RegionalStakedJury:
        order->DisputeTier = DisputeMediationTier::Tier2_GlobalGuardianCouncil;
        order->DisputeVerdictSummary = "Tier 2 Global Guardian Council & 24/7 SOS Desk activated! Majority Jury vote "
                                       "(2-1) confirmed fault -> ready for Bond Slashing & Victim Compensation.";
        engine.AppendAudit(
            "[MEDIATION TIER 2] Global Guardian Council confirmed Jury 2-1 verdict. Bond Slashing authorized.");
        PibboSfx::PlayTap();
        break;
    case DisputeMediationTier::Tier2_GlobalGuardianCouncil:
    {
        order->DisputeTier = DisputeMediationTier::ResolvedBuyerRefunded;
        // Ends the freeze for good: another escalation needs DisputeFrozen, and
        // FreezeEscrowDispute turns a completed order away.
        order->Stage = Completed;
        // Whole-number division, so an odd bond rounds down: 5 Velts give 2. The locked amount
        // itself stays on the order unchanged.
        order->HelperBondSlashedVelts = order->HelperBondLockedVelts / 2;
        const std::string slashed = PibboCommerceEngine::FormatKvn(order->HelperBondSlashedVelts);
        order->DisputeVerdictSummary = "RESOLVED: Buyer refunded 100% (" +
                                       PibboCommerceEngine::FormatOrderAmount(order) + ") + " + slashed +
                                       " slashed from fault Bond (split to Victim + 3 Jurors).";
        engine.AppendAudit("[VERDICT EXECUTED] Buyer 100% refunded; " + slashed + " slashed from Collateral Bond.");
        PibboSfx::PlayHandshakeComplete();
        break;
    }
    default: break;
    }
    engine.SaveAndAnnounce();
}

// Demonstration job offers

PibboCommerceEngine::OfferPtr PibboDemoOrders::TriggerDemoIncomingOffer(bool forJastip)
{
    PibboCommerceEngine& engine = Host();
    // A jastip offer needs helper mode and a ride offer driver mode. If the matching one is off,
    // the result is null and an offer already pending stays in place.
    if (forJastip ? !engine.IsHelperModeOn() : !engine.IsDriverModeOn())
        return nullptr;
    const PibboLocationPreset& preset = Random::Pick(PibboCommerceEngine::BatamDestinations());
    const PibboVehicleType vehicle = engine.DriverVehicleFilter();
    const bool car = vehicle == PibboVehicleType::Mobil;
    const float pickupKm = Random::Range(MinPickupKm, MaxPickupKm);
    const float tripKm = Random::Range(MinTripKm, MaxTripKm);

    auto offer = std::make_shared<PibboCommerceEngine::IncomingOrderOffer>();
    offer->OfferId = (forJastip ? "OFF-J-" : "OFF-R-") + std::to_string(Random::Int(1000, 9999));
    offer->ServiceType = forJastip ? PibboServiceType::Jastip : PibboServiceType::Ride;
    // A ride takes BuyForMe without drawing a random number. A jastip offer takes it for draws up
    // to and including 0.5, and SendPackage above that.
    offer->JastipKind =
        !forJastip || Random::Value() <= 0.5f ? JastipServiceKind::BuyForMe : JastipServiceKind::SendPackage;
    offer->Vehicle = vehicle;
    offer->Dimension = car ? JastipDimensionClass::Large_L : JastipDimensionClass::Small_S;
    if (forJastip)
    {
        offer->CustomerName = "Lumi Explorer";
        offer->PickupLabel = "Mega Mall West Lobby";
        offer->Note = "Fragile pastries — keep upright";
        offer->ItemSummary = "Matcha Gift Box (S)";
        // The distance part loses its fraction before the base is added, and the sum is then
        // rounded to cents. A trip of 5 km gives 1,300,000 + 900,000 = 2,200,000 units.
        offer->PayoutKusdUnits = PibboCommerceEngine::RoundToCentKusd(
            static_cast<std::int64_t>(tripKm * OfferJastipUnitsPerKm) + OfferJastipBaseUnits);
    }
    else
    {
        offer->CustomerName = "Sprout Explorer";
        offer->PickupLabel = "Harbour Bay Cafe Gate";
        offer->Note = "Wearing mint hoodie by entrance";
        offer->ItemSummary = Format("{0} Ride to {1}", VehicleName(vehicle), preset.Name);
        // Same steps as for jastip, with a base that depends on the vehicle: 5 km give 1,200,000 +
        // 1,250,000 = 2,450,000 units by car and 1,850,000 by motor.
        offer->PayoutKusdUnits = PibboCommerceEngine::RoundToCentKusd(
            static_cast<std::int64_t>(tripKm * OfferRideUnitsPerKm) + (car ? OfferCarBaseUnits : OfferMotorBaseUnits));
    }
    offer->DestinationLabel = preset.Name;
    offer->PickupDistanceKm = pickupKm;
    offer->TripDistanceKm = tripKm;
    // Minutes are rounded up before the extra three are added: 5 km give 14 + 3 = 17. The trip
    // range above yields 9 to 21 minutes, so the limits of 6 and 28 only take effect if those
    // constants change.
    offer->EtaMinutes = std::clamp(static_cast<int>(std::ceil(tripKm * OfferMinutesPerKm)) + OfferExtraMinutes,
                                   MinOfferMinutes, MaxOfferMinutes);
    // The pickup point is a fixed shift from the destination preset. The two distances above are
    // drawn independently and are not measured from these coordinates.
    offer->PickupLat = preset.Lat + OfferPickupLatShiftDegrees;
    offer->PickupLon = preset.Lon + OfferPickupLonShiftDegrees;
    offer->ExpiresAtRealtime = Time::Real() + PibboCommerceEngine::OfferLifeSeconds;

    // Stored before the event is raised, so a listener that asks the engine already finds this
    // offer. It replaces any earlier pending one.
    engine._pendingIncomingOffer = offer;
    PibboSfx::PlayRideHonk();
    engine.OnIncomingOfferChanged.Raise(offer);
    return offer;
}

// Clears the pending offer, prices its trip anew, locks an order from that quote and accepts it at
// once as the driver. The payout shown on the offer does not enter the order, whose amounts come
// from the quote alone. A null offer returns null and leaves the pending one untouched.
PibboCommerceEngine::OrderPtr PibboDemoOrders::AcceptIncomingOffer(PibboCommerceEngine::OfferPtr offer)
{
    PibboCommerceEngine& engine = Host();
    // Held by value: clearing the pending offer must not take this one with it.
    if (!offer)
        return nullptr;
    engine._pendingIncomingOffer = nullptr;
    engine.OnIncomingOfferChanged.Raise(nullptr);

    RoadRouteEstimate route;
    // Only the trip itself is priced; the distance to the pickup stays out of the route.
    route.RoadDistanceKm = offer->TripDistanceKm;
    route.EtaMinutes = offer->EtaMinutes;
    route.SourceLabel = "Demo Incoming Dispatch";
    const bool jastip = offer->ServiceType == PibboServiceType::Jastip;
    // A jastip offer is quoted as a non-partner mall purchase, so its order starts with an
    // unverified receipt of 0 and waits for SubmitLiveReceiptProofKusd to fill it in.
    const CommerceFareQuote quote =
        jastip ? PibboCommerceEngine::CalculateJastipQuote(
                     &route, JastipStoreMode::NonPartnerMall, DemoOfferItemEstimateUnits, DemoOfferCeilingPct,
                     offer->Dimension, offer->Vehicle, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KVN)
               : PibboCommerceEngine::CalculateRideQuote(&route, offer->Vehicle, KorvaneSettlementToken::KVN);

    const auto* wallet = Network::KorvaneWalletClient::Instance();
    // The client may be absent or not connected. The driver's demonstration address then stands
    // in, because an empty one would make LockEscrowOrder fill in the demonstration buyer.
    const std::string address = wallet && wallet->IsConnected() ? wallet->ConnectedAddress() : DemoDriverWallet;
    // The empty merchant name makes LockEscrowOrder choose one by store mode, and the item summary
    // also serves as the package name.
    PibboCommerceEngine::OrderPtr order =
        LockEscrowOrder(quote, offer->PickupLabel, offer->DestinationLabel, offer->ItemSummary, "", address,
                        offer->Note, offer->JastipKind, offer->ItemSummary, true);
    engine._activeSimRole = CommerceSimRole::DriverOrCourier;
    // Must follow the lock, since it acts on the engine's active order. The order returned is that
    // same object, so the caller receives it already accepted.
    DriverOrCourierAcceptAndStakeBond();
    return order;
}

// The simulated driver

double PibboDemoOrders::DemoSecondsToPickup(const PibboActiveOrder* order)
{
    if (!order)
        return 0;
    // Straight-line distance from the driver's starting point, not from where the driver is now.
    // It means something only once acceptance has set that point on an order with coordinates.
    const double km = PibboCommerceEngine::HaversineKm(order->DriverStartLat, order->DriverStartLon, order->PickupLat,
                                                       order->PickupLon);
    // Kilometres over km/h give hours, hence the factor 3600: 1.5 km at 30 km/h would take 180
    // seconds.
    return km / PibboCommerceEngine::DemoDriverSpeedKmh * SecondsPerHour;
}

} // namespace ZuviQuest::Core
