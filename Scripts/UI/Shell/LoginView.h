#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Button;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The login screen: guest sign-in, which falls back to an offline guest, and the way to the wallet screen.
class LoginView final : public Component
{
public:
    LoginView(Button& guestLoginButton, Button& connectWalletButton);

    void Show(bool visible);
    /// Hides the buttons and the status line of the login screen while the wallet screen lies over it.
    static void SetOverlayButtonsHidden(bool hidden);
    void SetStatus(std::string_view text);
    void RestoreButtons() { SetButtonsInteractable(true); }
    /// Adds a round button that leaves for the wallet app.
    void EnsureBackToWalletButton();

private:
    void OnAwake() override;
    void OnEnable() override { BindWalletEvents(); }
    void OnStart() override { BindWalletEvents(); }
    void OnDisable() override { UnbindWalletEvents(); }

    void StyleVersionText();
    void ApplyBottomStackLayout();
    void EnsureStatusLabel();
    void SetButtonsInteractable(bool interactable);

    void OnGuestLoginClicked();
    Routine<> GuestWatchdog(std::shared_ptr<bool> finished);
    void FinishGuestLogin(bool success);

    void OnConnectWalletClicked();
    void ResumeWalletSession(const std::string& address);
    void RefreshWalletButtonLabel();
    void BindWalletEvents();
    void UnbindWalletEvents();
    void HandleWalletAuthStatus(const std::string& text);
    void HandleWalletAuthCompleted(bool ok, const std::string& message, const std::string& address);

    Ref<Button> _guestLoginButton;
    Ref<Button> _connectWalletButton;
    Ref<UiLabel> _versionText;
    Ref<UiLabel> _statusText;
    RoutineHandle _guestWatchdog;
};
} // namespace ZuviQuest::UI
