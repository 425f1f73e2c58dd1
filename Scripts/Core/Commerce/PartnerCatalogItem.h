#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnums.h"

#include <cstdint>
#include <string>

namespace ZuviQuest::Core
{
/// One item of a partner store, for buy-for-me orders: built in for demonstration, or from the live catalogue.
struct PartnerCatalogItem
{
    std::string Id;
    std::string StoreName;
    /// A shortened chain address, for show.
    std::string MerchantWalletShort;
    std::string ItemName;
    /// The item's Indonesian name.
    std::string NameId;
    std::int64_t PriceKusdUnits = 0;
    std::int64_t Units = 0;
    bool InStock = true;
    int SortOrder = 0;
    JastipDimensionClass DefaultSize = JastipDimensionClass::Small_S;
    std::string PartnerId;
    std::string MerchantAddress;
    bool PartnerIsOpen = true;
    std::string PartnerOpenHours;
    std::string PartnerAddress;
    double Lat = 0;
    double Lon = 0;
};
} // namespace ZuviQuest::Core
