#include "Scripts/UI/Toolkit/PibboThemeSystem.h"

namespace ZuviQuest::UI
{
void PibboThemeSystem::ApplyLoadingScreenTheme()
{
    // TODO
}

void PibboThemeSystem::ApplyLoginScreenTheme()
{
    // TODO
}

void PibboThemeSystem::ApplyCharacterCreationTheme()
{
    // TODO
}

void PibboThemeSystem::ApplyBagModalTheme()
{
    // TODO
}
} // namespace ZuviQuest::UI
