/*
 * Turns requests into responses, whether they come from the network or from a scripted `Call`. A
 * network request is parked in `_clients` as `Arrived` until `Serve` takes it up, while `Call`
 * builds one and handles it on the spot. Unless a fault answers first, both reach `Handle`, which
 * finds the route, resolves the bearer token and runs the handler. Successful answers of routes
 * that need a key are kept in the server's state, so a repeat is answered without running the
 * handler again.
 */
#include "Sandbox/Server.h"
#include "Engine/Core/Log.h"

namespace Sandbox
{
namespace
{
constexpr std::string_view BearerPrefix = "Bearer ";

/// The first successful answer for each idempotency key.
struct Replays
{
    struct Answer
    {
        int Status = 0;
        std::string ContentType;
        std::string Body;
        JSON_FIELDS(Status, ContentType, Body)
    };

    std::map<std::string, Answer> ByKey;
    JSON_FIELDS(ByKey)
};

Request MakeRequest(std::string method, std::string_view target, HeaderList headers, std::string body)
{
    // Without a '?', `find` gives npos and `min` turns it into the target's size, so the path is
    // the whole target and the query is empty. "/pets?x=1" splits into "/pets" and "?x=1".
    const std::size_t queryStart = std::min(target.find('?'), target.size());
    // Parsed ahead of the initializer, where `RawBody` takes the text away before `Body` is set.
    Json document = Json::ParseOrNull(body);
    return {.Method = std::move(method),
            .Path = std::string(target.substr(0, queryStart)),
            .Parameters = Url::ParseQuery(target.substr(queryStart)),
            .Headers = std::move(headers),
            .RawBody = std::move(body),
            .Body = std::move(document)};
}
} // namespace

Route& Server::Api(std::string method, std::string_view path, Route::Handler handler)
{
    Route& route = Web(std::move(method), std::string(ApiRoot).append(path), std::move(handler));
    route.NeedsToken = true;
    return route;
}

Route& Server::Web(std::string method, std::string path, Route::Handler handler)
{
    // A deque leaves its elements in place when it grows at the end, so the returned reference
    // stays valid while more routes are added.
    return _routes.emplace_back(Route{{std::move(method), std::move(path)}, std::move(handler)});
}

Route& Server::Api(std::string method, std::string_view path, Route::Function function)
{
    return Api(std::move(method), path, [this, function](const Request& request) { return function(*this, request); });
}

Route& Server::Web(std::string method, std::string path, Route::Function function)
{
    return Web(std::move(method), std::move(path),
               [this, function](const Request& request) { return function(*this, request); });
}

Response Server::Call(const User* user, std::string method, std::string target, const Json& body)
{
    // A fresh key for each call satisfies routes that demand one, and keeps one call from getting
    // another's stored answer.
    HeaderList headers = {{"Idempotency-Key", NewId("call")}};
    if (user)
        headers.emplace_back("Authorization", std::string(BearerPrefix) + Users().IssueAccessToken(*user, Now()));
    Request request = MakeRequest(std::move(method), target, std::move(headers), body.IsNull() ? "" : body.Dump());
    // The path is tried as given first. Only if no route matches does "/me" become "/api/v1/me",
    // and `Handle` then looks it up anew.
    if (!FindRoute(request))
        request.Path.insert(0, ApiRoot);
    return Handle(request);
}

void Server::OnRequest(Peer peer, std::string method, std::string target, HeaderList headers, std::string body)
{
    // Replaces all that was kept for this peer, a held answer and a socket user included. The new
    // serial makes a release timer of the earlier client miss this one.
    _clients[peer] = {.Status = {PeerStatus::Arrived},
                      .Asked = MakeRequest(std::move(method), target, std::move(headers), std::move(body)),
                      .Serial = ++_clientsSeen};
}

void Server::OnGone(Peer peer)
{
    _clients.erase(peer);
}

const Route* Server::FindRoute(Request& request) const
{
    const Route* closest = nullptr;
    for (const Route& route : _routes)
    {
        auto segments = route.Where.Match(request.Method, request.Path);
        // Equal vagueness also replaces the choice, so that a later route can override an earlier
        // one: of matches rated 2, 1 and 1, the third wins. The segments change only together with
        // `closest`, so they belong to the route returned.
        if (segments && (!closest || route.Where.Vagueness() <= closest->Where.Vagueness()))
        {
            closest = &route;
            request.Segments = std::move(*segments);
        }
    }
    return closest;
}

Response Server::Handle(Request& request)
{
    try
    {
        return Dispatch(request);
    }
    catch (const Response& thrown)
    {
        // A thrown response is an ordinary answer, which lets a helper deep inside a handler end
        // the request.
        return thrown;
    }
    catch (...)
    {
        Log::EscapedException("The sandbox's " + request.Method + " " + request.Path);
        return Problem(500, "INTERNAL_ERROR");
    }
}

Response Server::Dispatch(Request& request)
{
    const Route* route = FindRoute(request);
    if (!route)
        return Problem(404, "NOT_FOUND", "There is no such route.");
    if (const std::string authorization = request.Header("Authorization"); authorization.starts_with(BearerPrefix))
        request.Bearer = Users().FindByAccessToken(authorization.substr(BearerPrefix.size()), Now());
    // The result is not used. The call stops a request that has no signed-in user before the
    // handler or a stored answer is reached, so `Bearer` must be set by now.
    if (route->NeedsToken)
        request.Caller();
    return route->NeedsKey ? AnswerOnce(*route, request) : route->Answer(request);
}

Response Server::AnswerOnce(const Route& route, const Request& request)
{
    const std::string key = request.Header("Idempotency-Key");
    if (key.empty())
        return Problem(400, "IDEMPOTENCY_KEY_REQUIRED");
    // The user's id is part of the scope, so two users who send the same key do not share an
    // answer. Without a bearer the id part is empty.
    const std::string scope = fmt::format("{} {} {}", request.Bearer ? request.Bearer->Id : "", request.Path, key);
    auto& replays = State<Replays>().ByKey;
    if (const auto found = replays.find(scope); found != replays.end())
        return Response::Bytes(found->second.ContentType, found->second.Body, found->second.Status);
    Response response = route.Answer(request);
    // A failure is not kept, so the client can try again with the same key and reach the handler.
    if (response.IsSuccess())
        replays[scope] = {response.Status, response.ContentType, response.Body};
    return response;
}
} // namespace Sandbox
