#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
struct LiveZuviPointDto;

/// The data of one point, on its totem. It holds data only; readers copy what they need.
class LiveZuviPointInfo final : public Component
{
public:
    std::string Id;
    std::string DisplayName;
    std::string Description;
    std::string Category;
    double Latitude = 0;
    double Longitude = 0;
    /// Metres; never 0 or less once applied.
    float RadiusMeters = DefaultRadiusMeters;
    float RewardZuvi = 0;
    int RewardXp = 0;
    std::string SponsorName;
    std::string VoucherCode;
    /// The first of the entry's image, photo and banner addresses that is not blank.
    std::string ImageUrl;
    std::string AddressLine;
    std::string City;
    std::string OpeningHours;
    std::string ContactPhone;
    std::string WebsiteUrl;

    /// The radius of an entry that gives none.
    static constexpr float DefaultRadiusMeters = 40;

    /// Copies a list entry; none is ignored.
    void Apply(const LiveZuviPointDto* entry);
};
} // namespace ZuviQuest::Network
