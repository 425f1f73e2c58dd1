/*
 * Carries requests to the game server and turns each answer into one result, renewing the session
 * on the way. Send wraps SendOnce: after a 401 it waits for a refresh and repeats the call once,
 * and requests that fail together share one RefreshFlight. The generation counter ties them
 * together: setting or clearing a session raises it, a refresh does not, and routines compare it
 * after waiting because the tokens may have changed meanwhile.
 */
#include "Scripts/Network/ApiClient.h"

#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/KeyStore.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float TimeoutSeconds = 30;
constexpr int Unauthorized = 401;
constexpr int NoStatus = -1;

using Answer = ApiResult<Json>;

std::string LoadToken(std::string_view key)
{
    // A token that cannot be revealed becomes empty, which IsAuthenticated reads as signed out.
    return Service<Platform::KeyStore>().Reveal(Prefs::GetString(key)).value_or("");
}

void StoreToken(std::string_view key, const std::string& token)
{
    Prefs::SetString(key, Service<Platform::KeyStore>().Protect(token));
}

std::optional<ProblemJson> FindProblem(const HttpResponse& response)
{
    const bool isDeclared = Text::Contains(response.Header("Content-Type"), "application/problem+json");
    // A cheap text test for problems sent under another content type. Ordinary objects with a
    // "type" field pass too, so BuildResult checks the status before it fails a successful
    // response.
    const bool looksLikeOne =
        Text::Contains(response.Body, "\"type\"") && Text::TrimStart(response.Body).starts_with('{');
    return isDeclared || looksLikeOne ? FromJson<ProblemJson>(response.Body).Value : std::nullopt;
}

Answer BuildResult(const HttpResponse& response)
{
    const int status = response.Status;
    if (status == 0)
        return Answer::Fail("NETWORK_ERROR", NoStatus,
                            ProblemJson{.Title = Text::OrIfEmpty(response.Error, "Network error")});
    const std::optional<ProblemJson> problem = FindProblem(response);
    // The document's own status outranks the response code: a 200 whose problem says 403 becomes a
    // failure with 403.
    if (problem && problem->Status >= 400)
        return Answer::Fail(ProblemJsonExtensions::CodeOrTitle(problem), problem->Status, problem);
    if (!response.IsSuccess())
        return Answer::Fail(
            "HTTP_" + std::to_string(status), status,
            problem.value_or(ProblemJson{.Title = Text::OrIfEmpty(response.Error, "HTTP request failed")}));
    if (response.Body.empty())
        return Answer::Ok(std::nullopt, status);
    Parsed<Json> document = Json::Parse(response.Body);
    if (!document)
        return Answer::Fail(ApiOutcome::Unreadable(status, document.Error));
    // A literal null counts as no data, so ReadAs does not try to build a record from it.
    if (document->IsNull())
        document.Value.reset();
    return Answer::Ok(std::move(document.Value), status);
}
} // namespace

ApiClient::ApiClient() : ApiBaseUrl(Settings::Text("api.baseUrl")), WsBaseUrl(Settings::Text("api.socketUrl")) {}

void ApiClient::OnAwake()
{
    _accessToken = LoadToken(PrefAccess);
    _refreshToken = LoadToken(PrefRefresh);
}

void ApiClient::SetSession(const AuthSession& session)
{
    // Raised before storing, because StoreSession raises OnAuthRefreshed and its listeners should
    // already see the new generation.
    ++_sessionGeneration;
    StoreSession(session);
}

void ApiClient::SetSession(const std::optional<AuthSession>& session)
{
    if (session)
        SetSession(*session);
}

void ApiClient::StoreSession(const AuthSession& session)
{
    _accessToken = session.AccessToken;
    _refreshToken = session.RefreshToken;
    StoreToken(PrefAccess, _accessToken);
    StoreToken(PrefRefresh, _refreshToken);
    Prefs::Save();
    // Comes last, so that listeners find both tokens replaced and saved.
    OnAuthRefreshed.Raise(session);
}

void ApiClient::ClearSession()
{
    _accessToken.clear();
    _refreshToken.clear();
    ++_sessionGeneration;
    Prefs::DeleteKey(PrefAccess);
    Prefs::DeleteKey(PrefRefresh);
    Prefs::Save();
    OnAuthCleared.Raise();
}

