/*
 * Turns the bytes of the public billboard feed into checked entries, and checks a poster's bytes
 * against the entry that declared it. Parse works in stages: size and UTF-8, strict JSON, the
 * members' shape, the page's own rules, then the entries in order. The readers refuse a missing or
 * mistyped member as `Kind::Json`, while the rules after them refuse with `Kind::Format`. The
 * functions share no mutable state, and the first broken rule throws, so a caller gets a whole
 * page or nothing.
 */
#include "Scripts/Network/BillboardFeed.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ZuviQuest::Network
{
namespace
{
using Kind = BillboardFeedError::Kind;

// Page, data array, entry and poster take four levels, so the limit leaves room for nested members
// that the readers never look up.
constexpr int MaxJsonDepth = 8;
// Eight bytes, so the first chunk starts at offset 8: its length is at 8, its type at 12 and its
// data at 16.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t ChunkOverheadBytes = 12; ///< Length, type and CRC.
constexpr std::size_t HeaderDataBytes = 13;
constexpr double MaxLatitude = 90;
constexpr double MaxLongitude = 180;
constexpr double FullTurnDegrees = 360;

constexpr auto EndpointRule = "Billboards require HTTPS or loopback QA and the /api/v1 contract.";
constexpr auto InvalidEntry = "Invalid billboard entry.";

[[noreturn]] void Refuse(const std::string& message, Kind kind = Kind::Format)
{
    throw BillboardFeedError(kind, message);
}

[[noreturn]] void RefuseJson(std::string_view member, std::string_view expected)
{
    Refuse(Format("The member \"{0}\" must be {1}.", member, expected), Kind::Json);
}

// An empty text passes, so callers must fix the length themselves.
bool IsLowerHex(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return Text::IsAsciiDigit(c) || (c >= 'a' && c <= 'f'); });
}

// Members that the feed requires must be there and not null; a missing optional member keeps its default.

const Json& Required(const Json& object, std::string_view name)
{
    const Json* member = object.Find(name);
    if (!member || member->IsNull())
        RefuseJson(name, "present and not null");
    return *member;
}

std::string ReadText(const Json& value, std::string_view name)
{
    if (!value.IsText())
        RefuseJson(name, "a text");
    return value.Text();
}

std::int32_t ReadInt32(const Json& value, std::string_view name)
{
    // The value is parsed from the number's own text, so a fraction and a number that ParseInt
    // rejects end in the same refusal instead of being rounded.
    const std::optional<int> number = value.IsInteger() ? ParseInt(value.Text()) : std::nullopt;
    if (!number)
        RefuseJson(name, "a 32-bit whole number");
    return *number;
}

double ReadDouble(const Json& value, std::string_view name)
{
    const std::optional<double> number = value.IsNumber() ? ParseDouble(value.Text()) : std::nullopt;
    if (!number)
        RefuseJson(name, "a number");
    return *number;
}

