// The live partner-store catalogue.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

namespace ZuviQuest::Core
{
void PibboCommerceEngine::RefreshJastipCatalog(ActionCallback /*done*/)
{
    // TODO: GET /jastip/catalog into LivePartners and LivePartnerCatalog.
}
} // namespace ZuviQuest::Core
