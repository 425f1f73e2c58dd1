/*
 * Builds and sends the voice API's requests and reads expiry times and error texts out of JSON.
 * SendWithFreshBearerRetry takes a builder instead of a finished request: it renews a token that
 * is about to expire, builds and sends, and answers a 401 with one renewal and one rebuilt
 * request. The bearer token is read from ApiClient while a request is being built, so the order of
 * renewing first and building afterwards matters.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float PostTimeoutSeconds = 12;
constexpr std::int64_t RefreshSkewSeconds = 60;
constexpr int Unauthorized = 401;

void AttachCoreBearer(HttpRequest& request)
{
    // Without a client or a token the request goes out with no Authorization header.
    const auto* api = ApiClient::Instance();
    if (api && !api->AccessToken().empty())
        request.Headers.emplace_back("Authorization", "Bearer " + api->AccessToken());
}

bool CanRefresh()
{
    const auto* api = ApiClient::Instance();
    return api && api->IsAuthenticated() && !api->RefreshToken().empty();
}
} // namespace

bool PibboVoiceManager::IsAnswered(const HttpResponse& response)
{
    // A status of 0 or below counts as no answer; 204 and 302 pass, 400 does not.
    return response.Status > 0 && response.Status < 400;
}

std::string PibboVoiceManager::Quoted(std::string_view text)
{
    return "\"" + EscapeJson(text) + "\"";
}

HttpRequest PibboVoiceManager::GetJson(std::string path, float timeoutSeconds, bool withBearer) const
{
    HttpRequest request{.Url = VoiceApiBase() + path, .TimeoutSeconds = timeoutSeconds};
    if (withBearer)
        AttachCoreBearer(request);
    return request;
}

HttpRequest PibboVoiceManager::PostJson(std::string path, std::string json) const
{
    // An empty body is sent as {}, so that the content is valid JSON, as its header says.
    HttpRequest request{.Method = "POST",
                        .Url = VoiceApiBase() + path,
                        .Headers = {{"Content-Type", "application/json"}},
                        .Body = json.empty() ? "{}" : std::move(json),
                        .TimeoutSeconds = PostTimeoutSeconds};
    AttachCoreBearer(request);
    return request;
}

Routine<> PibboVoiceManager::EnsureVoiceAuthFreshIfNeeded()
{
    auto* api = ApiClient::Instance();
    if (CanRefresh() && IsAccessTokenExpiringSoon(api->AccessToken(), RefreshSkewSeconds))
        co_await api->EnsureFreshAccessTokenAsync();
}

Routine<HttpResponse> PibboVoiceManager::SendWithFreshBearerRetry(RequestBuilder buildRequest)
{
    if (!buildRequest)
        co_return HttpResponse{};
    co_await EnsureVoiceAuthFreshIfNeeded();
    HttpResponse first = co_await Http::Send(buildRequest());
    if (first.Status != Unauthorized || !CanRefresh())
        co_return first;
    // One resend, with the token the refresh brought; a failed refresh leaves the 401 as the answer.
    if (!co_await ApiClient::Instance()->EnsureFreshAccessTokenAsync())
        co_return first;
    // The builder runs again because the first request still holds the old token.
    co_return co_await Http::Send(buildRequest());
}

bool PibboVoiceManager::IsAccessTokenExpiringSoon(std::string_view jwt, std::int64_t skewSeconds)
{
    const std::vector<std::string> parts = Text::Split(jwt, '.');
    if (jwt.empty() || parts.size() != 3)
        return false;
    // A JWT uses the URL-safe base64 alphabet without padding, so both are converted back: 22
    // characters get two equals signs, 43 get one, 44 none.
    std::string payload = Text::Replace(Text::Replace(parts[1], "-", "+"), "_", "/");
    payload += payload.size() % 4 == 2 ? "==" : payload.size() % 4 == 3 ? "=" : "";
    const auto bytes = FromBase64(payload);
    const auto claims = bytes ? FromJson<JwtExpDto>(*bytes) : Parsed<JwtExpDto>{};
    if (!claims || claims->exp <= 0)
        return false;
    // With an exp of 1000 and a skew of 60 this turns true at 940.
    return Time::UnixSeconds() + skewSeconds >= claims->exp;
}

std::string PibboVoiceManager::TryExtractError(std::string_view body, std::string fallback)
{
    if (Text::IsBlank(body))
        return fallback;
    const auto answer = FromJson<SimpleOkRespDto>(body);
    if (!answer)
        return fallback;
    if (!answer->message.empty())
        return answer->message;
    return answer->error.empty() ? fallback : answer->error;
}

std::string PibboVoiceManager::EscapeJson(std::string_view text)
{
    // The JSON writer escapes exactly as a JSON string requires; the quotes around it are not wanted here.
    const std::string quoted = Json(std::string(text)).Dump();
    // The dumped string has at least its two quotes, so the subtraction cannot wrap.
    return quoted.substr(1, quoted.size() - 2);
}
} // namespace ZuviQuest::Network
