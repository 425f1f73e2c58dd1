#pragma once

#include "Scripts/UI/Toolkit/Modal.h"

namespace Engine
{
class Button;
class LayoutElement;
class ScrollView;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Network
{
class KorvaneWalletClient;
}

namespace ZuviQuest::UI
{
/// The wallet screen. Without a verified wallet session it offers the signed connect through the wallet app or the web
/// wallet; with one it shows the linked address, the PIBBO, PTS, KVN and KUSD balances, the faucet, the maker's web
/// apps, the two QR screens, Switch, and a play button that hands the address back to the caller. Every read and action
/// goes to `KorvaneWalletClient`, whose events the screen follows while it is open.
class KorvaneWalletModal final : public Modal<KorvaneWalletModal>
{
public:
    using Connected = std::function<void(const std::string& address)>;

    static constexpr ModalInfo Info{.id = "korvane_wallet", .rootName = "KorvaneWalletModalRoot", .sortingOrder = 165};
    static constexpr auto ModalId = "korvane_wallet";

    /// Opens the screen in place of any other. `onConnected` gets the linked address from the play button, or when a
    /// connect succeeds while the login screen is still up.
    static void Show(Connected onConnected = {});
    static void CloseStatic() { CloseActive(); }

    /// The tallest the scrolling body may be on a screen of that many pixels, in canvas units.
    static float MaxScrollHeight(float screenWidthPixels, float screenHeightPixels);

private:
    void OnFocus(bool focused) override;
    void OnClosing() override;
    void OnModalDestroyed() override;

    void Build();
    void BuildHeader(Node& card);
    void BuildConnected(Node& body);
    void BuildDisconnected(Node& body);
    void BuildBalanceCards(Node& body);
    void BuildWebAppLinks(Node& body);
    void BuildFooter(Node& body);
    void Subscribe();

    /// Keeps the callback, closes, and opens again: the way between the two contents.
    void RebuildModal();
    void OnSignedConnectClicked(bool forceWebWallet);
    void OnCancelClicked();
    void OnFaucetClicked();
    void OnImportAvatarClicked();
    void OnAuthStatus(const std::string& status);
    void OnAuthCompleted(bool success, const std::string& message, const std::string& address);
    Routine<> FinishAndClose(std::string address);

    void RefreshEconomyDisplay();
    void RefreshNetworkRow(bool reachable);
    void RefreshCancelVisibility();
    void RefreshFaucetVisibility();
    bool ShouldShowFaucetButton() const;
    std::string FormatPibboRateLabel() const;
    std::string FormatGasTxHint() const;
    void SetFeedback(const std::string& text, bool positive);
    void FitScrollHeight();

    Connected _onConnected;
    bool _openedFromLogin = false;
    bool _faucetInFlight = false;
    Ref<Network::KorvaneWalletClient> _boundClient;

    Ref<Node> _content;
    Ref<ScrollView> _scroll;
    Ref<UiImage> _networkDot;
    Ref<UiLabel> _networkText;
    Ref<UiLabel> _feedbackText;
    Ref<Button> _cancelButton;
    Ref<Button> _faucetButton;
    Ref<UiLabel> _pibboBalanceText;
    Ref<UiLabel> _rateText;
    Ref<UiLabel> _ptsText;
    Ref<UiLabel> _kvnBalanceText;
    Ref<UiLabel> _gasHintText;
    Ref<UiLabel> _kusdBalanceText;
};
} // namespace ZuviQuest::UI
