#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
/// The names and values of a query, unescaped, in order.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// An absolute address of any scheme: "https://host:8443/a/b?x=1#top", "pibbogo://wallet/callback?ok=1".
struct Url
{
    std::string Scheme; ///< Lower case.
    std::string UserInfo;
    std::string Host;     ///< Lower case.
    int Port = 0;         ///< The scheme's own for http, https, ws and wss when none is written; otherwise 0.
    std::string Path;     ///< Still escaped, dot segments resolved; at least "/".
    std::string Query;    ///< Still escaped, without the "?".
    std::string Fragment; ///< Still escaped, without the "#".

    /// Empty unless the text is an absolute address with a host.
    static std::optional<Url> Parse(std::string_view text);
    /// Resolves `reference`, which may itself be absolute, against the absolute address `base`.
    static std::optional<std::string> Resolve(std::string_view base, std::string_view reference);

    bool IsHttp() const { return Scheme == "http" || Scheme == "https"; }
    /// "scheme://host", with the port unless it is the scheme's own.
    std::string Origin() const;
    std::string PathAndQuery() const;
    /// The first query parameter of exactly that name, unescaped as a form value.
    std::optional<std::string> Parameter(std::string_view name) const;

    /// RFC 3986: everything but letters, digits and "-._~" becomes %XX.
    static std::string Escape(std::string_view text);
    /// As Escape, for one segment of a path: "." and ".." become "%2E" and "%2E%2E", so that it stays one segment
    /// that nobody removes as a step up.
    static std::string EscapeSegment(std::string_view text);
    /// Form encoding: a blank becomes "+".
    static std::string EscapeForm(std::string_view text);
    /// A malformed escape stays as it is written.
    static std::string Unescape(std::string_view text);
    /// Also reads "+" as a blank.
    static std::string UnescapeForm(std::string_view text);
    /// Reads "a=1&b=2" (a leading "?" is skipped) as form values. A name without "=" has an empty value.
    static QueryParameters ParseQuery(std::string_view query);
    /// "a=1&b=2", escaped by `Escape`.
    static std::string BuildQuery(const QueryParameters& parameters);
    /// The first parameter of that name, ignoring case, in whatever follows the first "?" of `link`, which need not
    /// be a valid address. Its value is unescaped but "+" stays; empty when there is none.
    static std::string LinkParameter(std::string_view link, std::string_view name);
};
} // namespace Engine
