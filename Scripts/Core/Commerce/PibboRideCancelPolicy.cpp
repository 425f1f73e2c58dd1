/*
 * Decides whether a ride may be cancelled, what it costs and what follows, from a snapshot of the
 * ride that the caller fills in. `Evaluate` fetches the vehicle's base fare and passes it to the
 * rider's or the driver's rules, which build the outcome through `Charge`, `Deny` and `Say`. The
 * outcome only describes: taking the fee, giving strikes, searching again and opening a dispute
 * are left to the caller. Each branch gives its reason in both languages.
 */
#include "Scripts/Core/Commerce/PibboRideCancelPolicy.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
using enum PibboRideCancelStage;
using Policy = PibboRideCancelPolicy;

constexpr double SecondsPerMinute = 60;

// Starts as allowed and free, so a branch that only calls `Say` costs the rider nothing.
PibboRideCancelOutcome EvaluateRider(const PibboRideCancelContext& context, std::int64_t base, std::int64_t perKm)
{
    PibboRideCancelOutcome outcome{.Allowed = true};
    switch (context.Stage)
    {
    case Searching: Policy::Say(outcome, "No driver yet: free.", "Belum ada driver: gratis."); break;
    case AcceptedGrace:
        Policy::Say(outcome, "Within 2 min of the driver accepting: free.",
                    "Masih 2 menit sejak driver menerima: gratis.");
        break;
    case DriverEnRoute:
        // Either fault on the driver's side lifts the fee. When both hold, lateness is the reason
        // given.
        if (context.DriverLate)
            Policy::Say(outcome, "Driver is more than 10 min late: free.",
                        "Driver terlambat lebih dari 10 menit: gratis.");
        else if (context.DriverStalled)
            Policy::Say(outcome, "Driver is not getting closer: free.", "Driver tidak mendekat: gratis.");
        else
        {
            // Whole-number division drops the remainder: a base of 2,501 units gives a fee of
            // 1,250.
            Policy::Charge(outcome, base / 2, context.KusdPerKvn);
            Policy::Say(outcome, "Driver is on the way: 50% of the base fare goes to the driver.",
                        "Driver sedang menuju: 50% tarif dasar untuk driver.");
        }
        break;
    case DriverArrived:
        Policy::Charge(outcome, base, context.KusdPerKvn);
        Policy::Say(outcome, "Driver has arrived: 100% of the base fare goes to the driver.",
                    "Driver sudah tiba: 100% tarif dasar untuk driver.");
        break;
    case InTrip:
        // Tested before any fare is worked out, so an SOS carries no fee; the cancel stays allowed
        // and the dispute settles the rest.
        if (context.IsSos)
        {
            outcome.OpensDispute = true;
            Policy::Say(outcome, "SOS: no charge, the order goes to dispute.",
                        "SOS: tanpa biaya, order masuk sengketa.");
        }
        else
        {
            // A negative distance counts as zero, which then leaves the base fare as the charge.
            const double distanceUnits = std::max(0.0, context.KmTravelled) * static_cast<double>(perKm);
            const std::int64_t driven = PibboCommerceEngine::RoundToCentKusd(RoundToInt64(distanceUnits));
            // The base fare is the floor. With a base of 500, a rounded distance amount of 320
            // still costs 500, and one of 740 costs 740.
            Policy::Charge(outcome, std::max(base, driven), context.KusdPerKvn);
            Policy::Say(outcome, "End the trip here: pay the distance driven (at least the base fare).",
                        "Akhiri di sini: bayar jarak yang sudah ditempuh (minimal tarif dasar).");
        }
        break;
    // Takes `Finished` and any value outside the enum.
    default:
        Policy::Deny(outcome, "Finished orders cannot be cancelled; open a dispute instead.",
                     "Order selesai tidak bisa dibatalkan; ajukan sengketa.");
    }
    return outcome;
}

