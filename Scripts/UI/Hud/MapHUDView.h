#pragma once

#include "Engine/Core/Decimal.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The map screen's HUD.
class MapHUDView final : public Component
{
public:
    void Show(bool visible);
    void CloseRadialMenu();
    void RefreshLivePointsAndXp(int level, int currentXp, int maxXp, Decimal points);
    void RefreshNativeKvnBalanceUI();
    void RecenterGpsAndNorth();
};
} // namespace ZuviQuest::UI
