#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/BillboardDtos.h"

#include <stdexcept>

namespace ZuviQuest::Network
{
/// Why a billboard page or poster was refused. `Message` is a diagnostic; nothing shows it to the player.
class BillboardFeedError : public std::runtime_error
{
public:
    enum class Kind
    {
        /// A rule of the feed was broken.
        Format,
        /// The page is not JSON of the feed's shape.
        Json,
        /// The page is not strict UTF-8.
        Encoding
    };

    BillboardFeedError(Kind kind, const std::string& message) : std::runtime_error(message), What(kind) {}

    Kind What;
};

/// The rules of the public billboard feed. Nothing in it is trusted: the server address, every page, every entry and
/// every poster's bytes are checked here before anything reaches the map, and a single bad field refuses the whole
/// page. Every failure throws a `BillboardFeedError`.
///
/// The feed is GET `PublicPath` on the API origin with the query of `NearbyPath`, without credentials; each poster is
/// GET on the same origin at the entry's poster path.
namespace BillboardFeed
{
inline constexpr int MaxFeedBytes = 262'144;
inline constexpr int MaxPosterBytes = 4'194'304;
inline constexpr int MinPosterBytes = 45;
inline constexpr int MaxPageEntries = 100;
inline constexpr int MaxPosterSide = 2048;
inline constexpr int MaxTitleLength = 160;   ///< UTF-16 units.
inline constexpr int MaxSponsorLength = 100; ///< UTF-16 units.
inline constexpr int MinYear = 2020;
inline constexpr int MaxServerYear = 2100;
inline constexpr std::string_view PublicPath = "/api/v1/billboard-campaigns/public";
inline constexpr std::string_view ModelId = "billboard_v1";

/// Whole-text matches of a lower-case "8-4-4-4-12" UUID and of a lower-case hex SHA-256.
bool IsUuid(std::string_view text);
bool IsHash(std::string_view text);

/// The scheme, host and port of an API base that is https, or http to a loopback host, with the path "/api/v1".
std::string ApiOrigin(std::string_view apiBaseUrl);
/// The feed's path and query around a place, after the cursor when one is given.
std::string NearbyPath(double latitude, double longitude, const std::optional<std::string>& after = {});
/// Finite and at most `limit` either side of zero.
bool Coordinate(double value, double limit);

/// Reads and checks one page of at most `MaxFeedBytes`.
BillboardPage Parse(std::string_view bytes);
/// Returns when the entry is sound.
void Validate(const BillboardEntry& entry);
/// `StartsAt` <= now < `ExpiresAt`, as instants.
bool Active(const BillboardEntry& entry, DateTime now);
/// Returns when the bytes are a still PNG of the poster's declared size, length and digest.
void ValidatePng(const BillboardPoster& poster, std::string_view bytes);
/// The unsigned big-endian 32-bit number at `index`, which must leave four bytes.
std::uint32_t U32(std::string_view bytes, std::size_t index);
} // namespace BillboardFeed
} // namespace ZuviQuest::Network
