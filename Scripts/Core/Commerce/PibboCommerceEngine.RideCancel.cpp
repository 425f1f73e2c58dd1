// The active ride's progress and cancelling it: where its driver is, the cancel stage, the preview for the cancel
// sheet, and cancelling a demonstration ride by the policy. Demonstration and live rides are read alike through
// `PibboRideProgress`. The driver's strikes of the last day are kept in the preferences.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/Commerce/PibboRideProgress.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"

namespace ZuviQuest::Core
{
namespace
{
// Works out what cancelling a ride would mean and, for a demonstration ride, carries it out.
// Previews and the actual cancel share one policy evaluation, so both give the same answer for the
// same order state. An allowed demonstration cancel then goes one of three ways: a dispute, a new
// search for a driver, or clearing the order. A live order is left unchanged here and the caller
// only gets the outcome. Strikes are stored as a comma-separated list of Unix times, and reading
// them leaves out those older than a day.
constexpr std::int64_t StrikeMemorySeconds = 86'400;

/// The strike times that still count; malformed entries are left out.
std::vector<std::int64_t> RecentStrikes(std::int64_t now)
{
    std::vector<std::int64_t> recent;
    // The limit is inclusive: with now at 200000 the oldest time that counts is 113600, and 113599
    // is dropped.
    for (const std::string& entry : Text::Split(Prefs::GetString(PibboCommerceEngine::PrefDemoStrikesKey), ','))
        if (const auto at = ParseInt64(entry); at && *at >= now - StrikeMemorySeconds)
            recent.push_back(*at);
    return recent;
}
// The order's progress fills the context first; the caller's actor and claims are then set on top,
// so they win over whatever the progress put there.
PibboRideCancelOutcome EvaluateCancel(const PibboRideProgress& progress, const PibboActiveOrder& order,
                                      PibboRideCancelActor actor, bool riderNoShowClaim, bool isSos)
{
    PibboRideCancelContext context = progress.CancelContext(order);
    context.Actor = actor;
    context.RiderNoShowClaim = riderNoShowClaim;
    context.IsSos = isSos;
    return PibboRideCancelPolicy::Evaluate(context);
}
} // namespace

// A stage word that maps to no known stage ends as Finished, the same answer GetRideCancelStage
// gives when there is no order.
PibboRideCancelStage PibboCommerceEngine::CancelStageFromServer(const KnownWord<Network::RideStage>& stage)
{
    switch (stage.Code)
    {
    case Network::RideStage::Searching: return PibboRideCancelStage::Searching;
    case Network::RideStage::AcceptedGrace: return PibboRideCancelStage::AcceptedGrace;
    case Network::RideStage::DriverEnRoute: return PibboRideCancelStage::DriverEnRoute;
    case Network::RideStage::DriverArrived: return PibboRideCancelStage::DriverArrived;
    case Network::RideStage::InTrip: return PibboRideCancelStage::InTrip;
    case Network::RideStage::Other: break;
    }
    return PibboRideCancelStage::Finished;
}

bool PibboCommerceEngine::TryGetDriverPosition(double& lat, double& lon) const
{
    // Both outputs are zeroed first, so without an active order the caller gets false and 0, 0
    // instead of stale coordinates.
    lat = 0;
    lon = 0;
    return _activeOrder && PibboRideProgress::Of(*_activeOrder).TryGetDriverPosition(*_activeOrder, lat, lon);
}

double PibboCommerceEngine::SecondsWaitedAtPickup(const PibboActiveOrder* order) const
{
    // Without an order the answer is -1, which cannot be mistaken for a wait of zero seconds.
    return order ? PibboRideProgress::Of(*order).SecondsWaitedAtPickup(*order) : -1;
}

PibboRideCancelStage PibboCommerceEngine::GetRideCancelStage(const PibboActiveOrder* order) const
{
    return order ? PibboRideProgress::Of(*order).CancelStage(*order) : PibboRideCancelStage::Finished;
}

PibboRideCancelOutcome PibboCommerceEngine::PreviewRideCancel(PibboRideCancelActor actor, bool riderNoShowClaim,
                                                              bool isSos) const
{
    const PibboActiveOrder* order = _activeOrder.get();
    if (!order || order->ServiceType != PibboServiceType::Ride)
    {
        // Callers get a denied outcome with a reason in both languages, so they need no separate
        // check for a missing or non-ride order.
        PibboRideCancelOutcome none;
        PibboRideCancelPolicy::Deny(none, "No active ride.", "Tidak ada ride aktif.");
        return none;
    }
    return EvaluateCancel(PibboRideProgress::Of(*order), *order, actor, riderNoShowClaim, isSos);
}

// Judges the order passed in with the live progress reader, without looking at the active order or
// at the service type. The caller must therefore pass a ride.
PibboRideCancelOutcome PibboCommerceEngine::PreviewLiveRideCancel(const PibboActiveOrder& order,
                                                                  PibboRideCancelActor actor, bool riderNoShowClaim,
                                                                  bool isSos)
{
    return EvaluateCancel(PibboRideProgress::Live(), order, actor, riderNoShowClaim, isSos);
}

PibboRideCancelOutcome PibboCommerceEngine::CancelActiveRide(PibboRideCancelActor actor, bool riderNoShowClaim,
                                                             bool isSos)
{
    const PibboRideCancelOutcome outcome = PreviewRideCancel(actor, riderNoShowClaim, isSos);
    PibboActiveOrder* order = _activeOrder.get();
    // A live ride is cancelled by the server, whose answer then ends the order here.
    if (!outcome.Allowed || !order || IsLive(order))
        return outcome;

    const bool byDriver = actor == PibboRideCancelActor::Driver;
    const std::string fee =
        outcome.FeeKusdUnits <= 0
            ? "no fee"
            : "fee " + FormatKvnWithKusd(outcome.FeeKvnVelts, outcome.FeeKusdUnits) + " to driver (demo: not charged)";
    // The stage is read before any branch below changes the order; after a redispatch has reset
    // the stage and times, the trail could name the wrong one.
    AppendAudit(std::string("[") + (byDriver ? "DRIVER" : "RIDER") + " CANCEL] " +
                std::string(CancelStageName(GetRideCancelStage(order))) + ": " + fee + ".");
    if (outcome.DriverStrikes > 0)
        AddDemoDriverStrikes(outcome.DriverStrikes);

    // A dispute takes precedence: an outcome that asks for both a dispute and a redispatch only
    // freezes the escrow.
    if (outcome.OpensDispute)
        FreezeEscrowDispute(byDriver ? "Driver stopped trip via SOS" : "Rider SOS during trip");
    else if (outcome.Redispatch)
    {
        // The same order goes back to the locked stage with its accepted and started times
        // cleared, so nothing of the previous driver's timing carries over. SaveAndAnnounce then
        // stores the reset together with the new audit lines.
        order->Stage = PibboEscrowStage::EscrowLocked;
        order->AcceptedUnix = 0;
        order->StartedUnix = 0;
        AppendAudit("[DISPATCH] Searching for another driver. Rider pays nothing.");
        PibboSfx::PlayTap();
        SaveAndAnnounce();
    }
    else
    {
        // The summary is built before ClearActiveOrder, which releases the engine's hold on the
        // order; the raw pointer must not be used after that call.
        _lastCancelSummary = outcome.FeeKusdUnits <= 0
                                 ? order->OrderId + ": " + T("cancelled, no fee", "dibatalkan, gratis")
                                 : order->OrderId + ": " + T("cancelled", "dibatalkan") + " • " + T("fee", "biaya") +
                                       " " + FormatKvnWithKusd(outcome.FeeKvnVelts, outcome.FeeKusdUnits) + " (DEMO)";
        PibboSfx::PlayTap();
        ClearActiveOrder();
    }
    return outcome;
}

// Rewrites the whole list, so expired strikes leave the store whenever new ones are added. Each
// strike is its own entry: a count of 2 at time 200000 appends 200000 twice, and the daily total
// is simply the number of entries. A count of zero or less only prunes.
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
