#pragma once

#include "Sandbox/Server.h"
#include "Sandbox/Town/Town.h"

namespace Sandbox
{
/// A place that pays a daily reward for a check-in within its radius.
struct Point
{
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Category;
    Town::Place Where;
    int RadiusMeters = 40;
    Decimal RewardZuvi;
    int RewardXp = 0;
    std::string SponsorName;
    std::string VoucherCode;
    /// Relative addresses: a rooted one on the game server, another on the web portal.
    std::string ImageUrl;
    std::string PhotoUrl;
    std::string AddressLine;
    std::string City;
    std::string OpeningHours;
    std::string ContactPhone;
    std::string WebsiteUrl;
    bool IsActive = true;
    /// Check-ins must carry a device-integrity proof.
    bool VerificationRequired = false;
};

/// An accepted or refused check-in, which a claim with the same key redeems.
struct Checkin
{
    std::string Id;
    std::string UserId;
    std::string PointId;
    std::string Key;
    bool Eligible = false;
    bool Claimed = false;
    DateTime ExpiresAt;
    JSON_FIELDS(Id, UserId, PointId, Key, Eligible, Claimed, ExpiresAt)
};

struct PointsState
{
    /// Made in code, so never kept.
    std::vector<Point> Points = DefaultPoints();
    std::vector<Checkin> Checkins;
    /// By user id and point id: the UTC+7 day, "yyyy-MM-dd", of the last claim.
    std::map<std::string, std::string> LastClaims;
    std::vector<std::string> UsedProofs;
    JSON_FIELDS(Checkins, LastClaims, UsedProofs)

    /// Around the start position, within a short walk.
    static std::vector<Point> DefaultPoints();
    Point* Find(std::string_view id);
};
} // namespace Sandbox
