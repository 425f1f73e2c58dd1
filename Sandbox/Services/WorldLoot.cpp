/*
 * Lists reward objects around a position and lets a caller claim them. Both requests read the
 * spawns and past claims from the server's LootState, measure the distance on a sphere and ask
 * CooldownFor whether the caller may claim. Only a successful claim changes that state: it appends
 * a record, which later listings and claims then take into account. Availability is never stored
 * but worked out from the records each time, so removing a record makes its spawn claimable again
 * sooner.
 */
#include "Sandbox/Services/WorldLoot.h"

#include "Engine/Core/Math.h"
#include "Sandbox/Town/Town.h"

#include <algorithm>
#include <cmath>

namespace Sandbox
{
namespace
{
constexpr double EarthRadiusMeters = 6371000;
constexpr int MaxRadiusMeters = 5000;
constexpr int MaxLimit = 500;
constexpr double MaxAccuracyMeters = 50;

// The haversine formula, with coordinates in degrees. It stays accurate over the few metres that a
// geofence check depends on.
double DistanceMeters(double lat1, double lng1, double lat2, double lng2)
{
    const double toRadians = std::numbers::pi / 180;
    const double dLat = (lat2 - lat1) * toRadians;
    const double dLng = (lng2 - lng1) * toRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can lift the root slightly above 1 for opposite points of the globe, where asin
    // would give NaN.
    return 2 * EarthRadiusMeters * std::asin(std::min(1.0, std::sqrt(a)));
}

// Reads an optional whole number from the top level of the body. A missing or null field gives the
// fallback, which is not checked against the range; any other value that is not an integer from
// min to max is refused with 400.
int RequireWhole(const Request& request, std::string_view field, int min, int max, int fallback)
{
    const Json* value = request.Body.IsObject() ? request.Body.Find(field) : nullptr;
    if (!value || value->IsNull())
        return fallback;
    // The range is tested on the 64-bit value, before it is narrowed to int below.
    if (!value->IsInteger() || value->Int64() < min || value->Int64() > max)
        throw Problem(400, "VALIDATION_FAILED", std::string(field) + " is out of range");
    return value->Int();
}

/// Seconds until the caller may claim it again; 0 when it may now, -1 when nobody ever may.
std::int64_t CooldownFor(const LootState& loot, const LootSpawn& spawn, const std::string& userId, std::int64_t now)
{
    std::int64_t wait = 0;
    for (const LootClaim& claim : loot.Claims)
    {
        if (claim.SpawnId != spawn.Id)
            continue;
        // One claim by anybody is enough, so neither the user nor the time matters here.
        if (spawn.ClaimMode == "global_first")
            return -1;
        // Claimed at 1000 with a cooldown of 600, at 1300 there are 300 seconds left. Once the
        // time has passed the term is negative and the maximum keeps 0, so -1 comes from the
        // "global_first" case alone.
        if (claim.UserId == userId)
            wait = std::max(wait, claim.AtUnixSeconds + spawn.CooldownSeconds - now);
    }
    return wait;
}

Response Nearby(Server& server, const Request& request)
{
    const double lat = request.RequireNumber("center.lat");
    const double lng = request.RequireNumber("center.lng");
    const int radius = RequireWhole(request, "radiusMeters", 1, MaxRadiusMeters, 750);
    const int limit = RequireWhole(request, "limit", 1, MaxLimit, 100);
    const std::string userId = request.Caller().Id;
    const std::int64_t now = server.Now().UnixSeconds();
    const LootState& loot = server.State<LootState>();

    Json data = Json::Array();
    for (const LootSpawn& spawn : loot.Spawns)
    {
        const double distance = DistanceMeters(lat, lng, spawn.Lat, spawn.Lng);
        // The limit cuts in the order of the spawn list, not by distance, so the result need not
        // hold the nearest ones.
        if (distance > radius || int(data.Size()) >= limit)
            continue;
        const std::int64_t wait = CooldownFor(loot, spawn, userId, now);
        // A spawn that is gone for good has a wait of -1: it is listed with a cooldown of 0 but as
        // not available.
        data.Add(Json{{"id", spawn.Id},
                      {"kind", spawn.Kind},
                      {"claimMode", spawn.ClaimMode},
                      {"location", Json{{"lat", spawn.Lat}, {"lng", spawn.Lng}}},
                      {"distanceM", distance},
                      {"geofenceRadiusM", spawn.GeofenceRadiusM},
                      {"rewardPreview", spawn.Reward},
                      {"cooldownRemainingSeconds", std::max<std::int64_t>(0, wait)},
                      {"available", wait == 0},
                      {"expiresAt", server.Now().AddDays(1).ToIso()}});
    }
    return Json{{"data", data}, {"serverTime", server.Now().ToIso()}};
}

Response Claim(Server& server, const Request& request)
{
    const std::string userId = request.Caller().Id;
    const double lat = request.RequireNumber("location.lat");
    const double lng = request.RequireNumber("location.lng");
    const double accuracy = request.RequireNumber("location.accuracyM");
    if (!DateTime::Parse(request.RequireText("capturedAt")))
        throw Problem(400, "VALIDATION_FAILED", "capturedAt is not a date");

    LootState& loot = server.State<LootState>();
    const auto spawn = std::ranges::find(loot.Spawns, request.Segment("id"), &LootSpawn::Id);
    if (spawn == loot.Spawns.end())
        throw Problem(404, "WORLD_LOOT_NOT_FOUND");
    // Tested before the distance, so that an imprecise fix is reported as such and not as being
    // out of range.
    if (accuracy > MaxAccuracyMeters)
        throw Problem(422, "GPS_ACCURACY_TOO_LOW");
    if (DistanceMeters(lat, lng, spawn->Lat, spawn->Lng) > spawn->GeofenceRadiusM)
        throw Problem(422, "WORLD_LOOT_OUT_OF_RANGE");
    const std::int64_t now = server.Now().UnixSeconds();
    // Uses the same `now` as the record below, so the check and the new cooldown start from one
    // instant.
    const std::int64_t wait = CooldownFor(loot, *spawn, userId, now);
    if (wait < 0)
        throw Problem(409, "WORLD_LOOT_ALREADY_CLAIMED");
    if (wait > 0)
        throw Problem(409, "WORLD_LOOT_COOLDOWN");

    // Comes after every refusal, so a rejected attempt starts no cooldown and uses up no chest.
    loot.Claims.push_back({spawn->Id, userId, now});
    // A "per_user" claim changes nothing for the other players, so it is not announced.
    if (spawn->ClaimMode == "global_first")
        server.PushToAll("worldloot:claimed", Json{{"spawnId", spawn->Id}, {"globallyUnavailable", true}});
    return Json{{"claimed", true},
                {"claimId", server.NewId("claim")},
                {"spawnId", spawn->Id},
                {"kind", spawn->Kind},
                {"claimMode", spawn->ClaimMode},
                {"reward", spawn->Reward},
                {"claimedAt", server.Now().ToIso()}};
}
} // namespace

// Fills a new LootState through its member initializer. Geofence and cooldown are left out here
// and take the defaults of LootSpawn, 40 metres and 600 seconds.
std::vector<LootSpawn> LootState::DefaultSpawns()
{
    const Town::Place chest = Town::FromSquare(24, -2);
    const Town::Place gift = Town::FromSquare(4, -24);
    return {{.Id = "loot-chest-square",
             .Kind = "treasure_chest",
             .ClaimMode = "global_first",
             .Lat = chest.Latitude,
             .Lng = chest.Longitude,
             .Reward = Json{{"xp", 25}, {"item", "Gem"}}},
            {.Id = "loot-gift-park",
             .Kind = "gift",
             .ClaimMode = "per_user",
             .Lat = gift.Latitude,
             .Lng = gift.Longitude,
             .Reward = Json{{"xp", 10}}}};
}

void InstallWorldLoot(Server& server)
{
    server.Api("POST", "/world-loot/nearby", Nearby);
    // A claim repeated without idempotency would meet its own record and get a 409 although the
    // first one succeeded.
    server.Api("POST", "/world-loot/{id}/claim", Claim).Idempotent();
}
} // namespace Sandbox
