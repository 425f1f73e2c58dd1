#pragma once

// What the ride service's source files share. Each declaration is defined in Rides.cpp unless it says otherwise.

#include "Sandbox/Services/Rides.h"

namespace Sandbox::RideService
{
/// How long a driver waits at the pickup before a rider who did not come may be charged.
inline constexpr double NoShowSeconds = 300;
/// How often offers and the scripted counterpart move on.
inline constexpr double ScriptStepSeconds = 1;

std::int64_t KusdToVelts(std::int64_t units);
double WayMeters(const std::vector<Town::Place>& way);
/// The place that far along the way; its end beyond it.
Town::Place Along(const std::vector<Town::Place>& way, double meters);
/// A priced ride between two places, along the town's streets.
Ride Price(Server& server, Town::Place pickup, Town::Place dest, const std::string& vehicle);
/// Stores the priced ride as booked by `riderId`, with its PIN, escrow order and coins.
Ride& Book(Server& server, const std::string& riderId, Ride draft, const std::string& asset);
/// "searching", "accepted_grace", "driver_en_route", "driver_arrived", "in_trip" or "finished".
std::string StageOf(const Ride& ride, DateTime now);
bool IsOver(const Ride& ride);
/// The ride as `viewerId` may see it: only the rider is shown the PIN and the release secret.
Json RideJson(Server& server, const Ride& ride, const std::string& viewerId);
/// The ride of the path's id, when the caller rides or drives it; otherwise throws "RIDE_NOT_FOUND".
Ride& PartyRide(Server& server, const Request& request);
/// Both sides hear that the ride changed, and poll.
void Announce(Server& server, const Ride& ride);
/// The driver is now at `at`: the rider hears it and, on the trip, the coins there are collected.
void MoveDriver(Server& server, Ride& ride, Town::Place at);
/// `driverId` takes the ride and sets out from where it is.
void Accept(Server& server, Ride& ride, const std::string& driverId);
/// The trip has ended at the destination.
void Finish(Server& server, Ride& ride);

// Rides.Cancel.cpp

Response CancelPreview(Server& server, const Request& request);
Response Cancel(Server& server, const Request& request);

// Rides.Play.cpp

/// Counts the finished trip into both sides' ride game.
void CountTrip(Server& server, const Ride& ride);
Response Play(Server& server, const Request& request);

// Rides.Scripted.cpp

/// Offers searching rides to players, and moves the scripted driver and rider on by one step.
void RunScript(Server& server);
} // namespace Sandbox::RideService
