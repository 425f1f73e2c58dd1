#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
void PibboCommerceHubModal::BuildHomeView() {}
void PibboCommerceHubModal::BuildHomeOrderCard(Node&, const PibboActiveOrder&) {}
void PibboCommerceHubModal::BuildServiceTiles(Node&) {}
void PibboCommerceHubModal::BuildRecentUpdates(Node&) {}
void PibboCommerceHubModal::BuildPlayCard(Node&) {}
} // namespace ZuviQuest::UI
