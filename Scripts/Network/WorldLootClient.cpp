/*
 * Posts the nearby search and the claim of world loot through `ApiClient`, with a fixed network
 * error as the answer when there is no transport.
 */
#include "Scripts/Network/WorldLootClient.h"

#include "Engine/Core/Url.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network::WorldLootClient
{
namespace
{
/// What the caller hears before the transport has woken.
const ApiGate TransportOnly{.Refusal = {.HttpStatus = -1, .ErrorCode = "NETWORK_ERROR"}};
} // namespace

std::string ClaimPath(std::string_view spawnId)
{
    // Without escaping, an id such as a/b would split into two segments and address another route.
    return "/world-loot/" + Url::EscapeSegment(spawnId) + "/claim";
}

Routine<ApiResult<WorldLootNearbyResponse>> Nearby(WorldLootNearbyRequest body)
{
    return ApiClient::Request<WorldLootNearbyResponse>(TransportOnly, "POST", "/world-loot/nearby", std::move(body));
}

Routine<ApiResult<WorldLootClaimResponse>> Claim(std::string spawnId, WorldLootClaimRequest body,
                                                 std::string idempotencyKey)
{
    // The key is passed on as given, so repeating a claim under one key is up to the caller.
    return ApiClient::Request<WorldLootClaimResponse>(TransportOnly, "POST", ClaimPath(spawnId), std::move(body),
                                                      std::move(idempotencyKey));
}
} // namespace ZuviQuest::Network::WorldLootClient
