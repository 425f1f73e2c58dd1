#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::UI
{
void MapHudPanels::Notify(const std::string&)
{
    // TODO
}

bool MapHudPanels::IsAnyPanelOpen()
{
    // TODO
    return {};
}

bool MapHudPanels::IsOpen() const
{
    // TODO
    return {};
}

void MapHudPanels::CloseImmediateExternal()
{
    // TODO
}

void MapHudPanels::SetExternalModalSuppression(bool)
{
    // TODO
}

void MapHudPanels::ApplyTopHudLayout()
{
    // TODO
}

void MapHudPanels::RegisterTrackerPill(Node*)
{
    // TODO
}

void MapHudPanels::OpenShop()
{
    // TODO
}

void MapHudPanels::OpenQuests()
{
    // TODO
}

void MapHudPanels::OpenBillboard(const std::string&, const std::string&, const std::string&, const TexturePtr&)
{
    // TODO
}

void MapHudPanels::WithdrawBillboard(const std::string&)
{
    // TODO
}
} // namespace ZuviQuest::UI
