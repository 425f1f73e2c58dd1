#pragma once

#include "Engine/Render/Sprite.h"
#include "Scripts/Game.h"

namespace Engine
{
class Button;
class Toggle;
} // namespace Engine

namespace ZuviQuest::UI
{
/// Another login screen, whose buttons wait for the terms to be ticked. It works on any layout below its node that
/// has "BG_Artwork", "Btn_Guest", "Btn_Wallet" and "Toggle_Terms". The main scene uses `LoginView` instead.
class LoginToolkitView final : public Component
{
public:
    explicit LoginToolkitView(SpritePtr bgSprite = nullptr) : _bgSprite(std::move(bgSprite)) {}

    void Show(bool visible) { GetNode().SetActive(visible); }

private:
    void OnEnable() override;
    void OnDisable() override;

    void EnableButtons(bool enabled);
    void OnGuestLoginClicked();
    void OnConnectWalletClicked();

    SpritePtr _bgSprite;
    Ref<Button> _guestLoginButton;
    Ref<Button> _connectWalletButton;
    Ref<Toggle> _termsToggle;
};
} // namespace ZuviQuest::UI