/// The offset written at the end of an ISO 8601 date-time; none is UTC.
int OffsetMinutesOf(std::string_view text)
{
    // The shortest offset is six characters, as in "+07:00", so this test also keeps the substring
    // below within the text.
    if (text.size() < 6 || text.ends_with('Z') || text.ends_with('z'))
        return 0;
    const std::string_view tail = text.substr(text.size() - 6);
    // The colon tells an offset from the end of a plain date: "2024-01-01" ends in "-01-01", which
    // has a sign but no colon at index 3.
    if ((tail[0] != '+' && tail[0] != '-') || tail[3] != ':')
        return 0;
    const auto hours = ParseInt(tail.substr(1, 2), NumberStyle::Digits);
    const auto minutes = ParseInt(tail.substr(4, 2), NumberStyle::Digits);
    if (!hours || !minutes)
        return 0;
    // The sign applies to hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
    return (tail[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes);
}

FeedTime ReadTime(const Json& value, std::string_view name)
{
    const std::string text = ReadText(value, name);
    const std::optional<DateTime> instant = DateTime::Parse(text);
    if (!instant)
        RefuseJson(name, "a date-time");
    return {*instant, OffsetMinutesOf(text)};
}

// Returns a poster or throws, and never an empty optional, so ReadEntry dereferences the result
// without a test.
std::optional<BillboardPoster> ReadPoster(const Json& value)
{
    if (!value.IsObject())
        RefuseJson("poster", "an object");
    return BillboardPoster{.Url = ReadText(Required(value, "url"), "url"),
                           .Sha256 = ReadText(Required(value, "sha256"), "sha256"),
                           .Width = ReadInt32(Required(value, "width"), "width"),
                           .Height = ReadInt32(Required(value, "height"), "height"),
                           .ByteLength = ReadInt32(Required(value, "byteLength"), "byteLength")};
}

/// An entry as it was read, before any rule: null entries and null posters still count.
struct Candidate
{
    std::optional<BillboardEntry> Entry;
    bool HasPoster = false;
};

Candidate ReadEntry(const Json& value)
{
    // A null item is kept as an empty candidate. It still counts towards the page size, and Parse
    // refuses it only after the page's own rules have passed.
    if (value.IsNull())
        return {};
    if (!value.IsObject())
        RefuseJson("data", "an array of objects");
    BillboardEntry entry{.Id = ReadText(Required(value, "id"), "id"),
                         .Revision = ReadInt32(Required(value, "revision"), "revision"),
                         .ModelId = ReadText(Required(value, "modelId"), "modelId"),
                         .Title = ReadText(Required(value, "title"), "title"),
                         .Sponsor = ReadText(Required(value, "sponsor"), "sponsor"),
                         .Latitude = ReadDouble(Required(value, "latitude"), "latitude"),
                         .Longitude = ReadDouble(Required(value, "longitude"), "longitude"),
                         .StartsAt = ReadTime(Required(value, "startsAt"), "startsAt"),
                         .ExpiresAt = ReadTime(Required(value, "expiresAt"), "expiresAt")};
    // Leaving the member out keeps the default of 0, but an explicit null reaches ReadDouble and
    // is refused.
    if (const Json* bearing = value.Find("frontBearingDegrees"))
        entry.FrontBearingDegrees = ReadDouble(*bearing, "frontBearingDegrees");
    const Json& poster = Required(value, "poster");
    entry.Poster = *ReadPoster(poster);
    return {std::move(entry), true};
}

struct ReadPage
{
    FeedTime ServerTime;
    std::vector<Candidate> Entries;
    std::optional<std::string> NextCursor;
};

std::optional<ReadPage> ReadDocument(const Json& document)
{
    // A document that is just null is reported through the empty optional, so Parse refuses it as
    // a bad page and not as bad JSON.
    if (document.IsNull())
        return std::nullopt;
    if (!document.IsObject())
        RefuseJson("page", "an object");
    ReadPage page{.ServerTime = ReadTime(Required(document, "serverTime"), "serverTime")};
    const Json& data = Required(document, "data");
    if (!data.IsArray())
        RefuseJson("data", "an array");
    for (const Json& item : data.Items())
        page.Entries.push_back(ReadEntry(item));
    // Required does not fit here: null is a legal value that marks the last page, while a missing
    // member is an error.
    const Json* cursor = document.Find("nextCursor");
    if (!cursor)
        RefuseJson("nextCursor", "present");
    if (!cursor->IsNull())
        page.NextCursor = ReadText(*cursor, "nextCursor");
    return page;
}

bool HasMarkupOrControl(std::string_view text)
{
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be negative
    // and count as control characters. Tabs and line breaks are refused too.
    return std::ranges::any_of(text,
                               [](char c) { return c == '<' || c == '>' || static_cast<unsigned char>(c) < 0x20; });
}

bool IsNamedText(std::string_view text, int maxLength)
{
    return !Text::IsBlank(text) && Text::Length(text) <= maxLength;
}

bool IsPosterSide(int pixels)
{
    return pixels >= 1 && pixels <= BillboardFeed::MaxPosterSide;
}

bool IsPosterLength(std::int64_t bytes)
{
    return bytes >= BillboardFeed::MinPosterBytes && bytes <= BillboardFeed::MaxPosterBytes;
}

/// The rules of an entry in their order; the poster's come only when it has one.
void ValidateEntry(const BillboardEntry& entry, bool hasPoster)
{
    using namespace BillboardFeed;
    // The order of the tests counts only for `hasPoster`, which guards the poster's fields. A
    // bearing of 0 passes and 360 does not, so a direction has one spelling. The start year is
    // taken in the offset it was written in, while start and expiry are compared as instants.
    const bool isSound = IsUuid(entry.Id) && entry.ModelId == ModelId && entry.Revision > 0 &&
                         IsNamedText(entry.Title, MaxTitleLength) && IsNamedText(entry.Sponsor, MaxSponsorLength) &&
                         !HasMarkupOrControl(entry.Title + entry.Sponsor) && Coordinate(entry.Latitude, MaxLatitude) &&
                         Coordinate(entry.Longitude, MaxLongitude) && std::isfinite(entry.FrontBearingDegrees) &&
                         entry.FrontBearingDegrees >= 0 && entry.FrontBearingDegrees < FullTurnDegrees &&
                         entry.StartsAt.Year() >= MinYear && entry.ExpiresAt.Instant > entry.StartsAt.Instant &&
                         hasPoster && IsPosterSide(entry.Poster.Width) && IsPosterSide(entry.Poster.Height) &&
                         IsPosterLength(entry.Poster.ByteLength) && IsHash(entry.Poster.Sha256);
    if (!isSound)
        Refuse(InvalidEntry);
    // The id has passed IsUuid by now, so it adds no slash or other special character to the
    // prefix.
    const std::string prefix = std::string(PublicPath) + "/" + entry.Id + "/media/";
    const std::string& url = entry.Poster.Url;
    // The rest of the URL must be exactly one UUID, which rules out another host, further path
    // segments and a query.
    if (!url.starts_with(prefix) || !IsUuid(std::string_view(url).substr(prefix.size())))
        Refuse("Poster URL is not the campaign's same-origin public media.");
}

bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    const std::vector<std::string> parts = Text::Split(host, '.');
    return parts.size() == 4 && parts[0] == "127" && std::ranges::all_of(parts, [](const std::string& part) {
               const auto number = ParseInt(part, NumberStyle::Digits);
               return number && *number <= 255;
           });
}

