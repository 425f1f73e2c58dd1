// Each step, searching rides are offered to players who drive. A scripted driver takes what no player took in time,
// and a scripted rider books rides near a player who drives, so that one person can play both sides.

#include "Sandbox/Services/Rides.Internal.h"

#include "Engine/Core/Crypto.h"

#include <algorithm>

namespace Sandbox::RideService
{
namespace
{
constexpr double OfferSeconds = 25;

bool IsPlayer(Server& server, const std::string& userId)
{
    const auto& state = server.State<RidesState>();
    return userId != state.ScriptedDriverId && userId != state.ScriptedRiderId;
}

/// Offers each searching ride to one online player who drives that vehicle and is free.
void OfferRides(Server& server)
{
    auto& state = server.State<RidesState>();
    std::erase_if(state.Offers, [&](const auto& entry) {
        if (server.Now() < entry.second.ExpiresAt)
            return false;
        if (Ride* ride = state.Find(entry.second.RideId))
            ride->DeclinedBy.push_back(entry.second.DriverId);
        return true;
    });
    for (auto& [id, ride] : state.Rides)
    {
        if (ride.Status != "searching" ||
            std::ranges::any_of(state.Offers, [&](const auto& entry) { return entry.second.RideId == id; }))
            continue;
        for (const auto& [driverId, driver] : state.Drivers)
        {
            const bool offered =
                std::ranges::any_of(state.Offers, [&](const auto& entry) { return entry.second.DriverId == driverId; });
            if (!driver.Online || driver.Vehicle != ride.Vehicle || driverId == ride.RiderId || offered ||
                std::ranges::find(ride.DeclinedBy, driverId) != ride.DeclinedBy.end() || state.OpenRideOf(driverId))
                continue;
            const RideOffer offer{server.NewId("offer"), id, driverId, server.Now().AddSeconds(OfferSeconds)};
            state.Offers[offer.Id] = offer;
            server.Push(driverId, "ride:offer", Json{{"offerId", offer.Id}, {"orderId", id}});
            break;
        }
    }
}

/// The scripted driver takes what no player took in time, drives to the pickup, waits for the fare to be locked,
/// drives the trip collecting the coins, and ends it.
void DriveScripted(Server& server, Ride& ride)
{
    auto& state = server.State<RidesState>();
    const double step = state.ScriptedMetersPerSecond * ScriptStepSeconds;
    if (ride.Status == "accepted")
    {
        ride.ScriptMeters += step;
        MoveDriver(server, ride, Along(ride.PickupWay, ride.ScriptMeters));
        if (ride.ScriptMeters >= WayMeters(ride.PickupWay))
        {
            ride.Status = "arrived";
            ride.ArrivedAt = server.Now();
            Announce(server, ride);
        }
    }
    else if (ride.Status == "arrived" && ride.EscrowStatus == "locked")
    {
        ride.Status = "in_trip";
        ride.StartedAt = server.Now();
        ride.ScriptMeters = 0;
        Announce(server, ride);
    }
    else if (ride.Status == "in_trip")
    {
        ride.ScriptMeters += step;
        MoveDriver(server, ride, Along(ride.Way, ride.ScriptMeters));
        if (ride.ScriptMeters >= WayMeters(ride.Way))
            Finish(server, ride);
    }
}

/// The scripted rider books a short ride near a player who drives and has nothing to do, and locks its fare at once.
void BookForDriver(Server& server, const RideDriver& driver)
{
    auto& state = server.State<RidesState>();
    const std::string riderId = server.ScriptedUser(state.ScriptedRiderId, "Sari (scripted rider)").Id;
    if (state.OpenRideOf(riderId) || !driver.At)
        return;
    const Town::Place pickup = Town::NearestStreet({driver.At->Latitude + 0.003, driver.At->Longitude + 0.002});
    const Town::Place dest = Town::NearestStreet({pickup.Latitude + 0.008, pickup.Longitude - 0.006});
    Ride draft = Price(server, pickup, dest, driver.Vehicle);
    Ride& ride = Book(server, riderId, std::move(draft), "KVN");
    ride.PickupLabel = "Sari's corner (PIN " + ride.Pin + ")";
    ride.DestLabel = "Sari's office";
    ride.EscrowStatus = "locked";
    ride.LockTx = Sha256Hex("scripted-lock:" + ride.Id);
}
} // namespace

void RunScript(Server& server)
{
    auto& state = server.State<RidesState>();
    OfferRides(server);
    for (auto& [id, ride] : state.Rides)
    {
        if (IsOver(ride))
            continue;
        const bool offered =
            std::ranges::any_of(state.Offers, [&](const auto& entry) { return entry.second.RideId == id; });
        if (state.ScriptedDriver && ride.Status == "searching" && !offered && IsPlayer(server, ride.RiderId) &&
            server.Now().SecondsSince(ride.CreatedAt) >= state.ScriptedDriverAfterSeconds)
        {
            const std::string driverId = server.ScriptedUser(state.ScriptedDriverId, "Bima (scripted driver)").Id;
            if (!state.OpenRideOf(driverId))
            {
                state.Drivers[driverId].At =
                    Town::NearestStreet({ride.Pickup.Latitude - 0.006, ride.Pickup.Longitude - 0.004});
                Accept(server, ride, driverId);
            }
        }
        if (ride.DriverId == state.ScriptedDriverId)
            DriveScripted(server, ride);
        if (ride.RiderId == state.ScriptedRiderId && ride.Status == "searching" &&
            server.Now().SecondsSince(ride.CreatedAt) > 3 * OfferSeconds)
        {
            ride.Status = "cancelled_no_driver";
            ride.CancelledAt = server.Now();
        }
    }
    if (!state.ScriptedRider)
        return;
    for (const auto& [driverId, driver] : state.Drivers)
        if (driver.Online && IsPlayer(server, driverId) && !state.OpenRideOf(driverId))
            BookForDriver(server, driver);
}
} // namespace Sandbox::RideService