Routine<Answer> ApiClient::SendEmptyAsync(std::string method, std::string path, std::string idempotencyKey)
{
    return Send({std::move(method), std::move(path), {}, std::move(idempotencyKey)});
}

Routine<Answer> ApiClient::Send(Call call)
{
    const std::int64_t generation = _sessionGeneration;
    const std::string token = _accessToken;
    // Passed as a copy: SendOnce moves the body out, and the repeat needs it again with the same
    // idempotency key.
    Answer answer = co_await SendOnce(call);

    const bool canRenew = !call.Path.starts_with("/auth/") && !_refreshToken.empty();
    if (generation == _sessionGeneration && answer.HttpStatus == Unauthorized && canRenew)
    {
        // Requests A and B both leave with T1. If A's 401 has already brought T2, B's later 401
        // finds a different token here and repeats at once, without a second refresh.
        if (_accessToken == token)
            co_await RefreshAccessToken(generation);
        if (generation == _sessionGeneration && IsAuthenticated())
            answer = co_await SendOnce(call);
    }
    if (generation != _sessionGeneration)
        co_return Answer::Fail(ApiOutcome::SessionChanged());
    co_return answer;
}

Routine<Answer> ApiClient::SendOnce(Call call)
{
    HttpRequest request{
        .Method = call.Method,
        .Url = ApiBaseUrl + call.Path,
        .Headers = {{"Accept", "application/vnd.zuviquest.v1+json"}, {"Content-Type", "application/json"}},
        .Body = std::move(call.Body.Content),
        .TimeoutSeconds = TimeoutSeconds};
    // Read at each sending, so a repeated call carries the renewed token.
    if (IsAuthenticated())
        request.Headers.emplace_back("Authorization", "Bearer " + _accessToken);
    if (!call.IdempotencyKey.empty())
        request.Headers.emplace_back("Idempotency-Key", call.IdempotencyKey);
    co_return BuildResult(co_await Http::Send(std::move(request)));
}

Routine<> ApiClient::RefreshAccessToken(std::int64_t generation)
{
    // A flight is joined only while it runs and belongs to the same session; otherwise a new one
    // starts with the current refresh token.
    if (!_refresh || _refresh->Done || _refresh->Generation != generation)
    {
        _refresh = std::make_shared<RefreshFlight>(generation, _refreshToken);
        // Runs as its own routine, so stopping one waiting request does not stop the refresh that
        // others share.
        Start(RefreshRoutine(_refresh));
    }
    co_await Until([this, flight = _refresh] { return flight->Done || _sessionGeneration != flight->Generation; });
}

Routine<> ApiClient::RefreshRoutine(std::shared_ptr<RefreshFlight> flight)
{
    // Marks the flight done on every way out, including the early return, since the waiting
    // requests poll this flag.
    const ScopeExit land([&flight] { flight->Done = true; });
    const auto result =
        ReadAs<AuthSession>(co_await SendOnce({"POST", "/auth/refresh", RefreshRequest{flight->Token}}));
    // An answer for an earlier session must neither overwrite nor clear the tokens held now.
    if (_sessionGeneration != flight->Generation || _refreshToken != flight->Token)
        co_return;
    // Only a 401 ends the session. After a network error or a 500 the tokens stay, and a later
    // request can try again.
    if (result.Data && !result.Data->AccessToken.empty())
    {
        StoreSession(*result.Data);
        flight->Succeeded = true;
    }
    else if (result.HttpStatus == Unauthorized)
        ClearSession();
}

Routine<bool> ApiClient::EnsureFreshAccessTokenAsync()
{
    if (_refreshToken.empty())
        co_return false;
    const std::int64_t generation = _sessionGeneration;
    const std::string token = _accessToken;
    co_await RefreshAccessToken(generation);
    // Another flight may have replaced _refresh before this routine resumes, so a changed token
    // counts as renewal too.
    const bool wasRenewed = (_refresh->Generation == generation && _refresh->Succeeded) || _accessToken != token;
    co_return generation == _sessionGeneration&& IsAuthenticated() && wasRenewed;
}
} // namespace ZuviQuest::Network
