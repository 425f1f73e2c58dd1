/*
 * Drives the login screen's two ways in. A guest press starts a server sign-in and a watchdog side
 * by side, and a flag they share lets whichever ends first decide, so a slow or failing server
 * leads to an offline guest session. A wallet press opens the wallet modal and uses the address it
 * hands back to resume a session. Wallet events refresh the button label and the status line. The
 * view that woke last is held in static state, so that a static call can reach it.
 */
#include "Scripts/UI/Shell/LoginView.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float GuestTimeoutSeconds = 6;

struct ActiveLoginView
{
    Ref<LoginView> View; ///< The one that woke last.
};

// May return null when neither the instance nor the search finds a client, so callers test the
// result.
KorvaneWalletClient* FindWalletClient()
{
    KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    return wallet ? wallet : FindFirst<KorvaneWalletClient>();
}

void EnterOfflineGuest()
{
    if (AppManager* app = AppManager::Instance())
        app->PerformKorvaneGuestLogin();
}
} // namespace

LoginView::LoginView(Button& guestLoginButton, Button& connectWalletButton)
    : _guestLoginButton(guestLoginButton), _connectWalletButton(connectWalletButton)
{}

// The status is cleared before the wallet is bound, so that a message arriving through the new
// subscriptions is not wiped.
void LoginView::Show(bool visible)
{
    GetNode().SetActive(visible);
    auto& group = GetNode().GetOrAdd<AlphaGroup>();
    group.SetAlpha(visible ? 1 : 0);
    group.SetInteractable(visible);
    group.SetBlocksInput(visible);
    if (!visible)
        return;
    RestoreButtons();
    SetStatus({});
    BindWalletEvents();
    RefreshWalletButtonLabel();
}

// Does nothing when no login view is alive. On the way back the old text is cleared before the
// line is shown again, so "Opening Korvane Wallet..." does not reappear.
void LoginView::SetOverlayButtonsHidden(bool hidden)
{
    const Ref<LoginView> view = Static<ActiveLoginView>().View;
    if (!view.IsAlive())
        return;
    Ui::SetActive(view->_guestLoginButton, !hidden);
    Ui::SetActive(view->_connectWalletButton, !hidden);
    if (!hidden)
        view->SetStatus({});
    Ui::SetActive(view->_statusText, !hidden);
}

void LoginView::SetStatus(std::string_view text)
{
    if (_statusText)
        _statusText->SetText(text);
}

void LoginView::OnAwake()
{
    Static<ActiveLoginView>().View = this;
    // Clearing first leaves one handler per button, so one press runs one login. It also drops
    // handlers that others had added.
    _guestLoginButton->OnClick.Clear();
    _guestLoginButton->OnClick.Subscribe(this, &LoginView::OnGuestLoginClicked);
    _connectWalletButton->SetInteractable(true);
    _connectWalletButton->OnClick.Clear();
    _connectWalletButton->OnClick.Subscribe(this, &LoginView::OnConnectWalletClicked);

    StyleVersionText();
    ApplyBottomStackLayout();
    EnsureStatusLabel();
    if (Node* pill = GetNode().FindChild("ExitToWalletPill"))
        pill->SetActive(false);
    RefreshWalletButtonLabel();
}

void LoginView::SetButtonsInteractable(bool interactable)
{
    _guestLoginButton->SetInteractable(interactable);
    _connectWalletButton->SetInteractable(interactable);
}

// Two ends race for the flag. An answer after 4 seconds sets it and stops the watchdog; with no
// answer the watchdog sets it at 6 seconds, and an answer at 7 finds it true and is ignored.
void LoginView::OnGuestLoginClicked()
{
    SetStatus(T("Signing in guest...", "Masuk sebagai tamu..."));
    _guestWatchdog.Stop();
    AppManager* app = AppManager::Instance();
    if (!app)
        return RestoreButtons();

    // Each press has its own flag: the flow of an earlier press may still end, and must then be ignored.
    const auto finished = std::make_shared<bool>(false);
    SetButtonsInteractable(false);
    // Started before the request, so that an answer given within the call below already finds this
    // press's watchdog to stop.
    _guestWatchdog = Start(GuestWatchdog(finished));
    app->PerformGuestLogin(Guarded([this, finished](bool success) {
        if (!std::exchange(*finished, true))
            FinishGuestLogin(success);
    }));
}