PibboRideCancelOutcome EvaluateDriver(const PibboRideCancelContext& context, std::int64_t base)
{
    PibboRideCancelOutcome outcome{.Allowed = true};
    // Handled ahead of the stage rules, because a driver's ordinary cancel at `DriverArrived`
    // earns a strike and a new search. A no-show claim at any other stage is ignored and the
    // ordinary rules apply.
    if (context.Stage == DriverArrived && context.RiderNoShowClaim)
    {
        const double waited = context.SecondsWaitedAtPickup;
        // Exactly 300 s is enough.
        if (waited >= Policy::NoShowWaitSeconds)
        {
            Policy::Charge(outcome, base, context.KusdPerKvn);
            Policy::Say(outcome, "Rider did not come after 5 min: no-show fee = 100% base fare, to the driver.",
                        "Rider tidak datang setelah 5 menit: biaya tidak hadir = 100% tarif dasar, untuk driver.");
        }
        else
        {
            // Rounded up, so the driver is never told to wait 0 minutes: after 200 s, 100 / 60
            // becomes 2, and after 299 s it is 1.
            const int minutes = SaturateToInt(std::ceil((Policy::NoShowWaitSeconds - waited) / SecondsPerMinute));
            Policy::Deny(outcome, Format("Wait {0} more min before reporting a no-show.", minutes),
                         Format("Tunggu {0} menit lagi sebelum lapor rider tidak datang.", minutes));
        }
        return outcome;
    }
    switch (context.Stage)
    {
    case Searching:
        Policy::Deny(outcome, "No driver has accepted this order.", "Belum ada driver yang menerima order ini.");
        break;
    case AcceptedGrace:
    case DriverEnRoute:
    case DriverArrived:
        // Before the trip starts the rider still needs a ride, so the order goes back to the
        // search with no fee.
        outcome.Redispatch = true;
        outcome.DriverStrikes = 1;
        Policy::Say(outcome, "Rider pays nothing and a new driver is searched. Driver gets 1 strike.",
                    "Rider tidak bayar, dicarikan driver lain. Driver dapat 1 strike.");
        break;
    case InTrip:
        // With the rider already on board there is no new search; the order goes to dispute and
        // the strikes double.
        outcome.OpensDispute = true;
        outcome.DriverStrikes = 2;
        Policy::Say(outcome, "During a trip a driver can only stop via SOS: rider pays nothing, driver gets 2 strikes.",
                    "Saat perjalanan driver hanya bisa berhenti lewat SOS: rider tidak bayar, driver dapat 2 strike.");
        break;
    default: Policy::Deny(outcome, "Finished orders cannot be cancelled.", "Order selesai tidak bisa dibatalkan.");
    }
    return outcome;
}
} // namespace

std::string_view CancelStageName(PibboRideCancelStage stage)
{
    switch (stage)
    {
    case Searching: return "Searching";
    case AcceptedGrace: return "AcceptedGrace";
    case DriverEnRoute: return "DriverEnRoute";
    case DriverArrived: return "DriverArrived";
    case InTrip: return "InTrip";
    // Unknown values read as "Finished", in line with the rules above, which refuse them the same
    // way.
    default: return "Finished";
    }
}

PibboRideCancelOutcome PibboRideCancelPolicy::Evaluate(const PibboRideCancelContext& context)
{
    const std::int64_t base = PibboCommerceEngine::RideBaseFareKusdUnits(context.Vehicle);
    if (context.Actor == PibboRideCancelActor::Driver)
        return EvaluateDriver(context, base);
    // Only the rider's rules need the price per km, for a trip ended partway.
    return EvaluateRider(context, base, PibboCommerceEngine::RidePerKmKusdUnits(context.Vehicle));
}

void PibboRideCancelPolicy::Charge(PibboRideCancelOutcome& outcome, std::int64_t kusdUnits, double kusdPerKvn)
{
    // The other two fields derive from this limited amount, so the three always agree: -50 becomes
    // a fee of 0, nothing for the driver and the KVN value of 0.
    outcome.FeeKusdUnits = std::max<std::int64_t>(0, kusdUnits);
    outcome.FeeToDriver = outcome.FeeKusdUnits > 0;
    outcome.FeeKvnVelts = PibboCommerceEngine::KusdToKvnVelts(outcome.FeeKusdUnits, kusdPerKvn);
}

void PibboRideCancelPolicy::Deny(PibboRideCancelOutcome& outcome, std::string_view english, std::string_view indonesian)
{
    // Leaves any fee already set in place, so a branch should use either `Charge` or `Deny`, not
    // both.
    outcome.Allowed = false;
    Say(outcome, english, indonesian);
}

void PibboRideCancelPolicy::Say(PibboRideCancelOutcome& outcome, std::string_view english, std::string_view indonesian)
{
    outcome.ReasonEn = english;
    outcome.ReasonId = indonesian;
}
} // namespace ZuviQuest::Core
