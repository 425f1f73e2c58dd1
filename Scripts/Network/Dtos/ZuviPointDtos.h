#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The game server's records of points, their check-in and their daily claim.
namespace ZuviQuest::Network
{
/// The server's coordinate.
struct LatLng
{
    double Lat = 0;
    double Lng = 0;
    JSON_FIELDS(Lat, Lng)
};

/// A position with its accuracy, as point check-ins and loot claims send it.
struct LocationWithAccuracy
{
    double Lat = 0;
    double Lng = 0;
    /// Metres; null when unknown.
    std::optional<double> AccuracyM;
    JSON_FIELDS(Lat, Lng, AccuracyM)
};

struct NearbyPOIsRequest
{
    LatLng Center;
    int RadiusMeters = 500;
    int Limit = 50;
    /// Null sends no filter.
    std::optional<std::vector<std::string>> Categories;
    JSON_FIELDS(Center, RadiusMeters, Limit, Categories)
};

struct BBoxRequest
{
    LatLng Sw;
    LatLng Ne;
    int Limit = 500;
    JSON_FIELDS(Sw, Ne, Limit)
};

/// The merchant behind a point.
struct MerchantRef
{
    std::string Id;
    std::string DisplayName;
    std::string LogoUrl;
    std::string KycStatus;
    JSON_FIELDS(Id, DisplayName, LogoUrl, KycStatus)
};

/// One point of a search.
struct ZuviPointSummary
{
    std::string Id;
    std::string Name;
    /// Such as "merchant", "landmark", "monument", "park", "transit" or "community".
    std::string Category;
    /// None when the server sent no position: such a point cannot be placed.
    std::optional<LatLng> Location;
    /// Metres from the search centre.
    double DistanceM = 0;
    /// A decimal amount.
    std::string RewardZuvi;
    std::int64_t XpReward = 0;
    std::string ActiveCampaignId;
    std::optional<MerchantRef> Merchant;
    bool IsClaimedToday = false;
    std::string ImageUrl;
    std::string IconUrl;
    JSON_FIELDS(Id, Name, Category, Location, DistanceM, RewardZuvi, XpReward, ActiveCampaignId, Merchant,
                IsClaimedToday, ImageUrl, IconUrl)
};

/// The answer of both searches.
struct NearbyPOIsResponse
{
    /// None when the answer had no list, which is not the same as an empty one.
    std::optional<std::vector<ZuviPointSummary>> Data;
    std::optional<std::string> NextCursor;
    std::optional<DateTime> ServerTime;
    JSON_FIELDS(Data, NextCursor, ServerTime)
};

struct ZuviPointDetail
{
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Category;
    std::optional<LatLng> Location;
    /// Metres.
    int GeofenceRadiusM = 0;
    std::string AddressLine;
    /// A decimal amount.
    std::string RewardZuvi;
    std::int64_t XpReward = 0;
    /// This player has claimed the point in the current day.
    bool IsClaimedToday = false;
    std::optional<MerchantRef> Merchant;
    /// Only an explicit false lets a check-in go without a device-integrity proof; none counts as true.
    std::optional<bool> VerificationRequired;
    /// Held as read.
    std::optional<std::vector<Json>> ActiveCampaigns;
    std::string ShopModelAssetId;
    JSON_FIELDS(Id, Name, Description, Category, Location, GeofenceRadiusM, AddressLine, RewardZuvi, XpReward,
                IsClaimedToday, Merchant, VerificationRequired, ActiveCampaigns, ShopModelAssetId)
};

/// The device that checks in.
struct DeviceInfo
{
    /// Set only when a device-integrity proof goes with the check-in: whether the device passed its own integrity
    /// check. Left out of the JSON while none.
    std::optional<bool> IntegrityVerified;
    /// "android", "ios" or "editor".
    std::string Platform;
    std::string OsVersion;
    std::string AppVersion;
    std::string Model;

    void Fields(auto& field)
    {
        field("integrityVerified", IntegrityVerified, OmitNull);
        field("platform", Platform);
        field("osVersion", OsVersion);
        field("appVersion", AppVersion);
        field("model", Model);
    }
};

struct CheckinRequest
{
    LocationWithAccuracy Location;
    /// When the device took the fix.
    DateTime CapturedAt;
    DeviceInfo Device;
    /// The identifier of the device-integrity proof, only for points that require one. Left out while none.
    std::optional<std::string> IntegrityProofId;

    void Fields(auto& field)
    {
        field("location", Location);
        field("capturedAt", CapturedAt);
        field("device", Device);
        field("integrityProofId", IntegrityProofId, OmitNull);
    }
};

/// What a claim would give.
struct RewardPreview
{
    /// A decimal amount.
    std::string Zuvi;
    std::int64_t Xp = 0;
    JSON_FIELDS(Zuvi, Xp)
};

struct CheckinResponse
{
    /// The check-in counts and may be claimed until `ExpiresAt`.
    bool Eligible = false;
    std::string CheckinId;
    /// Metres.
    double ServerDistanceM = 0;
    std::optional<Network::RewardPreview> RewardPreview;
    DateTime ExpiresAt;
    /// Why a check-in is not eligible.
    std::optional<std::vector<std::string>> AntiCheatFlags;
    JSON_FIELDS(Eligible, CheckinId, ServerDistanceM, RewardPreview, ExpiresAt, AntiCheatFlags)
};

struct ClaimResponse
{
    bool Claimed = false;
    std::string RewardZuvi;
    std::int64_t Xp = 0;
    /// The new decimal balance.
    std::string NewBalance;
    JSON_FIELDS(Claimed, RewardZuvi, Xp, NewBalance)
};

/// One page of the check-in history; it carries no entries.
struct CursorPage
{
    std::string NextCursor;
    int Limit = 0;
    JSON_FIELDS(NextCursor, Limit)
};
} // namespace ZuviQuest::Network
