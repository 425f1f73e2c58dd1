#pragma once

#include "Sandbox/Server.h"
#include "Sandbox/Town/Town.h"

#include <optional>

namespace Sandbox
{
/// One ride as the server keeps it. Amounts are KUSD units and Velts.
struct Ride
{
    std::string Id;
    std::string RiderId;
    /// Empty while searching.
    std::string DriverId;
    /// "searching", "accepted", "arrived", "in_trip", "completed", "disputed", "cancelled", "cancelled_no_driver".
    std::string Status = "searching";
    std::string Vehicle;
    Town::Place Pickup;
    std::string PickupLabel;
    Town::Place Dest;
    std::string DestLabel;
    std::vector<Town::Place> Way;
    /// The driver's way to the pickup.
    std::vector<Town::Place> PickupWay;
    int DistanceM = 0;
    int DurationS = 0;
    std::int64_t BaseUnits = 0;
    std::int64_t PerKmUnits = 0;
    std::int64_t DeliveryUnits = 0;
    std::int64_t AdminFeeUnits = 0;
    std::int64_t InsuranceUnits = 0;
    std::int64_t TotalKusdUnits = 0;
    std::int64_t TotalKvnVelts = 0;
    double KusdPerKvn = 0;
    std::string PaymentAsset = "KVN";
    std::string Pin;
    int PinFails = 0;
    std::optional<Town::Place> DriverAt;
    DateTime CreatedAt;
    std::optional<DateTime> AcceptedAt, ArrivedAt, StartedAt, CompletedAt, CancelledAt;
    int TripM = 0;
    std::string CancelBy;
    std::int64_t FeeDueKusdUnits = 0;
    std::int64_t FeeDueKvnVelts = 0;
    std::string FeeTo;
    std::string EscrowOrderHex;
    std::string ReleaseSecret;
    std::string ReleasePinHash;
    /// "awaiting_lock", "locked", "released", "refunded" or "frozen".
    std::string EscrowStatus = "awaiting_lock";
    std::string LockTx, BondTx, ReleaseTx;
    struct Coin
    {
        Town::Place Where;
        bool Collected = false;
    };
    std::vector<Coin> Coins;
    /// Drivers who turned it down.
    std::vector<std::string> DeclinedBy;
    /// The scripted counterpart's progress along the way it drives, in metres.
    double ScriptMeters = 0;
};

/// A priced ride, which booking names.
struct RideQuote
{
    std::string Id;
    std::string UserId;
    Ride Draft;
    DateTime ExpiresAt;
};

struct RideDriver
{
    bool Online = false;
    std::string Vehicle = "motor";
    std::optional<Town::Place> At;
    /// Times of the strikes of the last day.
    std::vector<DateTime> Strikes;
    std::optional<DateTime> SuspendedUntil;
};

struct RideOffer
{
    std::string Id;
    std::string RideId;
    std::string DriverId;
    DateTime ExpiresAt;
};

struct RidePlay
{
    int RidesAsRider = 0;
    int RidesAsDriver = 0;
    int OnTimePickups = 0;
    int CoinsTotal = 0;
    int XpToday = 0;
    std::string LastDay;
    std::vector<std::string> RideDays;
};

/// The ride service's state: `server.State<RidesState>()`. A scripted driver takes rides that no player takes, and a
/// scripted rider books rides near a player who drives, so that one person can play both sides.
struct RidesState
{
    std::map<std::string, Ride> Rides;
    std::map<std::string, RideQuote> Quotes;
    std::map<std::string, RideDriver> Drivers;
    std::map<std::string, RideOffer> Offers;
    std::map<std::string, RidePlay> Plays;
    /// Tx hashes that an order has already used.
    std::map<std::string, std::string> UsedTx;

    bool ScriptedDriver = true;
    bool ScriptedRider = true;
    /// How long a ride waits for a player before the scripted driver takes it.
    double ScriptedDriverAfterSeconds = 15;
    /// How fast the scripted driver drives.
    double ScriptedMetersPerSecond = 20;
    std::string ScriptedDriverId;
    std::string ScriptedRiderId;

    Ride* Find(const std::string& id);
    /// The user's ride that has not ended, the latest one first.
    Ride* OpenRideOf(const std::string& userId);
};
} // namespace Sandbox
