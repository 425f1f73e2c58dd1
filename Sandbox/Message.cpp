/*
 * Builds answers, reads the parts of a request and matches paths against route patterns. The plain
 * lookups give empty text for what is missing, while `Caller` and the `Require` methods throw a
 * `Response`. That is not a `std::exception`, so whoever runs a handler must catch it by its own
 * type.
 */
#include "Sandbox/Message.h"

#include "Engine/Core/Text.h"

namespace Sandbox
{
namespace
{
Response Invalid(std::string_view field, std::string_view need)
{
    return Problem(400, "VALIDATION_FAILED", fmt::format("'{}' must be {}.", field, need));
}
} // namespace

Response::Response(int status, const Json& body) : Status(status), ContentType("application/json"), Body(body.Dump()) {}

Response Response::Bytes(std::string contentType, std::string bytes, int status)
{
    Response response;
    response.Status = status;
    response.ContentType = std::move(contentType);
    response.Body = std::move(bytes);
    return response;
}

Response Response::Redirect(std::string location)
{
    Response response = Bytes("text/plain", "Moved", 302);
    response.Headers.emplace_back("Location", std::move(location));
    return response;
}

Response Problem(int status, std::string_view code, std::string_view detail)
{
    const Json error = {{"code", code}, {"detail", detail}};
    const Json document = {{"type", "about:blank"},
                           {"title", code},
                           {"status", status},
                           {"detail", detail},
                           {"errors", Json::Array().Add(error)}};
    // Goes through `Bytes` because the JSON constructor would set the content type to
    // "application/json".
    return Response::Bytes("application/problem+json", document.Dump(), status);
}

std::string Request::Segment(const std::string& name) const
{
    const auto found = Segments.find(name);
    return found == Segments.end() ? "" : found->second;
}

std::string Request::Query(std::string_view name) const
{
    // The first of several parameters with the same name wins. Case matters here, unlike in
    // `Header`.
    for (const auto& [key, value] : Parameters)
        if (key == name)
            return value;
    return {};
}

std::string Request::Header(std::string_view name) const
{
    for (const auto& [key, value] : Headers)
        if (Text::EqualsIgnoreCase(key, name))
            return value;
    return {};
}

User& Request::Caller() const
{
    if (!Bearer)
        throw Problem(401, "UNAUTHORIZED", "The access token is missing or has expired.");
    return *Bearer;
}

const Json& Request::Require(std::string_view field) const
{
    const Json* value = &Body;
    // Goes one level down per name: "pickup.lat" reads `Body["pickup"]["lat"]`. The result is a
    // reference into `Body` and lives no longer than that.
    for (const std::string& name : Text::Split(field, '.'))
        value = &(*value)[name];
    if (value->IsNull())
        throw Invalid(field, "given");
    return *value;
}

std::string Request::RequireText(std::string_view field) const
{
    const Json& value = Require(field);
    if (!value.IsText() || Text::IsBlank(value.Text()))
        throw Invalid(field, "a text");
    return value.Text();
}

double Request::RequireNumber(std::string_view field) const
{
    const Json& value = Require(field);
    if (!value.IsNumber())
        throw Invalid(field, "a number");
    return value.Double();
}

// Takes one segment at a time from pattern and path. "/users/{id}" matches "/users/7" with "id" as
// "7", but not "/users/7/x", where "/x" is left over, nor "/users/", since a name needs a segment
// that is not empty.
std::optional<std::map<std::string, std::string>> Pattern::Match(std::string_view method, std::string_view path) const
{
    if (Method != "*" && Method != method)
        return std::nullopt;
    const auto takeSegment = [](std::string_view& rest) {
        rest.remove_prefix(rest.starts_with('/') ? 1 : 0);
        const std::string_view segment = rest.substr(0, rest.find('/'));
        rest.remove_prefix(segment.size());
        return segment;
    };
    std::map<std::string, std::string> matched;
    for (std::string_view pattern = Path; !pattern.empty();)
    {
        if (path.empty())
            return std::nullopt;
        const std::string_view wanted = takeSegment(pattern);
        if (wanted == "*")
        {
            matched["*"] = Url::Unescape(path.substr(1));
            return matched;
        }
        const std::string_view segment = takeSegment(path);
        // Unescaped only after the split, so "a%2Fb" stays one segment and gives "a/b".
        if (wanted.starts_with('{') && !segment.empty())
            matched[std::string(wanted.substr(1, wanted.size() - 2))] = Url::Unescape(segment);
        else if (wanted != segment)
            return std::nullopt;
    }
    return path.empty() ? std::optional(matched) : std::nullopt;
}

int Pattern::Vagueness() const
{
    constexpr int AnyRest = 1000;
    return Path.ends_with('*') ? AnyRest - int(Path.size()) : int(std::ranges::count(Path, '{'));
}
} // namespace Sandbox
