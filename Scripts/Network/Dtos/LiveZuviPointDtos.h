#pragma once

#include "Engine/Core/JsonRecord.h"

#include <optional>
#include <string>
#include <vector>

/// The public list of points that the map stands its totems on. Unlike the rest of the server it speaks snake case.
namespace ZuviQuest::Network
{
struct LiveZuviPointDto
{
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Category;
    double Latitude = 0;
    double Longitude = 0;
    /// Metres.
    float RadiusMeters = 0;
    float RewardZuvi = 0;
    int RewardXp = 0;
    std::string SponsorName;
    std::string VoucherCode;
    std::string ImageUrl;
    std::string PhotoUrl;
    std::string BannerUrl;
    std::string AddressLine;
    std::string City;
    std::string OpeningHours;
    std::string ContactPhone;
    std::string WebsiteUrl;
    bool IsActive = false;
    JSON_FIELDS_SNAKE(Id, Name, Description, Category, Latitude, Longitude, RadiusMeters, RewardZuvi, RewardXp,
                      SponsorName, VoucherCode, ImageUrl, PhotoUrl, BannerUrl, AddressLine, City, OpeningHours,
                      ContactPhone, WebsiteUrl, IsActive)
};

struct LiveZuviPointResponse
{
    bool Success = false;
    int Count = 0;
    /// None when the answer had no list.
    std::optional<std::vector<LiveZuviPointDto>> Data;
    JSON_FIELDS_SNAKE(Success, Count, Data)
};
} // namespace ZuviQuest::Network
