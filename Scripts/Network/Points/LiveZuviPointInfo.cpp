/*
 * Copies one entry of the point list into the component on its totem and replaces a radius or
 * picture address that cannot be used.
 */
#include "Scripts/Network/Points/LiveZuviPointInfo.h"

#include "Engine/Core/Text.h"
#include "Scripts/Network/Dtos/LiveZuviPointDtos.h"

namespace ZuviQuest::Network
{
namespace
{
const std::string& FirstNotBlank(const std::string& first, const std::string& second, const std::string& third)
{
    if (!Text::IsBlank(first))
        return first;
    // When both earlier texts are blank the third is returned unchecked, so the result may be
    // blank too.
    return Text::IsBlank(second) ? third : second;
}
} // namespace

void LiveZuviPointInfo::Apply(const LiveZuviPointDto* entry)
{
    if (!entry)
        return;
    Id = entry->Id;
    DisplayName = entry->Name;
    Description = entry->Description;
    Category = entry->Category;
    Latitude = entry->Latitude;
    Longitude = entry->Longitude;
    // A radius of 0 or -5 becomes 40, and so does NaN, because it fails the comparison.
    RadiusMeters = entry->RadiusMeters > 0 ? entry->RadiusMeters : DefaultRadiusMeters;
    RewardZuvi = entry->RewardZuvi;
    RewardXp = entry->RewardXp;
    SponsorName = entry->SponsorName;
    VoucherCode = entry->VoucherCode;
    ImageUrl = FirstNotBlank(entry->ImageUrl, entry->PhotoUrl, entry->BannerUrl);
    AddressLine = entry->AddressLine;
    City = entry->City;
    OpeningHours = entry->OpeningHours;
    ContactPhone = entry->ContactPhone;
    WebsiteUrl = entry->WebsiteUrl;
}
} // namespace ZuviQuest::Network
