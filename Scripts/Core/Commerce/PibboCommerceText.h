#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnums.h"
#include "Scripts/Network/Dtos/RideDtos.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace ZuviQuest::Core
{
/// Text helpers of the live syncs: how the server's ids, codes and addresses are read and shown. Pure.
class PibboCommerceText
{
public:
    /// The first text that is not blank, trimmed; else empty.
    static std::string FirstNonEmpty(std::initializer_list<std::string_view> texts);
    /// "KUSD", "KVN" or "PIBBO" by what the asset id holds; empty when it names none.
    static std::string AssetSymbolFromAssetId(std::string_view assetId);
    /// The first six characters, upper-cased; "?" for none.
    static std::string ShortHex(std::string_view id);
    static std::string ShortOrderId(std::string_view id);
    static PibboVehicleType VehicleFromCode(const KnownWord<Network::VehicleKind>& code);
    static JastipDimensionClass ParseDimension(std::string_view text);
    /// "kv1abcde...wxyz" for an address longer than 16 characters.
    static std::string ShortAddr(std::string_view address);
};
} // namespace ZuviQuest::Core
