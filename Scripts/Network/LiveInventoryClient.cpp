/*
 * Reads a user's inventory and equips an avatar over HTTP. Both routines build their URL from
 * BaseUrl, add the token from Credentials, wait for the reply and then call their completion
 * exactly once, on failure as well as success. They keep no state between calls; the base address
 * and token are read from ApiClient for each request.
 */
#include "Scripts/Network/LiveInventoryClient.h"

#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network::LiveInventoryClient
{
namespace
{
/// The account's token: the user id alone must not be enough to read or dress someone.
HttpHeaders Credentials()
{
    const ApiClient* api = ApiClient::Instance();
    // Without a token the request still goes out, only without the Authorization header, and the
    // server decides.
    if (!api || api->AccessToken().empty())
        return {};
    return {{"Authorization", "Bearer " + api->AccessToken()}};
}
} // namespace

std::string DefaultBaseUrl()
{
    // Trailing slashes are cut because the paths added later begin with one: "/api/" plus
    // "/user/equip" would otherwise hold a double slash.
    return Text::TrimEnd(Settings::Text("api.baseUrl"), "/");
}

std::string BaseUrl()
{
    const ApiClient* api = ApiClient::Instance();
    return api && !api->ApiBaseUrl.empty() ? Text::TrimEnd(api->ApiBaseUrl, "/") : DefaultBaseUrl();
}

Routine<> FetchInventory(std::string userId, FetchCompletion onComplete)
{
    // Escaping keeps an id such as "a&b" one query value instead of starting a second parameter.
    const HttpResponse response =
        co_await Http::Send({.Url = BaseUrl() + "/user/inventory?userId=" + Url::Escape(userId),
                             .Headers = Credentials(),
                             .TimeoutSeconds = TimeoutSeconds});
    if (!response.IsSuccess())
    {
        Log::Warning("[LiveInventoryClient] FetchInventory failed: {} ({})", response.Error, response.Status);
        onComplete(false, std::nullopt);
        co_return;
    }
    // Two layers are tested: the outer one is empty when the JSON can't be parsed, the inner one
    // when the body is a plain `null`. A successful reply without data counts as an empty
    // inventory, not as a failure.
    const auto reply = FromJson<std::optional<LiveInventoryResponse>>(response.Body);
    if (!reply)
    {
        Log::Error("[LiveInventoryClient] JSON Parse error: {}", reply.Error);
        onComplete(false, std::nullopt);
    }
    else if (!reply->has_value() || !(*reply)->Success)
        onComplete(false, std::nullopt);
    else
        onComplete(true, (*reply)->Data.value_or(std::vector<LiveInventoryItemDto>{}));
}

Routine<> EquipAvatar(std::string userId, std::string assetId, EquipCompletion onComplete)
{
    HttpHeaders headers = Credentials();
    headers.emplace_back("Content-Type", "application/json");
    const HttpResponse response =
        co_await Http::Send({.Method = "POST",
                             .Url = BaseUrl() + "/user/equip",
                             .Headers = std::move(headers),
                             .Body = ToJson(EquipAvatarRequest{.UserId = userId, .AssetId = assetId}),
                             .TimeoutSeconds = TimeoutSeconds});
    if (!response.IsSuccess())
    {
        Log::Warning("[LiveInventoryClient] EquipAvatar failed: {} -> {}", response.Error, response.Body);
        onComplete(false, response.Error);
        co_return;
    }
    // The request has already succeeded by its HTTP status here, so a body that can't be parsed is
    // still reported as equipped. A readable one decides by its own success flag, with "OK"
    // standing in for an absent message.
    const auto reply = FromJson<std::optional<EquipAvatarResponse>>(response.Body);
    if (!reply)
        onComplete(true, "Equipped");
    else if (!reply->has_value())
        onComplete(false, "OK");
    else
        onComplete((*reply)->Success, (*reply)->Message.value_or("OK"));
}
} // namespace ZuviQuest::Network::LiveInventoryClient
