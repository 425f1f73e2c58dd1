#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
/// A reward object that stands at a place on earth.
struct LootSpawn
{
    std::string Id;
    /// "treasure_chest" or "gift".
    std::string Kind;
    /// "global_first" goes to the first claimer for good; "per_user" to each user once per cooldown.
    std::string ClaimMode;
    double Lat = 0;
    double Lng = 0;
    int GeofenceRadiusM = 40;
    int CooldownSeconds = 600;
    Json Reward;
    JSON_FIELDS(Id, Kind, ClaimMode, Lat, Lng, GeofenceRadiusM, CooldownSeconds, Reward)
};

struct LootClaim
{
    std::string SpawnId;
    std::string UserId;
    std::int64_t AtUnixSeconds = 0;
    JSON_FIELDS(SpawnId, UserId, AtUnixSeconds)
};

/// A chest and a gift a short walk from the town square.
struct LootState
{
    std::vector<LootSpawn> Spawns = DefaultSpawns();
    std::vector<LootClaim> Claims;
    JSON_FIELDS(Spawns, Claims)

    static std::vector<LootSpawn> DefaultSpawns();
};
} // namespace Sandbox
