#pragma once

#include "Engine/Core/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace ZuviQuest::Network
{
/// A date-time of the billboard feed: the instant, and the offset that it was written in, which decides its year.
struct FeedTime
{
    DateTime Instant;
    int OffsetMinutes = 0;

    /// The calendar year in the value's own offset.
    int Year() const;
};

/// The poster image of a campaign: a PNG on the API origin.
struct BillboardPoster
{
    /// A path on the API origin.
    std::string Url;
    /// Lower-case hex SHA-256 of the file.
    std::string Sha256;
    int Width = 0;  ///< Pixels.
    int Height = 0; ///< Pixels.
    int ByteLength = 0;
};

/// One sponsored billboard campaign of the public feed.
struct BillboardEntry
{
    /// A lower-case UUID.
    std::string Id;
    int Revision = 0;
    std::string ModelId;
    std::string Title;
    std::string Sponsor;
    double Latitude = 0;  ///< Degrees.
    double Longitude = 0; ///< Degrees.
    /// Degrees clockwise from north that the poster faces; 0 when the feed leaves it out.
    double FrontBearingDegrees = 0;
    FeedTime StartsAt;
    FeedTime ExpiresAt;
    BillboardPoster Poster;

    /// Whether everything that is shown of the two is the same. The model id is not compared.
    bool SameContent(const BillboardEntry* other) const;
};

/// One page of the feed.
struct BillboardPage
{
    FeedTime ServerTime;
    std::vector<BillboardEntry> Data;
    /// Present on the wire in every page; null on the last.
    std::optional<std::string> NextCursor;
};
} // namespace ZuviQuest::Network
