// Cancelling a ride: the cancel stage of the active order, the preview for the cancel sheet, and cancelling a
// demonstration ride by the policy. The driver's strikes of the last day are kept in the preferences.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr std::int64_t StrikeMemorySeconds = 86'400;
constexpr double SecondsPerHour = 3600;

/// The strike times that still count; malformed entries are left out.
std::vector<std::int64_t> RecentStrikes(std::int64_t now)
{
    std::vector<std::int64_t> recent;
    for (const std::string& entry : Text::Split(Prefs::GetString(PibboCommerceEngine::PrefDemoStrikesKey), ','))
        if (const auto at = ParseInt64(entry); at && *at >= now - StrikeMemorySeconds)
            recent.push_back(*at);
    return recent;
}
} // namespace

PibboRideCancelStage PibboCommerceEngine::CancelStageFromServer(std::string_view stage)
{
    using enum PibboRideCancelStage;
    if (stage == "searching")
        return Searching;
    if (stage == "accepted_grace")
        return AcceptedGrace;
    if (stage == "driver_en_route")
        return DriverEnRoute;
    if (stage == "driver_arrived")
        return DriverArrived;
    if (stage == "in_trip")
        return InTrip;
    return Finished;
}

PibboRideCancelStage PibboCommerceEngine::GetRideCancelStage(const PibboActiveOrder* order) const
{
    using enum PibboRideCancelStage;
    if (!order)
        return Finished;
    if (IsLive(order))
        return CancelStageFromServer(order->ServerStage);
    switch (order->Stage)
    {
    case PibboEscrowStage::EscrowLocked: return Searching;
    case PibboEscrowStage::DriverBondedAccepted:
        if (order->HasRideGeometry && SecondsWaitedAtPickup(order) >= 0)
            return DriverArrived;
        return Now() - static_cast<double>(order->AcceptedUnix) <= PibboRideCancelPolicy::AcceptGraceSeconds
                   ? AcceptedGrace
                   : DriverEnRoute;
    case PibboEscrowStage::PickupOrMerchantVerified:
    case PibboEscrowStage::InTransit:
    case PibboEscrowStage::PinHandshakeReady: return InTrip;
    default: return Finished;
    }
}

PibboRideCancelOutcome PibboCommerceEngine::PreviewRideCancel(PibboRideCancelActor actor, bool riderNoShowClaim,
                                                              bool isSos) const
{
    const PibboActiveOrder* order = ActiveOrder.get();
    if (!order || order->ServiceType != PibboServiceType::Ride)
    {
        PibboRideCancelOutcome none;
        PibboRideCancelPolicy::Deny(none, "No active ride.", "Tidak ada ride aktif.");
        return none;
    }
    if (IsLive(order))
        return PreviewLiveRideCancel(*order, actor, riderNoShowClaim, isSos);

    const double now = Now();
    PibboRideCancelContext context;
    context.Stage = GetRideCancelStage(order);
    context.Actor = actor;
    context.Vehicle = order->Vehicle;
    context.KusdPerKvn = order->LiveDexKusdPerKvn;
    context.SecondsWaitedAtPickup = std::max(0.0, SecondsWaitedAtPickup(order));
    context.DriverLate = context.Stage == PibboRideCancelStage::DriverEnRoute && order->HasRideGeometry &&
                         now > static_cast<double>(order->AcceptedUnix) + DemoSecondsToPickup(order) +
                                   PibboRideCancelPolicy::LateGraceSeconds;
    context.RiderNoShowClaim = riderNoShowClaim;
    if (context.Stage == PibboRideCancelStage::InTrip && order->StartedUnix > 0)
    {
        const double pathKm = order->RoutePathLatLon ? PibboRideGeo::PathLengthKm(*order->RoutePathLatLon)
                                                     : static_cast<double>(order->RoadDistanceKm);
        const double drivenKm = (now - static_cast<double>(order->StartedUnix)) / SecondsPerHour * DemoDriverSpeedKmh;
        context.KmTravelled = std::min(pathKm, drivenKm);
    }
    context.IsSos = isSos;
    return PibboRideCancelPolicy::Evaluate(context);
}

