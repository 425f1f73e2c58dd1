#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/WorldLootDtos.h"

namespace ZuviQuest::Network
{
/// The game server's world loot. Both calls go through `ApiClient` and answer with its result, never an exception.
namespace WorldLootClient
{
/// POST /world-loot/nearby.
Routine<ApiResult<WorldLootNearbyResponse>> Nearby(WorldLootNearbyRequest body);
/// POST /world-loot/{spawn id}/claim with the key; the id stays one segment of the path whatever it holds.
Routine<ApiResult<WorldLootClaimResponse>> Claim(std::string spawnId, WorldLootClaimRequest body,
                                                 std::string idempotencyKey);
/// The claim's path.
std::string ClaimPath(std::string_view spawnId);
} // namespace WorldLootClient
} // namespace ZuviQuest::Network
