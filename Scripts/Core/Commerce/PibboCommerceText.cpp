// The small text helpers that the live syncs share: ids, codes and addresses as the screens show them.

#include "Scripts/Core/Commerce/PibboCommerceText.h"

#include "Engine/Core/Text.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
// Turns server strings and codes into display text and enum values, each with a fixed fallback for
// input it does not recognise. The functions share no state and may be called in any order;
// ShortOrderId alone builds on another, ShortHex.
std::string PibboCommerceText::FirstNonEmpty(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        if (!Text::IsBlank(text))
            return std::string(Text::Trim(text));
    return {};
}

std::string PibboCommerceText::AssetSymbolFromAssetId(std::string_view assetId)
{
    const std::string id = Text::ToLower(assetId);
    if (id.empty())
        return {};
    // Substring tests on the lower-cased id, so the first hit wins: an id holding both "native"
    // and "kvn20" is KVN.
    if (id.find("kusd") != std::string::npos)
        return "KUSD";
    if (id.find("native") != std::string::npos)
        return "KVN";
    if (id.find("kvn20") != std::string::npos || id.find("pibbo") != std::string::npos)
        return "PIBBO";
    return {};
}

std::string PibboCommerceText::ShortHex(std::string_view id)
{
    if (id.empty())
        return "?";
    return Text::ToUpper(Text::Left(id, 6));
}

std::string PibboCommerceText::ShortOrderId(std::string_view id)
{
    return "PR-" + ShortHex(id);
}

// Every code other than Car comes out as Motor.
PibboVehicleType PibboCommerceText::VehicleFromCode(const KnownWord<Network::VehicleKind>& code)
{
    return code == Network::VehicleKind::Car ? PibboVehicleType::Mobil : PibboVehicleType::Motor;
}

JastipDimensionClass PibboCommerceText::ParseDimension(std::string_view text)
{
    // Whole-word match in either case: "xl" gives Jumbo_XL, while unmatched text, empty included,
    // ends as Small_S.
    const std::string code = Text::ToUpper(text);
    if (code == "M" || code == "MEDIUM")
        return JastipDimensionClass::Medium_M;
    if (code == "L" || code == "LARGE")
        return JastipDimensionClass::Large_L;
    if (code == "XL" || code == "JUMBO")
        return JastipDimensionClass::Jumbo_XL;
    return JastipDimensionClass::Small_S;
}

std::string PibboCommerceText::ShortAddr(std::string_view address)
{
    if (Text::Length(address) <= 16)
        return std::string(address);
    // Gives 8 + 3 + 4 = 15 characters, so cutting an address of 16 or fewer would gain almost
    // nothing.
    return Text::Left(address, 8) + "..." + Text::Right(address, 4);
}
} // namespace ZuviQuest::Core