// Walks the chunks from the signature to IEND. ValidatePng has already checked that the first one
// is an IHDR of the right length. Each step moves at least 12 bytes ahead, so the loop ends.
void ValidatePngChunks(std::string_view bytes)
{
    bool sawData = false;
    bool sawEnd = false;
    for (std::size_t offset = PngSignature.size(); offset < bytes.size() && !sawEnd;)
    {
        const std::size_t left = bytes.size() - offset;
        if (left < ChunkOverheadBytes)
            Refuse("Truncated PNG chunk.");
        const std::uint64_t length = BillboardFeed::U32(bytes, offset);
        // `left` is at least 12 here, so the subtraction cannot wrap. Comparing this way also
        // avoids adding an unchecked length to the offset.
        if (length > left - ChunkOverheadBytes)
            Refuse("PNG chunk exceeds body.");
        const std::string_view type = bytes.substr(offset + 4, 4);
        // acTL is the chunk that announces an animated PNG. IHDR may stand only directly after the
        // signature.
        if (type == "acTL" || (type == "IHDR" && offset != PngSignature.size()))
            Refuse("Animated or invalid PNG.");
        sawData = sawData || type == "IDAT";
        // An IHDR at 8 with 13 data bytes takes 25 bytes in all, so the next chunk starts at 33.
        offset += length + ChunkOverheadBytes;
        if (type == "IEND")
        {
            // IEND carries no data and must be the last chunk, so bytes appended after the image
            // are refused.
            if (length != 0 || offset != bytes.size())
                Refuse("Invalid PNG ending.");
            sawEnd = true;
        }
    }
    // The loop also stops when the bytes run out exactly at a chunk's end, so a missing IEND shows
    // up only here.
    if (!sawEnd || !sawData)
        Refuse("Incomplete PNG.");
}
} // namespace

