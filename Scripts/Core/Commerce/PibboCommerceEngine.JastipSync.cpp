// The user's live personal-shopper order and the open jobs, kept in step with the server.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

namespace ZuviQuest::Core
{
void PibboCommerceEngine::RefreshJastipActive(ActionCallback /*done*/)
{
    // TODO: GET /jastip/active and apply the order.
}

void PibboCommerceEngine::RefreshJastipOpenOffers(ActionCallback /*done*/)
{
    // TODO: GET /jastip/open-offers into LiveJastipOpenOffers.
}

void PibboCommerceEngine::ApplyLiveJastipOrder(const Network::JastipOrderDto& /*order*/, bool /*forceReplace*/)
{
    // TODO: map the server order onto the active order.
}
} // namespace ZuviQuest::Core
