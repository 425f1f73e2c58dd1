#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The main menu, the rail and the voice capsule.
class PibboMainMenuAndQuickHud final : public Component
{
public:
    static bool IsMainMenuOpen();
    static bool IsSocialSheetOpen();
};
} // namespace ZuviQuest::UI