int FeedTime::Year() const
{
    // Midnight can move the year: 2019-12-31T20:00Z written with +07:00 is 03:00 on 1 January
    // 2020. The fallback 0 lies below `MinYear`, so a year that cannot be read is refused.
    return ParseInt(Instant.AddMinutes(OffsetMinutes).ToString("yyyy")).value_or(0);
}

bool BillboardEntry::SameContent(const BillboardEntry* other) const
{
    const auto shown = [](const BillboardEntry& entry) {
        // Times are compared as instants, so the same moment written with another offset is no
        // change. A new field that is shown must be added here, or an update to it goes unnoticed.
        return std::tie(entry.Id, entry.Revision, entry.Title, entry.Sponsor, entry.Latitude, entry.Longitude,
                        entry.FrontBearingDegrees, entry.StartsAt.Instant, entry.ExpiresAt.Instant, entry.Poster.Url,
                        entry.Poster.Sha256, entry.Poster.Width, entry.Poster.Height, entry.Poster.ByteLength);
    };
    // A null `other` is never the same content.
    return other && shown(*this) == shown(*other);
}

namespace BillboardFeed
{
bool IsUuid(std::string_view text)
{
    // Indexes of the hyphens: 8 digits fill 0 to 7, and each later hyphen follows 4 more digits.
    static constexpr std::size_t Hyphens[] = {8, 13, 18, 23};
    if (text.size() != 36)
        return false;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const bool wantsHyphen = std::ranges::find(Hyphens, at) != std::end(Hyphens);
        if (wantsHyphen ? text[at] != '-' : !IsLowerHex(text.substr(at, 1)))
            return false;
    }
    return true;
}

bool IsHash(std::string_view text)
{
    return text.size() == 64 && IsLowerHex(text);
}

std::string ApiOrigin(std::string_view apiBaseUrl)
{
    const std::optional<Url> url = Url::Parse(apiBaseUrl);
    // "?" and "#" are looked for in the raw text, so even an empty query or fragment is refused. A
    // trailing slash after "/api/v1" is accepted.
    const bool isPlain = url && url->UserInfo.empty() && !Text::Contains(apiBaseUrl, "?") &&
                         !Text::Contains(apiBaseUrl, "#") && Text::TrimEnd(url->Path, "/") == "/api/v1";
    const bool isSecure = url && (url->Scheme == "https" || (url->Scheme == "http" && IsLoopbackHost(url->Host)));
    if (!isPlain || !isSecure)
        Refuse(EndpointRule);
    // The path is dropped because `PublicPath` already begins with "/api/v1".
    return url->Origin();
}

std::string NearbyPath(double latitude, double longitude, const std::optional<std::string>& after)
{
    if (!Coordinate(latitude, MaxLatitude) || !Coordinate(longitude, MaxLongitude) || (after && !IsUuid(*after)))
        Refuse("Invalid billboard query.");
    std::string path = Format("{0}?placementVersion=1&latitude={1}&longitude={2}", PublicPath, FormatNumber(latitude),
                              FormatNumber(longitude));
    // The cursor needs no escaping: it passed IsUuid above and holds only hex digits and hyphens.
    if (after)
        path += "&after=" + *after;
    return path;
}

bool Coordinate(double value, double limit)
{
    return std::isfinite(value) && std::abs(value) <= limit;
}

