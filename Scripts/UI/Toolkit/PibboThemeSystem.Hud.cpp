#include "Scripts/UI/Toolkit/PibboThemeSystem.h"

namespace ZuviQuest::UI
{
void PibboThemeSystem::ApplyMapHudTheme()
{
    // TODO
}

void PibboThemeSystem::RefreshWalletHudState()
{
    // TODO
}
} // namespace ZuviQuest::UI
