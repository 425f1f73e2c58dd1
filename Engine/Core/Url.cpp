/*
 * Splits, joins and resolves addresses through curl's URL parser, and does the escaping and query
 * reading by hand. Parse and Resolve each use a curl handle of their own, so calls share no state.
 * Path, query and fragment stay escaped in the struct; they are decoded when a parameter is asked
 * for, since decoding earlier would turn an escaped "&" or "=" into a separator.
 */
#include "Engine/Core/Url.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Curl.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"

namespace Engine
{
namespace
{
class CurlUrl
{
public:
    /// A second address is resolved against the first.
    bool Set(std::string_view text)
    {
        // curl refuses raw blanks, so those inside the address are escaped first.
        const std::string escaped = Text::Replace(Text::Trim(text), " ", "%20");
        // c_str() would end at an embedded NUL and curl would judge a shorter address than the
        // caller gave, so such text is refused. The flag admits schemes that curl itself cannot
        // transfer.
        return escaped.find('\0') == std::string::npos &&
               Curl().UrlSet(_handle.get(), CURLUPART_URL, escaped.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }

    std::string Get(CURLUPart part) const
    {
        // Stays null when the address lacks the part, which then reads as empty text. What curl
        // does return must go back through its own Free.
        char* text = nullptr;
        Curl().UrlGet(_handle.get(), part, &text, 0);
        const std::unique_ptr<char, void (*)(void*)> owner(text, Curl().Free);
        return text ? text : "";
    }

private:
    std::unique_ptr<CURLU, void (*)(CURLU*)> _handle{Curl().Url(), Curl().UrlCleanup};
};

int DefaultPort(std::string_view scheme)
{
    if (scheme == "http" || scheme == "ws")
        return 80;
    return scheme == "https" || scheme == "wss" ? 443 : 0;
}

/// curl forgives a missing or extra slash, where other readers of the same address would see no host.
bool HasAuthority(std::string_view text)
{
    const std::string_view rest = text.substr(std::min(text.size(), text.find(':')));
    return rest.starts_with("://") && !rest.starts_with(":///");
}
} // namespace

std::optional<Url> Url::Parse(std::string_view text)
{
    CurlUrl parts;
    if (!HasAuthority(text) || !parts.Set(text))
        return std::nullopt;

    Url url;
    url.Scheme = Text::ToLower(parts.Get(CURLUPART_SCHEME));
    const std::string password = parts.Get(CURLUPART_PASSWORD);
    url.UserInfo = parts.Get(CURLUPART_USER) + (password.empty() ? "" : ":" + password);
    url.Host = Text::ToLower(parts.Get(CURLUPART_HOST));
    // An unwritten port reads as empty text and falls back to the scheme's own, so Scheme must be
    // filled in before this.
    url.Port = ParseInt(parts.Get(CURLUPART_PORT)).value_or(DefaultPort(url.Scheme));
    url.Path = parts.Get(CURLUPART_PATH);
    url.Query = parts.Get(CURLUPART_QUERY);
    url.Fragment = parts.Get(CURLUPART_FRAGMENT);
    return url.Host.empty() ? std::nullopt : std::optional(url);
}

std::optional<std::string> Url::Resolve(std::string_view base, std::string_view reference)
{
    CurlUrl parts;
    if (!parts.Set(base) || !parts.Set(reference))
        return std::nullopt;
    return parts.Get(CURLUPART_URL);
}

std::string Url::Origin() const
{
    // An unknown scheme with no written port has 0 on both sides of the comparison, so no ":0"
    // appears. UserInfo is left out.
    return Scheme + "://" + Host + (Port == DefaultPort(Scheme) ? "" : ":" + std::to_string(Port));
}

std::string Url::PathAndQuery() const
{
    return Query.empty() ? Path : Path + "?" + Query;
}

std::optional<std::string> Url::Parameter(std::string_view name) const
{
    for (const auto& [key, value] : ParseQuery(Query))
        if (key == name)
            return value;
    return std::nullopt;
}

std::string Url::Escape(std::string_view text)
{
    std::string result;
    // Works byte by byte, so a UTF-8 "é" becomes "%C3%A9".
    for (const char& c : text)
    {
        if (Text::IsAsciiLetter(char32_t(c)) || Text::IsAsciiDigit(char32_t(c)) || Text::Contains("-._~", {&c, 1}))
            result += c;
        else
            result += "%" + Text::ToUpper(ToHex({&c, 1}));
    }
    return result;
}

std::string Url::EscapeSegment(std::string_view text)
{
    if (text == "." || text == "..")
        return Text::Replace(std::string(text), ".", "%2E");
    return Escape(text);
}

std::string Url::EscapeForm(std::string_view text)
{
    // A plus in the text is already "%2B" by now, so each "+" in the result stands for a blank.
    return Text::Replace(Escape(text), "%20", "+");
}

std::string Url::Unescape(std::string_view text)
{
    std::string result;
    while (!text.empty())
    {
        // An escape needs both digits: "%4" at the end stays as written. After a malformed one
        // just the "%" is consumed, so "%%41" gives "%A". Decoded text is not read again: "%2541"
        // gives "%41".
        const auto byte = text[0] == '%' && text.size() >= 3 ? FromHex(text.substr(1, 2)) : std::nullopt;
        result += byte ? byte->front() : text[0];
        text.remove_prefix(byte ? 3 : 1);
    }
    return result;
}

std::string Url::UnescapeForm(std::string_view text)
{
    // The pluses go first; after unescaping, a real plus from "%2B" would be taken for a blank.
    return Unescape(Text::Replace(text, "+", " "));
}

QueryParameters Url::ParseQuery(std::string_view query)
{
    QueryParameters parameters;
    for (const std::string& pair : Text::Split(query.substr(query.starts_with('?') ? 1 : 0), '&'))
    {
        // Splits at the first "=", so "a=b=c" is the name "a" with the value "b=c". Empty pieces,
        // as in "a=1&&b=2", are skipped.
        const std::size_t equals = pair.find('=');
        if (!pair.empty())
            parameters.emplace_back(UnescapeForm(pair.substr(0, equals)),
                                    equals == std::string::npos ? "" : UnescapeForm(pair.substr(equals + 1)));
    }
    return parameters;
}

std::string Url::BuildQuery(const QueryParameters& parameters)
{
    std::vector<std::string> pairs;
    for (const auto& [name, value] : parameters)
        pairs.push_back(Escape(name) + "=" + Escape(value));
    return Text::Join(pairs, "&");
}

std::string Url::LinkParameter(std::string_view link, std::string_view name)
{
    const std::size_t question = link.find('?');
    if (question == std::string_view::npos || question + 1 >= link.size())
        return {};
    for (const std::string& piece : Text::Split(link.substr(question + 1), '&'))
    {
        // The key is compared as written, without unescaping. Asked for "code", "x?Code=a+b%20c"
        // gives "a+b c".
        const std::size_t equals = piece.find('=');
        const std::string key = piece.substr(0, equals);
        if (!key.empty() && Text::EqualsIgnoreCase(key, name))
            return equals == std::string::npos ? std::string() : Unescape(piece.substr(equals + 1));
    }
    return {};
}
} // namespace Engine
