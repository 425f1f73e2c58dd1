#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
void PibboCommerceHubModal::BuildOrderView() {}
bool PibboCommerceHubModal::IsEscrowGatePrompt(std::string_view)
{
    return false;
}
} // namespace ZuviQuest::UI
