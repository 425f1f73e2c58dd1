#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnums.h"
#include "Scripts/Core/Commerce/PibboServiceType.h"

#include <cstdint>
#include <string>

namespace ZuviQuest::Core
{
/// A job offered to a driver or helper: a demonstration one, or a live ride offer of the server.
struct PibboIncomingOrderOffer
{
    std::string OfferId;
    /// Empty for a demonstration offer.
    std::string ServerOfferId;
    std::string ServerOrderId;
    PibboServiceType ServiceType = PibboServiceType::Ride;
    JastipServiceKind JastipKind = JastipServiceKind::SendPackage;
    PibboVehicleType Vehicle = PibboVehicleType::Motor;
    JastipDimensionClass Dimension = JastipDimensionClass::Small_S;
    std::string CustomerName;
    std::string PickupLabel;
    std::string DestinationLabel;
    std::string Note;
    std::string ItemSummary;
    float PickupDistanceKm = 0;
    float TripDistanceKm = 0;
    int EtaMinutes = 0;
    std::int64_t PayoutKusdUnits = 0;
    double PickupLat = 0;
    double PickupLon = 0;
    /// On the real-time clock (`Time::Real`).
    float ExpiresAtRealtime = 0;
};
} // namespace ZuviQuest::Core