BillboardPage Parse(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > std::size_t(MaxFeedBytes))
        Refuse("Invalid feed size.");
    // Repairing malformed UTF-8 changes the text, so any difference means that the input was not
    // valid.
    if (Text::ToValidUtf8(bytes) != bytes)
        Refuse("The feed is not UTF-8.", Kind::Encoding);
    const Parsed<Json> document = Json::Parse(bytes, {.Strict = true, .MaxDepth = MaxJsonDepth});
    if (!document)
        Refuse(document.Error, Kind::Json);
    std::optional<ReadPage> page = ReadDocument(*document);
    const auto isSoundPage = [&] {
        if (!page || page->Entries.size() > std::size_t(MaxPageEntries))
            return false;
        const int year = page->ServerTime.Year();
        // A cursor is allowed only on a full page of 100 entries. A full page without one is fine
        // and is the last.
        return year >= MinYear && year <= MaxServerYear &&
               (!page->NextCursor ||
                (IsUuid(*page->NextCursor) && page->Entries.size() == std::size_t(MaxPageEntries)));
    };
    if (!isSoundPage())
        Refuse("Invalid billboard page.");
    BillboardPage result{.ServerTime = page->ServerTime, .NextCursor = page->NextCursor};
    std::set<std::string> ids;
    for (Candidate& candidate : page->Entries)
    {
        if (!candidate.Entry)
            Refuse(InvalidEntry);
        ValidateEntry(*candidate.Entry, candidate.HasPoster);
        // IsUuid admits lower case only, so one id cannot slip past this set in two spellings.
        if (!ids.insert(candidate.Entry->Id).second)
            Refuse("Duplicate billboard.");
        result.Data.push_back(std::move(*candidate.Entry));
    }
    // The cursor must repeat the last entry's id. `back()` has an entry to return, since a page
    // with a cursor holds 100 and each was added or threw.
    if (result.NextCursor && *result.NextCursor != result.Data.back().Id)
        Refuse("Invalid cursor.");
    return result;
}

void Validate(const BillboardEntry& entry)
{
    ValidateEntry(entry, true);
}

bool Active(const BillboardEntry& entry, DateTime now)
{
    // The start is included and the expiry is not, so back-to-back campaigns never overlap.
    return entry.StartsAt.Instant <= now && now < entry.ExpiresAt.Instant;
}

void ValidatePng(const BillboardPoster& poster, std::string_view bytes)
{
    // The minimum of 45 bytes also guarantees that the fixed header offsets read below, up to byte
    // 23, exist.
    if (std::int64_t(bytes.size()) != poster.ByteLength || !IsPosterLength(poster.ByteLength))
        Refuse("Poster size mismatch.");
    if (!bytes.starts_with(PngSignature))
        Refuse("Poster is not PNG.");
    const std::uint32_t width = U32(bytes, 16);
    const std::uint32_t height = U32(bytes, 20);
    // A negative declared side can equal the header's number once cast to unsigned, so the side
    // limits are tested as well.
    if (U32(bytes, 8) != HeaderDataBytes || bytes.substr(12, 4) != "IHDR" || width != std::uint32_t(poster.Width) ||
        height != std::uint32_t(poster.Height) || !IsPosterSide(int(width)) || !IsPosterSide(int(height)))
        Refuse("Unsafe PNG dimensions.");
    ValidatePngChunks(bytes);
    // The digest covers the whole file, including chunk contents that the walk above does not look
    // into.
    if (Sha256Hex(bytes) != poster.Sha256)
        Refuse("Poster integrity mismatch.");
}

std::uint32_t U32(std::string_view bytes, std::size_t index)
{
    // Going through unsigned char stops a byte of 0x80 or more from being sign-extended. `at`
    // throws std::out_of_range when fewer than four bytes are left. The bytes 00 00 01 00 give
    // 256.
    const auto byte = [&](std::size_t at) { return std::uint32_t(static_cast<unsigned char>(bytes.at(index + at))); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
} // namespace BillboardFeed
} // namespace ZuviQuest::Network
