#pragma once

#include "Engine/Render/Sprite.h"
#include "Scripts/Game.h"

namespace Engine
{
class UiLabel;
}

namespace ZuviQuest::UI
{
/// The map HUD's top row, bottom sheets and toast.
class MapHudPanels final : public Component
{
public:
    static void Notify(const std::string& message);
    static bool IsAnyPanelOpen();
    bool IsOpen() const;
    void CloseImmediateExternal();
    void SetExternalModalSuppression(bool suppress);
    void ApplyTopHudLayout();
    void RegisterTrackerPill(Node* pill);
    void OpenShop();
    void OpenQuests();

    Ref<Node> LayoutRoot;
    Ref<Node> Objective;
    Ref<UiLabel> ObjectiveTitle;
    Ref<UiLabel> ObjectiveDetail;
    SpritePtr LocationIcon, LandmarkIcon, GiftBoxIcon, TreasureChestIcon;
};
} // namespace ZuviQuest::UI
