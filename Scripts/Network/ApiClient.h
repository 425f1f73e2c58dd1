#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/AuthDtos.h"

namespace ZuviQuest::Network
{
/// A request's body as JSON text: made from a record, a document or nothing (`{}`).
struct ApiBody
{
    ApiBody() = default;
    ApiBody(const Json& document) : Content(document.Dump()) {}
    template <JsonRecord Record>
    ApiBody(const Record& record) : Content(ToJson(record))
    {}

    std::string Content;
};

/// What a request needs before it may leave the device, and what its caller hears at once when that is missing.
struct ApiGate
{
    /// A held access token as well as the transport; otherwise the server judges the session.
    bool NeedsSession = false;
    ApiOutcome Refusal = ApiOutcome::NotSignedIn();
};

/// The one transport to the game server's REST API. It owns the session's tokens, which it keeps encrypted in the
/// preferences, and renews an expired one through a single refresh that all waiting requests share. It logs nothing.
///
///     const auto result = co_await ApiClient::Instance()->SendAsync<ClaimResponse>("POST", path, request, key);
///     if (result.IsSuccess && result.Data) ...
class ApiClient : public Singleton<ApiClient>
{
public:
    static constexpr auto PrefAccess = "zq.access";
    static constexpr auto PrefRefresh = "zq.refresh";

    /// Starts from the settings "api.baseUrl" and "api.socketUrl".
    ApiClient();

    std::string ApiBaseUrl;
    std::string WsBaseUrl;

    /// After new tokens were stored: at sign-in, and after each refresh.
    Event<AuthSession> OnAuthRefreshed;
    Event<> OnAuthCleared;

    /// Empty when none is held.
    const std::string& AccessToken() const { return _accessToken; }
    const std::string& RefreshToken() const { return _refreshToken; }
    /// Raised by every `SetSession` and `ClearSession`, never by a refresh. It tells late answers from current ones.
    std::int64_t SessionGeneration() const { return _sessionGeneration; }
    bool IsAuthenticated() const { return !_accessToken.empty(); }

    void SetSession(const AuthSession& session);
    /// Does nothing for none.
    void SetSession(const std::optional<AuthSession>& session);
    void ClearSession();

    /// Sends the request within the caller's routine, so that stopping the caller aborts it. `path` begins with "/".
    /// A 401 outside "/auth/" refreshes the token and repeats the request once. Whatever arrives after the session has
    /// changed becomes the failure "SESSION_CHANGED".
    template <class T>
    Routine<ApiResult<T>> SendAsync(std::string method, std::string path, ApiBody body = {},
                                    std::string idempotencyKey = {})
    {
        co_return ReadAs<T>(
            co_await Send({std::move(method), std::move(path), std::move(body), std::move(idempotencyKey)}));
    }

    /// The one way a REST client sends: `SendAsync` once `gate` lets the request go, and otherwise nothing is sent
    /// and the answer is the gate's refusal, before the routine first waits.
    template <class T>
    static Routine<ApiResult<T>> Request(ApiGate gate, std::string method, std::string path, ApiBody body = {},
                                         std::string idempotencyKey = {})
    {
        ApiClient* api = Instance();
        if (!api || (gate.NeedsSession && !api->IsAuthenticated()))
            co_return ApiResult<T>::Fail(gate.Refusal);
        co_return co_await api->SendAsync<T>(std::move(method), std::move(path), std::move(body),
                                             std::move(idempotencyKey));
    }

    /// `SendAsync` with no body, and with the answer as a document.
    Routine<ApiResult<Json>> SendEmptyAsync(std::string method, std::string path, std::string idempotencyKey = {});

    /// Renews the access token, near expiry or not. True when a fresh one is then held.
    Routine<bool> EnsureFreshAccessTokenAsync();

protected:
    void OnAwake() override;

private:
    struct Call
    {
        std::string Method;
        std::string Path;
        ApiBody Body;
        std::string IdempotencyKey;
    };

    struct RefreshFlight
    {
        std::int64_t Generation = 0;
        std::string Token;
        bool Done = false;
        bool Succeeded = false;
    };

    template <class T>
    static ApiResult<T> ReadAs(const ApiResult<Json>& answer)
    {
        if (!answer.Data)
            return {answer};
        Parsed<T> parsed = FromDocument<T>(*answer.Data);
        if (!parsed)
            return {ApiOutcome::Unreadable(answer.HttpStatus, parsed.Error)};
        return {answer, std::move(parsed.Value)};
    }

    Routine<ApiResult<Json>> Send(Call call);
    Routine<ApiResult<Json>> SendOnce(Call call);
    Routine<> RefreshAccessToken(std::int64_t generation);
    Routine<> RefreshRoutine(std::shared_ptr<RefreshFlight> flight);
    void StoreSession(const AuthSession& session);

    std::string _accessToken;
    std::string _refreshToken;
    std::int64_t _sessionGeneration = 0;
    /// The most recent refresh.
    std::shared_ptr<RefreshFlight> _refresh;
};
} // namespace ZuviQuest::Network
