#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The map screen's HUD.
class MapHUDView final : public Component
{
public:
    void Show(bool visible);
    void CloseRadialMenu();
    void RefreshNativeKvnBalanceUI();
};
} // namespace ZuviQuest::UI
