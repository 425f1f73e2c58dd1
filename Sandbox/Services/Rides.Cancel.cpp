// Cancelling a ride: what it costs at each stage and for which side, the driver's strikes, and a trip stopped by SOS.

#include "Sandbox/Services/Rides.Internal.h"

#include <algorithm>

namespace Sandbox::RideService
{
namespace
{
// In units of a millionth KUSD: 300'000 is 0.30 KUSD, which KusdToVelts turns into 6 KVN. The fee
// after arrival, 500'000, is 0.50 KUSD or 10 KVN.
constexpr std::int64_t EnRouteFeeUnits = 300'000;
constexpr std::int64_t ArrivedFeeUnits = 500'000;
constexpr int StrikesToSuspend = 3;
constexpr double SuspendSeconds = 1800;

// The defaults describe a free, permitted cancellation, so Judge names just the fields that
// differ. Those names must keep the order of declaration here.
struct CancelOutcome
{
    bool Allowed = true;
    std::int64_t FeeUnits = 0;
    bool Redispatch = false;
    int Strikes = 0;
    bool Dispute = false;
    std::string En;
    // The reason in Indonesian, beside the English one in En; not an identifier.
    std::string Id;

    Json ToJson() const
    {
        return Json{{"allowed", Allowed},          {"feeKusdUnits", FeeUnits}, {"feeKvnVelts", KusdToVelts(FeeUnits)},
                    {"feeToDriver", FeeUnits > 0}, {"redispatch", Redispatch}, {"driverStrikes", Strikes},
                    {"opensDispute", Dispute},     {"reasonEn", En},           {"reasonId", Id}};
    }
};

// Decides without changing anything, which lets the preview and the real cancellation share it.
// The order matters: stages that bind both sides come first, then the driver's cases, and what is
// left is the rider's.
CancelOutcome Judge(Server& server, const Ride& ride, bool byDriver, bool noShow, bool sos)
{
    const std::string stage = StageOf(ride, server.Now());
    if (stage == "finished")
        return {.Allowed = false, .En = "The ride has ended.", .Id = "Perjalanan sudah selesai."};
    // Stands before the split by side, so neither rider nor driver can leave a running trip
    // without `sos`. The flag has no effect at other stages.
    if (stage == "in_trip")
    {
        if (!sos)
            return {.Allowed = false,
                    .En = "The trip is under way; use SOS to stop it.",
                    .Id = "Perjalanan sedang berlangsung; pakai SOS untuk berhenti."};
        return {.Dispute = true,
                .En = "Trip stopped for safety; support reviews it.",
                .Id = "Perjalanan dihentikan demi keamanan; tim meninjau."};
    }
    if (byDriver)
    {
        // ArrivedAt is tested before it is read. The wait counts from 300 seconds on; at 299 it is
        // still too short.
        const bool waited = ride.ArrivedAt && server.Now().SecondsSince(*ride.ArrivedAt) >= NoShowSeconds;
        // A no-show reported too early is not refused: it falls through and counts as handing the
        // order back, with a strike.
        if (noShow && stage == "driver_arrived" && waited)
            return {.FeeUnits = ArrivedFeeUnits,
                    .En = "Rider did not show; the rider pays the waiting fee.",
                    .Id = "Penumpang tidak datang; penumpang membayar biaya tunggu."};
        return {.Redispatch = true,
                .Strikes = 1,
                .En = "Order handed back; the rider gets another driver.",
                .Id = "Order dilepas; penumpang dicarikan driver lain."};
    }
    if (stage == "driver_en_route")
        return {.FeeUnits = EnRouteFeeUnits,
                .En = "The driver is on the way; a fee goes to the driver.",
                .Id = "Driver sudah di jalan; ada biaya untuk driver."};
    if (stage == "driver_arrived")
        return {.FeeUnits = ArrivedFeeUnits,
                .En = "The driver has arrived; a fee goes to the driver.",
                .Id = "Driver sudah tiba; ada biaya untuk driver."};
    // Reached while searching and during the grace period after acceptance, the two open stages
    // not handled above.
    return {.En = "Cancelled free of charge.", .Id = "Dibatalkan tanpa biaya."};
}

// Counts strikes in a sliding window of 24 hours. With strikes at 09:00, 15:00 and 08:00 the next
// day, the third suspends the driver until 08:30; at 09:01 the first would have lapsed, leaving
// two.
void Strike(Server& server, const std::string& driverId)
{
    RideDriver& driver = server.State<RidesState>().Drivers[driverId];
    // Old strikes go before the new one is counted, or they would add to a suspension.
    std::erase_if(driver.Strikes, [&](DateTime at) { return server.Now().SecondsSince(at) > 86'400; });
    driver.Strikes.push_back(server.Now());
    if (std::ssize(driver.Strikes) >= StrikesToSuspend)
        driver.SuspendedUntil = server.Now().AddSeconds(SuspendSeconds);
}
} // namespace

// Uses the same judgement as Cancel but changes nothing. The stage depends on the clock, so a free
// preview can become a charged cancellation once the grace period ends.
Response CancelPreview(Server& server, const Request& request)
{
    const Ride& ride = PartyRide(server, request);
    const bool byDriver = ride.DriverId == request.Caller().Id;
    const auto outcome = Judge(server, ride, byDriver, request.Body["noShow"].Bool(), request.Body["sos"].Bool());
    return Json{{"stage", StageOf(ride, server.Now())}, {"outcome", outcome.ToJson()}};
}

Response Cancel(Server& server, const Request& request)
{
    Ride& ride = PartyRide(server, request);
    const std::string caller = request.Caller().Id;
    const bool byDriver = ride.DriverId == caller;
    const auto outcome = Judge(server, ride, byDriver, request.Body["noShow"].Bool(), request.Body["sos"].Bool());
    // Refusal comes before any change to the ride.
    if (!outcome.Allowed)
        throw Problem(409, "CANCEL_NOT_ALLOWED", outcome.Id);

    Json answer{{"outcome", outcome.ToJson()}};
    // The ride lives on for another driver, so everything tied to this one is cleared and the
    // function returns early. The answer carries no order, as the caller is no longer a party to
    // it.
    if (outcome.Redispatch)
    {
        Strike(server, caller);
        // OfferRides skips drivers on this list, so the same ride does not come straight back to
        // the one who dropped it.
        ride.DeclinedBy.push_back(caller);
        ride.DriverId.clear();
        ride.DriverAt.reset();
        ride.PickupWay.clear();
        ride.AcceptedAt.reset();
        ride.ArrivedAt.reset();
        ride.Status = "searching";
        // The driver's id is already cleared, so just the rider is told.
        Announce(server, ride);
        return answer;
    }
    ride.CancelBy = byDriver ? "driver" : "rider";
    ride.CancelledAt = server.Now();
    // A trip stopped by SOS freezes the escrow and records no fee; the ride counts as over from
    // here on.
    if (outcome.Dispute)
    {
        ride.Status = "disputed";
        ride.EscrowStatus = "frozen";
    }
    else
    {
        ride.Status = "cancelled";
        // The fee is noted as due in both currencies; this step leaves EscrowStatus as it is.
        ride.FeeDueKusdUnits = outcome.FeeUnits;
        ride.FeeDueKvnVelts = KusdToVelts(outcome.FeeUnits);
        // Whoever cancels, a fee pays the driver for the way or the wait.
        ride.FeeTo = outcome.FeeUnits > 0 ? "driver" : "";
    }
    // A ride cancelled while searching may have an offer out. Left in place, it would keep that
    // driver from being offered other rides until it expired.
    std::erase_if(server.State<RidesState>().Offers, [&](const auto& entry) { return entry.second.RideId == ride.Id; });
    Announce(server, ride);
    answer.Set("order", RideJson(server, ride, caller));
    return answer;
}
} // namespace Sandbox::RideService
