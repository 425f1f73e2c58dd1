#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
std::string PibboCommerceHubModal::DriverStatusLine(const PibboActiveOrder&) const
{
    return {};
}
void PibboCommerceHubModal::OnRideCoins(const std::vector<int>&) {}
} // namespace ZuviQuest::UI
