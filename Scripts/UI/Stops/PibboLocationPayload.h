#pragma once

#include <string>

namespace ZuviQuest::UI
{
/// Everything that the location card shows and tests, whoever opened it. Its opener fills it; nobody changes it after.
/// Texts may be empty or blank.
struct PibboLocationPayload
{
    static constexpr float DefaultRadiusMeters = 40;

    /// The point's id, and the key of the card's own check-in cool-down.
    std::string Id;
    std::string Name;
    std::string Category;
    std::string Description;
    /// As the server gives it: absolute, rooted or relative.
    std::string ImageUrl;
    std::string AddressLine;
    std::string City;
    std::string OpeningHours;
    std::string ContactPhone;
    std::string WebsiteUrl;
    std::string SponsorName;
    std::string VoucherCode;
    /// Degrees; 0 and 0 together mean that the place has no coordinates.
    double Latitude = 0;
    double Longitude = 0;
    /// The check-in radius, in metres.
    float RadiusMeters = DefaultRadiusMeters;
    /// Only tested for being above 0.
    float RewardZuvi = 0;
    int RewardXp = 0;
    /// The main action spins a stop in place of a check-in.
    bool CanSpinPibboStop = false;
    bool IsPibboHub = false;
};
} // namespace ZuviQuest::UI
