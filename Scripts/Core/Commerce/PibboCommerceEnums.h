#pragma once

#include <string_view>

/// The small enumerations of a commerce order. Their numbers are stored with the order.
namespace ZuviQuest::Core
{
enum class PibboVehicleType
{
    Motor = 0,
    Mobil = 1 ///< A car.
};

enum class JastipServiceKind
{
    SendPackage = 0, ///< A parcel from a sender to a receiver.
    BuyForMe = 1
};

enum class JastipDimensionClass
{
    Small_S = 0,
    Medium_M = 1,
    Large_L = 2,
    Jumbo_XL = 3
};

enum class JastipDeliveryWindow
{
    ExpressNow = 0,
    ScheduledSaver = 1
};

enum class JastipStoreMode
{
    PartnerPibboShop = 0, ///< A partner store.
    NonPartnerMall = 1    ///< Any shop, with a price ceiling and a receipt as proof.
};

/// The token an order settles in.
enum class KorvaneSettlementToken
{
    KUSD = 0,
    KVN = 1,
    PIBBO = 2
};

/// The user's side in the order.
enum class CommerceSimRole
{
    BuyerOrRider = 0,
    DriverOrCourier = 1,
    PartnerMerchant = 2
};

enum class GlobalBondTier
{
    Tier0_Community = 0,
    Tier1_Verified = 1,
    Tier2_ProCourier = 2,
    Tier3_PartnerMerchant = 3
};

enum class DisputeMediationTier
{
    None = 0,
    Tier0_AutoRuleEngine = 1,
    Tier1_RegionalStakedJury = 2,
    Tier2_GlobalGuardianCouncil = 3,
    ResolvedBuyerRefunded = 4,
    ResolvedHelperPaid = 5
};

/// "Motor" or "Mobil", as order texts name the vehicle.
constexpr std::string_view VehicleName(PibboVehicleType vehicle)
{
    return vehicle == PibboVehicleType::Mobil ? "Mobil" : "Motor";
}

/// "KUSD", "KVN" or "PIBBO".
constexpr std::string_view TokenName(KorvaneSettlementToken token)
{
    switch (token)
    {
    case KorvaneSettlementToken::KUSD: return "KUSD";
    case KorvaneSettlementToken::PIBBO: return "PIBBO";
    default: return "KVN";
    }
}
} // namespace ZuviQuest::Core
