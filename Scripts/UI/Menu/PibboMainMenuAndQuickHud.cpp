#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"

namespace ZuviQuest::UI
{
bool PibboMainMenuAndQuickHud::IsMainMenuOpen()
{
    // TODO
    return {};
}

bool PibboMainMenuAndQuickHud::IsSocialSheetOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
