#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
void PibboCommerceHubModal::BuildDriverSection(bool) {}
void PibboCommerceHubModal::HandleIncomingOfferChanged(OfferPtr) {}
void PibboCommerceHubModal::DismissOfferPopup() {}
} // namespace ZuviQuest::UI
