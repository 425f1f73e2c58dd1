#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"
#include "Scripts/Network/Dtos/ZuviPointDtos.h"

#include <optional>
#include <string>
#include <vector>

/// The game server's records of world loot: the spawns near a place, and the claim of one.
namespace ZuviQuest::Network
{
struct WorldLootNearbyRequest
{
    LatLng Center;
    /// Metres.
    int RadiusMeters = 750;
    int Limit = 100;
    JSON_FIELDS(Center, RadiusMeters, Limit)
};

/// One spawn. The server decides all about it; the client reads only its identity, place and availability.
struct WorldLootSummary
{
    std::string Id;
    /// Any kind containing "chest", in any case, is a treasure chest; every other is a gift.
    std::string Kind;
    /// "global_first" goes to the first explorer who claims it.
    std::string ClaimMode;
    /// None when the server left it out; such a spawn cannot stand on the map.
    std::optional<LatLng> Location;
    double DistanceM = 0;
    int GeofenceRadiusM = 0;
    Json RewardPreview;
    int CooldownRemainingSeconds = 0;
    bool Available = false;
    std::optional<DateTime> ExpiresAt;
    JSON_FIELDS(Id, Kind, ClaimMode, Location, DistanceM, GeofenceRadiusM, RewardPreview, CooldownRemainingSeconds,
                Available, ExpiresAt)
};

struct WorldLootNearbyResponse
{
    /// None for a null or missing list, which changes nothing on the map; an empty one clears it.
    std::optional<std::vector<WorldLootSummary>> Data;
    std::optional<DateTime> ServerTime;
    JSON_FIELDS(Data, ServerTime)
};

struct WorldLootClaimRequest
{
    LocationWithAccuracy Location;
    /// The device's time when the claim was made.
    DateTime CapturedAt;
    JSON_FIELDS(Location, CapturedAt)
};

struct WorldLootClaimResponse
{
    /// True when this explorer got the loot.
    bool Claimed = false;
    std::string ClaimId;
    std::string SpawnId;
    std::string Kind;
    std::string ClaimMode;
    /// The client reads its "xp" (a whole number) and "item" (a text), each of which may be absent.
    Json Reward;
    std::optional<DateTime> ClaimedAt;
    JSON_FIELDS(Claimed, ClaimId, SpawnId, Kind, ClaimMode, Reward, ClaimedAt)
};
} // namespace ZuviQuest::Network
