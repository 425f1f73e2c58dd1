#pragma once

#include "Engine/Render/Texture.h"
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
    /// Opens the sheet "billboard" with the poster, its title and its sponsor; nothing for an empty id or poster.
    void OpenBillboard(const std::string& id, const std::string& title, const std::string& sponsor,
                       const TexturePtr& poster);
    /// Closes the billboard sheet at once when it shows that id.
    void WithdrawBillboard(const std::string& id);

    Ref<Node> LayoutRoot;
    /// The objective's detail text, of which the quest card copies its texts' look.
    Ref<UiLabel> ObjectiveDetail;
};
} // namespace ZuviQuest::UI
