/*
 * Finds its controls by name on each enabling, subscribes to them, and unsubscribes when disabled.
 * The toggle's value goes straight to `EnableButtons`, so the login buttons follow the tick in
 * both directions.
 */
#include "Scripts/UI/Shell/LoginToolkitView.h"

#include "Engine/Ui/Ui.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

namespace ZuviQuest::UI
{
namespace
{
// Null when the node is missing or lacks the component, which lets a layout leave out controls.
template <class T>
T* Element(const Node& root, std::string_view name)
{
    const Node* node = root.FindDescendant(name);
    return node ? node->Get<T>() : nullptr;
}
} // namespace

void LoginToolkitView::OnEnable()
{
    if (auto* artwork = Element<UiImage>(GetNode(), "BG_Artwork"); artwork && _bgSprite)
        artwork->SetSprite(_bgSprite);
    if ((_guestLoginButton = Element<Button>(GetNode(), "Btn_Guest")))
        _guestLoginButton->OnClick.Subscribe(this, &LoginToolkitView::OnGuestLoginClicked);
    if ((_connectWalletButton = Element<Button>(GetNode(), "Btn_Wallet")))
        _connectWalletButton->OnClick.Subscribe(this, &LoginToolkitView::OnConnectWalletClicked);
    if ((_termsToggle = Element<Toggle>(GetNode(), "Toggle_Terms")))
    {
        // The tick is cleared on each enabling, so the terms must be accepted again. It happens
        // before subscribing, and the buttons are then set explicitly below.
        _termsToggle->SetOn(false, false);
        _termsToggle->OnValueChanged.Subscribe(this, &LoginToolkitView::EnableButtons);
    }
    EnableButtons(false);
}

void LoginToolkitView::OnDisable()
{
    if (_guestLoginButton)
        _guestLoginButton->OnClick.Unsubscribe(this);
    if (_connectWalletButton)
        _connectWalletButton->OnClick.Unsubscribe(this);
    if (_termsToggle)
        _termsToggle->OnValueChanged.Unsubscribe(this);
}

void LoginToolkitView::EnableButtons(bool enabled)
{
    for (const Ref<Button>& button : {_guestLoginButton, _connectWalletButton})
    {
        if (button)
            button->SetInteractable(enabled);
    }
}

void LoginToolkitView::OnGuestLoginClicked()
{
    Log::Message("[LoginToolkitView] Guest Login clicked!");
    AppManager* app = AppManager::Instance();
    if (!app)
        return;
    // A failed guest login falls back to the second kind. The callback holds the manager and not
    // this view, so the fallback does not depend on the view still being there when the answer
    // comes.
    app->PerformGuestLogin(app->Guarded([app](bool success) {
        if (!success)
            app->PerformKorvaneGuestLogin();
    }));
}

void LoginToolkitView::OnConnectWalletClicked()
{
    Log::Message("[LoginToolkitView] Connect Wallet clicked!");
    KorvaneWalletModal::Show({});
}
} // namespace ZuviQuest::UI
