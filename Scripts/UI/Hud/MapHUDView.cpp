#include "Scripts/UI/Hud/MapHUDView.h"

namespace ZuviQuest::UI
{
void MapHUDView::Show(bool)
{
    // TODO
}

void MapHUDView::CloseRadialMenu()
{
    // TODO
}

void MapHUDView::RefreshLivePointsAndXp(int, int, int, Decimal)
{
    // TODO
}

void MapHUDView::RefreshNativeKvnBalanceUI()
{
    // TODO
}
void MapHUDView::RecenterGpsAndNorth()
{
    // TODO
}
} // namespace ZuviQuest::UI
