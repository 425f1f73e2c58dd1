#pragma once

#include "Scripts/Core/Commerce/CommerceFareQuote.h"
#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboCommerceEnums.h"
#include "Scripts/Core/Commerce/RoadRouteEstimate.h"

#include <cstdint>
#include <string>

namespace ZuviQuest::Core
{
/// Prices worked out on the device, before a server price exists and always for demonstration orders: ride fares,
/// personal-shopper fees and ceilings, the insurance pool and admin fee, bond tiers, the conversion of KUSD totals into
/// KVN and PIBBO, and the amount texts of every commerce screen. Amounts are KUSD units, Velts and PIBBO atoms;
/// rounding is half to even. Everything is pure but for the wallet's current rates and the admin fee switch.
class PibboCommercePricing
{
public:
    /// KUSD per KVN while the wallet knows no live rate.
    static constexpr double FallbackDexKusdPerKvn = 0.00057;
    /// KVN per PIBBO while the wallet knows no live pool rate.
    static constexpr double FallbackKvnPerPibbo = 0.01;
    /// A transaction's fee while the wallet reports none.
    static constexpr std::int64_t FallbackGasVelts = 1'000;

    /// Switches the admin fee for the whole app; false from the start.
    static bool AdminFeeEnabled();
    static void SetAdminFeeEnabled(bool enabled);

    static CommerceFareQuote CalculateRideQuote(const RoadRouteEstimate* route, PibboVehicleType vehicle,
                                                KorvaneSettlementToken token);
    /// The item estimate is capped, and at any mall the ceiling lies 5 to 20 percent above it.
    static CommerceFareQuote CalculateJastipQuote(const RoadRouteEstimate* route, JastipStoreMode storeMode,
                                                  std::int64_t itemEstimateKusdUnits, double ceilingExtraPct,
                                                  JastipDimensionClass size, PibboVehicleType requestedVehicle,
                                                  JastipDeliveryWindow window, KorvaneSettlementToken token);
    /// Fills in the rate, the fee and the KVN and PIBBO totals from the wallet's current rates.
    static CommerceFareQuote FinalizeNativeConversion(CommerceFareQuote quote);
    /// To whole cents, at least one.
    static std::int64_t RoundToCentKusd(std::int64_t units);
    static std::int64_t KusdToKvnVelts(std::int64_t kusdUnits, double kusdPerKvn);
    static std::int64_t KusdToPibboAtoms(std::int64_t kusdUnits, double kusdPerKvn);
    static std::int64_t RideBaseFareKusdUnits(PibboVehicleType vehicle);
    static std::int64_t RidePerKmKusdUnits(PibboVehicleType vehicle);
    static std::int64_t AdminFeeKusdUnits(PibboServiceType service, PibboVehicleType vehicle);
    static bool DimensionRequiresCar(JastipDimensionClass size);
    static std::string GetDimensionShortCode(JastipDimensionClass size);
    static std::string GetBondTierLabel(GlobalBondTier tier);
    static std::int64_t GetBondVeltsForTier(GlobalBondTier tier);
    static GlobalBondTier DetermineRequiredBondTier(std::int64_t totalKusdUnits, bool partnerMerchant);

    static std::string FormatKusd(std::int64_t units);
    static std::string FormatKvn(std::int64_t velts);
    /// "1,234.57 KVN", whatever the language.
    static std::string FormatKvnCompact(std::int64_t velts);
    static std::string FormatPibboCompact(std::int64_t atoms);
    /// "1.23 KVN (~ 0.50 KUSD)".
    static std::string FormatKvnWithKusd(std::int64_t velts, std::int64_t kusdUnits);
    /// The quote's total in its token.
    static std::string FormatSettlement(const CommerceFareQuote* quote);
    /// The order's total in its payment asset.
    static std::string FormatOrderAmount(const PibboActiveOrder* order);
};
} // namespace ZuviQuest::Core
