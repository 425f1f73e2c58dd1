#include "Scripts/Network/WorldLootClient.h"

#include "Engine/Core/Url.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network::WorldLootClient
{
namespace
{
/// Only before the transport has woken.
constexpr auto NoTransport = "NETWORK_ERROR";
} // namespace

std::string ClaimPath(std::string_view spawnId)
{
    return "/world-loot/" + Url::EscapeSegment(spawnId) + "/claim";
}

Routine<ApiResult<WorldLootNearbyResponse>> Nearby(WorldLootNearbyRequest body)
{
    ApiClient* api = ApiClient::Instance();
    if (!api)
        co_return ApiResult<WorldLootNearbyResponse>::Fail(NoTransport, -1);
    co_return co_await api->SendAsync<WorldLootNearbyResponse>("POST", "/world-loot/nearby", body);
}

Routine<ApiResult<WorldLootClaimResponse>> Claim(std::string spawnId, WorldLootClaimRequest body,
                                                 std::string idempotencyKey)
{
    ApiClient* api = ApiClient::Instance();
    if (!api)
        co_return ApiResult<WorldLootClaimResponse>::Fail(NoTransport, -1);
    co_return co_await api->SendAsync<WorldLootClaimResponse>("POST", ClaimPath(spawnId), body,
                                                              std::move(idempotencyKey));
}
} // namespace ZuviQuest::Network::WorldLootClient
