#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Url.h"
#include "Sandbox/Listener.h"

#include <map>

namespace Sandbox
{
using namespace Engine;

struct User;

/// An answer. A handler returns it, or throws it from any depth.
struct Response
{
    int Status = 204;
    std::string ContentType;
    std::string Body;
    HeaderList Headers;

    /// 204, with no body.
    Response() = default;
    Response(const Json& body) : Response(200, body) {}
    Response(int status, const Json& body);

    static Response Bytes(std::string contentType, std::string bytes, int status = 200);
    static Response Redirect(std::string location);

    bool IsSuccess() const { return Status >= 200 && Status <= 299; }
    /// The body as a document; null when it is none.
    Json Document() const { return Json::ParseOrNull(Body); }
};

/// A problem document that carries `code` as its title and as the code of its first error.
Response Problem(int status, std::string_view code, std::string_view detail = {});

struct Request
{
    std::string Method;
    /// Without the query, and still escaped.
    std::string Path;
    QueryParameters Parameters;
    HeaderList Headers;
    /// The body as it came, and as a document (null when it is none).
    std::string RawBody;
    Json Body;
    /// What the route's "{name}" and "*" segments matched, unescaped.
    std::map<std::string, std::string> Segments;
    /// Whoever holds the bearer token, if that is valid. The server's accounts own it.
    User* Bearer = nullptr;
    /// In the request record: the status of the answer, or 0 when the request was dropped.
    int Status = 0;

    /// Each of these is empty when there is no such thing.
    std::string Segment(const std::string& name) const;
    std::string Query(std::string_view name) const;
    std::string Header(std::string_view name) const;

    /// The signed-in user. Throws the 401 problem "UNAUTHORIZED".
    User& Caller() const;

    /// A member of the body, or of an object in it ("pickup.lat"). They throw the 400 problem "VALIDATION_FAILED" when
    /// it is missing, null, or not a text with something in it, or not a number.
    const Json& Require(std::string_view field) const;
    std::string RequireText(std::string_view field) const;
    double RequireNumber(std::string_view field) const;
};

/// Which requests a route, a fault or a look into the record means. The method may be "*". In the path "{name}" stands
/// for one segment and a final "*" for all the rest.
struct Pattern
{
    std::string Method;
    std::string Path;

    /// What the wildcards matched, or nothing when the request is another one.
    std::optional<std::map<std::string, std::string>> Match(std::string_view method, std::string_view path) const;
    /// Of two patterns that match, the one for which this is lower is the closer.
    int Vagueness() const;
};
} // namespace Sandbox
