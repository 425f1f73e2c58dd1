#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnums.h"
#include "Scripts/Core/Commerce/PibboServiceType.h"

#include <cstdint>
#include <string>

namespace ZuviQuest::Core
{
/// A price worked out on the device (`PibboCommerceEngine::CalculateRideQuote` and `CalculateJastipQuote`). Amounts
/// are KUSD units unless named otherwise.
struct CommerceFareQuote
{
    PibboServiceType ServiceType = PibboServiceType::Ride;
    PibboVehicleType Vehicle = PibboVehicleType::Motor;
    JastipDimensionClass Dimension = JastipDimensionClass::Small_S;
    JastipDeliveryWindow Window = JastipDeliveryWindow::ExpressNow;
    JastipStoreMode StoreMode = JastipStoreMode::PartnerPibboShop;
    KorvaneSettlementToken Token = KorvaneSettlementToken::KUSD;
    float RoadDistanceKm = 0;
    int EtaMinutes = 0;
    bool IsRealRoadRoute = false;
    std::int64_t ItemEstimateKusdUnits = 0;
    std::int64_t ItemCeilingKusdUnits = 0;
    std::int64_t DeliveryFeeKusdUnits = 0;
    std::int64_t JastipServiceFeeKusdUnits = 0;
    std::int64_t EscrowProtocolFeeKusdUnits = 0;
    std::int64_t InsurancePoolKusdUnits = 0;
    std::int64_t TotalLockedKusdUnits = 0;
    std::int64_t TotalLockedKvnVelts = 0;
    std::int64_t TotalLockedPibboAtoms = 0;
    std::int64_t EstimatedGasVelts = 0;
    double LiveDexKusdPerKvn = 0;
    /// The rate came from the wallet rather than the fallback.
    bool UsedLiveDexOracle = false;
    double VolatilityBufferPct = 0;
    GlobalBondTier RequiredBondTier = GlobalBondTier::Tier0_Community;
    std::int64_t RequiredBondKvnVelts = 0;
    /// The tier's label.
    std::string HelperTierRequirement;
    std::string CollateralRequirement;
};
} // namespace ZuviQuest::Core
