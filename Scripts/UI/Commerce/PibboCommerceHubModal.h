#pragma once

#include "Scripts/Core/Commerce/PibboServiceType.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The hub for rides, personal shopping and parcels.
class PibboCommerceHubModal final : public Component
{
public:
    static bool IsOpen();
    static void Show(PibboServiceType service = PibboServiceType::Ride, const std::string& destinationName = {});
    static void ShowToDestination(const std::string& name, double latitude, double longitude);
    static void ShowJastipDeal(const std::string& storeId);
};
} // namespace ZuviQuest::UI