// Does not cancel the server request; it only claims the flag, which makes the view ignore the
// late answer.
Routine<> LoginView::GuestWatchdog(std::shared_ptr<bool> finished)
{
    co_await RealSeconds(GuestTimeoutSeconds);
    // The exchange tests and claims in one step: true means that the answer came first.
    if (std::exchange(*finished, true))
        co_return;
    Log::Message("[LoginView] Server guest login timeout — continuing with offline guest session.");
    RestoreButtons();
    SetStatus(T("Entering PibboGo...", "Memasuki PibboGo..."));
    EnterOfflineGuest();
}

void LoginView::FinishGuestLogin(bool success)
{
    _guestWatchdog.Stop();
    RestoreButtons();
    if (success)
        return SetStatus(T("Guest ready!", "Akun tamu siap!"));

    Log::Warning("[LoginView] Server guest login failed; using offline guest fallback.");
    SetStatus(T("Entering offline guest...", "Masuk tamu offline..."));
    EnterOfflineGuest();
}

void LoginView::OnConnectWalletClicked()
{
    SetStatus(T("Opening Korvane Wallet...", "Membuka Korvane Wallet..."));
    KorvaneWalletModal::Show(Guarded([this](const std::string& address) { ResumeWalletSession(address); }));
}

// Goes on only when both the wallet's session is verified and the API client is authenticated;
// otherwise it returns without touching the status.
void LoginView::ResumeWalletSession(const std::string& address)
{
    AppManager* app = AppManager::Instance();
    const KorvaneWalletClient* wallet = FindWalletClient();
    const ApiClient* api = ApiClient::Instance();
    if (!app || !wallet || !wallet->IsVerifiedWalletSession() || !api || !api->IsAuthenticated())
        return;

    SetStatus(T("Verifying wallet session...", "Memverifikasi sesi dompet..."));
    app->ResumeCachedWalletSession(
        address, Guarded([this](bool resumed) {
            if (!resumed)
                SetStatus(T("Please sign again in Korvane Wallet.", "Silakan tanda tangan ulang di Korvane Wallet."));
        }));
}

// Also the handler of the wallet's state event, so the label follows a session that begins or ends
// while the screen is up.
void LoginView::RefreshWalletButtonLabel()
{
    UiLabel* label = LabelOf(*_connectWalletButton);
    if (!label)
        return;
    if (const KorvaneWalletClient* wallet = FindWalletClient(); wallet && wallet->IsVerifiedWalletSession())
        label->SetText(T("Play • ", "Masuk • ") + wallet->GetShortAddress() + "  >");
    else
        label->SetText(T("Connect Korvane Wallet", "Hubungkan Korvane Wallet"));
}

// Runs from OnEnable, OnStart and Show, so it unbinds first; otherwise one event would reach the
// view several times.
void LoginView::BindWalletEvents()
{
    KorvaneWalletClient* wallet = FindWalletClient();
    if (!wallet)
        return;
    UnbindWalletEvents();
    wallet->OnWalletStateChanged.Subscribe(this, &LoginView::RefreshWalletButtonLabel);
    wallet->OnWalletAuthStatus.Subscribe(this, &LoginView::HandleWalletAuthStatus);
    wallet->OnWalletAuthCompleted.Subscribe(this, &LoginView::HandleWalletAuthCompleted);
    // Comes after the subscriptions, so that events raised by this check reach the handlers.
    wallet->CheckWalletCallbackIntent();
}

void LoginView::UnbindWalletEvents()
{
    if (KorvaneWalletClient* wallet = FindWalletClient())
    {
        wallet->OnWalletStateChanged.Unsubscribe(this);
        wallet->OnWalletAuthStatus.Unsubscribe(this);
        wallet->OnWalletAuthCompleted.Unsubscribe(this);
    }
}

void LoginView::HandleWalletAuthStatus(const std::string& text)
{
    if (GetNode().IsActive())
        SetStatus(text);
}

// The success flag is ignored: the buttons come back either way, and the message tells the player
// the outcome.
void LoginView::HandleWalletAuthCompleted(bool, const std::string& message, const std::string&)
{
    if (!GetNode().IsActive())
        return;
    RestoreButtons();
    SetStatus(message);
}
} // namespace ZuviQuest::UI
