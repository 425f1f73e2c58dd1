#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
bool PibboCommerceHubModal::IsOpen()
{
    // TODO
    return {};
}

void PibboCommerceHubModal::Show(PibboServiceType, const std::string&)
{
    // TODO
}

void PibboCommerceHubModal::ShowToDestination(const std::string&, double, double)
{
    // TODO
}

void PibboCommerceHubModal::ShowJastipDeal(const std::string&)
{
    // TODO
}
} // namespace ZuviQuest::UI