PibboRideCancelOutcome PibboCommerceEngine::PreviewLiveRideCancel(const PibboActiveOrder& order,
                                                                  PibboRideCancelActor actor, bool riderNoShowClaim,
                                                                  bool isSos)
{
    PibboRideCancelContext context;
    context.Stage = CancelStageFromServer(order.ServerStage);
    context.Actor = actor;
    context.Vehicle = order.Vehicle;
    context.KusdPerKvn = order.LiveDexKusdPerKvn;
    context.SecondsWaitedAtPickup =
        order.ArrivedUnix > 0 ? std::max(0.0, Now() - static_cast<double>(order.ArrivedUnix)) : 0;
    context.RiderNoShowClaim = riderNoShowClaim;
    context.KmTravelled = order.TripM / 1000.0;
    context.IsSos = isSos;
    return PibboRideCancelPolicy::Evaluate(context);
}

PibboRideCancelOutcome PibboCommerceEngine::CancelActiveRide(PibboRideCancelActor actor, bool riderNoShowClaim,
                                                             bool isSos)
{
    const PibboRideCancelOutcome outcome = PreviewRideCancel(actor, riderNoShowClaim, isSos);
    PibboActiveOrder* order = ActiveOrder.get();
    // A live ride is cancelled by the server, whose answer then ends the order here.
    if (!outcome.Allowed || !order || IsLive(order))
        return outcome;

    const bool byDriver = actor == PibboRideCancelActor::Driver;
    const std::string fee =
        outcome.FeeKusdUnits <= 0
            ? "no fee"
            : "fee " + FormatKvnWithKusd(outcome.FeeKvnVelts, outcome.FeeKusdUnits) + " to driver (demo: not charged)";
    AppendAudit(std::string("[") + (byDriver ? "DRIVER" : "RIDER") + " CANCEL] " +
                std::string(CancelStageName(GetRideCancelStage(order))) + ": " + fee + ".");
    if (outcome.DriverStrikes > 0)
        AddDemoDriverStrikes(outcome.DriverStrikes);

    if (outcome.OpensDispute)
        FreezeEscrowDispute(byDriver ? "Driver stopped trip via SOS" : "Rider SOS during trip");
    else if (outcome.Redispatch)
    {
        order->Stage = PibboEscrowStage::EscrowLocked;
        order->AcceptedUnix = 0;
        order->StartedUnix = 0;
        AppendAudit("[DISPATCH] Searching for another driver. Rider pays nothing.");
        PibboSfx::PlayTap();
        SaveAndAnnounce();
    }
    else
    {
        LastCancelSummary = outcome.FeeKusdUnits <= 0
                                ? order->OrderId + ": " + T("cancelled, no fee", "dibatalkan, gratis")
                                : order->OrderId + ": " + T("cancelled", "dibatalkan") + " • " + T("fee", "biaya") +
                                      " " + FormatKvnWithKusd(outcome.FeeKvnVelts, outcome.FeeKusdUnits) + " (DEMO)";
        PibboSfx::PlayTap();
        ClearActiveOrder();
    }
    return outcome;
}

void PibboCommerceEngine::AddDemoDriverStrikes(int count)
{
    const std::int64_t now = NowUnix();
    std::vector<std::string> kept;
    for (std::int64_t at : RecentStrikes(now))
        kept.push_back(std::to_string(at));
    for (int i = 0; i < count; ++i)
        kept.push_back(std::to_string(now));
    Prefs::SetString(PrefDemoStrikesKey, Text::Join(kept, ","));
    Prefs::Save();
}

int PibboCommerceEngine::DemoDriverStrikesLast24h() const
{
    return static_cast<int>(RecentStrikes(NowUnix()).size());
}
} // namespace ZuviQuest::Core
