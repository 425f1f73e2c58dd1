/*
 * Builds the wallet screen with one of two bodies, chosen by whether the client has a verified
 * session: balances and links, or the connect buttons. Show builds the screen and then subscribes
 * to the client, whose events refresh the texts in place. A change of session goes through
 * RebuildModal instead, which closes the screen and shows a new one with the same callback.
 * Widgets of the body that was not built stay null, so the refresh methods test each one before
 * use. Changes that can alter the content's height end in FitScrollHeight.
 */
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiLabel.h"
#include "Platform/Links.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Shell/LoginView.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color BackdropColor{0.05f, 0.11f, 0.21f, 0.68f};
constexpr float CardWidth = 1008;
// A little narrower than the 932 units the body leaves (1008 less 2 x 32 and 2 x 6), so the
// measured height errs on the tall side.
constexpr float FeedbackWrapWidth = 880;
constexpr float FeedbackMinHeight = 48;
constexpr float MinScrollHeight = 144;
// Content may exceed the maximum by this much before scrolling is switched on, so rounding alone
// does not make the body scroll.
constexpr float ScrollSlack = 4;
// Below this balance the faucet is offered even where the client's faucet flag is off.
constexpr std::int64_t FaucetBalanceBelowVelts = 500'000'000;
constexpr float FinishDelaySeconds = 0.12f;
constexpr Color LiveDot{0.06f, 0.62f, 0.44f, 1};
constexpr Color OfflineDot{0.84f, 0.52f, 0.14f, 1};
constexpr Color CrestOutline{0.24f, 0.68f, 0.94f, 0.85f};

/// One of the maker's sibling web apps, a page under the game's web host.
struct WebAppLink
{
    const char* English;
    const char* Indonesian;
    const char* Page;
    Color Fill;
    Color Ink;
    float LabelSize;
};

constexpr WebAppLink WebAppLinks[] = {
    {"Pibbo Land 3D", "Pibbo Land 3D", "/land/", SunnyGold, NavyInk, 40},
    {"Lucky Draw", "Undian Berhadiah", "/poly/", MintAccent, NavyInk, 38},
    {"Sky Hop 3D", "Sky Hop 3D", "/skyhop/", SkyPrimary, NavyInk, 38},
    {"Kart Rush 3D", "Kart Rush 3D", "/kart/", CoralPop, Color::White, 38},
};

KorvaneWalletClient* Client()
{
    return KorvaneWalletClient::Instance();
}

void OpenInBrowser(const std::string& url)
{
    Service<Platform::Links>().Open(url);
}

// False as well when there is no app manager.
bool IsInState(AppState state)
{
    const AppManager* app = AppManager::Instance();
    return app && app->CurrentState() == state;
}

/// Texts are bold and take no taps.
UiLabel& BlockText(Node& parent, std::string name, std::string text, float size, Color color, float height)
{
    return Ui::Label(parent, std::move(name), std::move(text), Bold(HeadingStyle(size, color, Align::Center)),
                     {.height = height});
}

UiLabel& WrappingText(Node& parent, std::string name, std::string text, float size, Color color, bool bodyFont = false)
{
    return Ui::Label(parent, std::move(name), std::move(text),
                     Bold(bodyFont ? BodyStyle(size, color) : HeadingStyle(size, color)));
}

// Without a fixed width the layout decides the width. A fixed width below the touch size is raised
// to it and does not stretch: 184 stays 184, 100 becomes 144.
Button& WalletButton(Node& parent, std::string name, std::string label, Color fill, Color ink, float labelSize,
                     float outline, float lip, float fixedWidth = 0)
{
    Ui::Slot slot{.minHeight = MinTouchSize};
    if (fixedWidth > 0)
        slot = {.width = std::max(MinTouchSize, fixedWidth), .minHeight = MinTouchSize, .flexibleWidth = 0};
    return PlushButton(parent, std::move(name), std::move(label), fill,
                       {.textColor = ink, .fontSize = labelSize, .bold = true, .outline = outline, .lip = lip}, slot);
}

Node& BalanceCard(Node& parent, std::string name, Color fill, float outline)
{
    return Card(parent, std::move(name), {.color = fill, .outline = outline, .spacing = 24, .padding = Insets(24)});
}

Node& WalletRow(Node& parent, std::string name)
{
    return Ui::Row(parent, std::move(name), {.spacing = 24, .align = Align::Center, .expandHeight = true},
                   {.minHeight = MinTouchSize});
}
} // namespace

// Converts the screen height to canvas units 1080 wide, takes 86 percent and subtracts 380 for
// what surrounds the body. A 1080 x 2400 screen gives 2064 - 380 = 1684; a 1920 x 1080 one gives
// about 142, raised to 360. A width of 0 counts as 1, which avoids a division by zero.
float KorvaneWalletModal::MaxScrollHeight(float screenWidthPixels, float screenHeightPixels)
{
    return std::max(360.0f, 1080.0f / std::max(1.0f, screenWidthPixels) * screenHeightPixels * 0.86f - 380.0f);
}

// Does nothing if no screen could be opened. Subscribing comes last, so the client's events meet a
// finished screen.
void KorvaneWalletModal::Show(Connected onConnected)
{
    if (KorvaneWalletModal* screen = Open())
    {
        LoginView::SetOverlayButtonsHidden(true);
        screen->_onConnected = std::move(onConnected);
        // Noted now because the app may have left the login state by the time the wallet answers;
        // OnAuthCompleted compares the two.
        screen->_openedFromLogin = IsInState(AppState::Login);
        screen->Build();
        screen->Subscribe();
    }
}

void KorvaneWalletModal::Build()
{
    AddScrim(BackdropColor);
    Node& card = AddCard("KorvaneWalletCard", Ui::Centered({CardWidth, 0}));
    // The card starts with height 0 and grows with its column, so the height set on the scroll
    // view decides how tall the card gets.
    Ui::MakeColumn(card, {.spacing = 24, .padding = {32, 32, 28, 32}, .fitHeight = true});
    BuildHeader(card);

    // The sides and the foot leave room for the outlines and lips of the widest and the last buttons.
    ScrollView& scroll = Ui::Scroll(card, "Body", {.spacing = 24, .padding = {6, 6, 2, 10}}, {.minHeight = 144});
    _scroll = scroll;
    _content = scroll.Content();
    KorvaneWalletClient* client = Client();
    // True only with a client, which is what lets BuildConnected use it without a test.
    const bool verified = client && client->IsVerifiedWalletSession();
    if (verified)
        BuildConnected(scroll.Content());
    else
        BuildDisconnected(scroll.Content());
    FitScrollHeight();
    AnimateIn(BackdropColor.A);

    if (!client)
        return;
    // The answer arrives later, when the screen may already be closing; the row is then left
    // alone.
    Start(client->FetchNetworkStatus(), [this](bool reachable) {
        if (!IsClosing())
            RefreshNetworkRow(reachable);
    });
    // The cards first show the balances the client already holds; new ones arrive through
    // RefreshEconomyDisplay.
    if (verified)
        client->RefreshConnectedBalances();
}

void KorvaneWalletModal::BuildHeader(Node& card)
{
    Node& crestRow = Ui::Box(card, "CrestRow", {.height = 148});
    UiImage& crest =
        Panel(crestRow, "Crest",
              {.color = Color::White, .radius = 72, .outline = 3.5f, .outlineColor = CrestOutline, .hit = false},
              Ui::Centered({144, 144}));
    if (SpritePtr logo = PibboAssets::LoadSprite("PibboGo/Korvane_Logo"))
        Ui::Icon(crest, "Logo", logo, Ui::Centered({96, 96}));
    CloseButton(crestRow, "Close", CloseStatic, Ui::Floating(Ui::Pinned(Anchor::TopRight, {0, 0}, {144, 144})));

    BlockText(card, "Title", T("Korvane Wallet", "Dompet Korvane"), 60, NavyInk, 72);

    Node& network = Ui::Row(card, "NetworkRow", {.spacing = 24, .align = Align::Center}, {.height = 48});
    _networkDot = Panel(network, "Dot", {.color = OfflineDot, .radius = 12, .hit = false}, {.width = 24, .height = 24});
    _networkText =
        Ui::Label(network, "Status", "", SingleLine(Bold(HeadingStyle(36, MintInk, Align::Center))), {.height = 48});
    const KorvaneWalletClient* client = Client();
    // Shows the client's last known state until the status request started by Build has answered.
    RefreshNetworkRow(client && client->IsNetworkReachable());
}

// Reads the block height only when the network is live and a client exists; otherwise the row
// falls back to a fixed text.
void KorvaneWalletModal::RefreshNetworkRow(bool reachable)
{
    if (!_networkText || !_networkDot)
        return;
    const KorvaneWalletClient* client = Client();
    const bool live = client && reachable;
    _networkDot->SetColor(live ? LiveDot : OfflineDot);
    _networkText->SetText(live ? Format("Live  •  #{0:N0}", client->LatestHeight()) : "Korvane L1  •  ML-DSA-44");
    RefreshFaucetVisibility();
}

// Requires a client, which Build ensures by calling this only for a verified session.
void KorvaneWalletModal::BuildConnected(Node& body)
{
    KorvaneWalletClient& client = *Client();
    Node& addressRow = WalletRow(body, "AddressRow");
    Ui::Label(addressRow, "Address", client.GetShortAddress(), SingleLine(Bold(HeadingStyle(36, NavyInk, Align::Left))),
              {.flexibleWidth = 1});
    OnTap(WalletButton(addressRow, "Copy", T("Copy", "Salin"), Color::White, NavyInk, 36, 2.8f, -4, 184), [this] {
        // The row shows the short form, but the full address is copied.
        if (const KorvaneWalletClient* wallet = Client())
            Input::Get().SetClipboard(wallet->ConnectedAddress());
        SetFeedback(T("Copied!", "Disalin!"), true);
    });

    BuildBalanceCards(body);
    BuildWebAppLinks(body);

    // The import is offered only if there is an earlier address and the app holds progress for it.
    const std::string legacy = client.GetLegacyQuickWalletAddress();
    if (const AppManager* app = AppManager::Instance();
        !legacy.empty() && app && app->HasLegacyQuickWalletProgress(legacy))
        OnClick(
            WalletButton(body, "ImportAvatar", T("Import Avatar", "Pindah Avatar"), LavenderTint, NavyInk, 38, 3, -5),
            [this] { OnImportAvatarClicked(); });

    Node& qrRow = WalletRow(body, "QrRow");
    // The wallet closes before the QR screen opens. The handler captures nothing, so it needs no
    // part of the closed screen.
    OnTap(WalletButton(qrRow, "MyQr", T("QR Code", "Kode QR"), SkyPrimary, NavyInk, 40, 3.2f, -6), [] {
        CloseStatic();
        PibboQrWalletModal::ShowMyQr();
    });
    OnTap(WalletButton(qrRow, "ScanQr", T("Scan QR", "Pindai QR"), SunnyGold, NavyInk, 40, 3.2f, -6), [] {
        CloseStatic();
        PibboQrWalletModal::ShowScanner();
    });

    // Offered only while someone waits for the connection and the player is not yet on the main
    // map.
    if (_onConnected && !IsInState(AppState::MainMap))
        OnClick(WalletButton(body, "PlayNow", T("Play Now", "Masuk"), MintAccent, NavyInk, 48, 3.5f, -6), [this] {
            PibboSfx::PlayLevelUp();
            if (const KorvaneWalletClient* wallet = Client())
                Start(FinishAndClose(wallet->ConnectedAddress()));
        });

    _feedbackText = WrappingText(body, "Feedback", "", 36, MintInk);
    // Collapses the empty line, so it takes no height until there is something to say.
    SetFeedback({}, true);
    BuildFooter(body);
}

// Fills the cards from the values the client holds and keeps the changing texts, so that
// RefreshEconomyDisplay can update them without a rebuild.
void KorvaneWalletModal::BuildBalanceCards(Node& body)
{
    const KorvaneWalletClient& client = *Client();

    Node& pibbo = BalanceCard(body, "PibboCard", {0.89f, 0.985f, 0.95f, 1}, 3.2f);
    WrappingText(pibbo, "Title", T("$PIBBO  •  Primary Currency", "$PIBBO  •  Mata Uang Utama"), 36, JadeInk);
    _pibboBalanceText =
        WrappingText(pibbo, "Balance", KorvaneWalletClient::FormatPibbo(client.PibboBalanceAtoms()), 50, NavyInk);
    _rateText = WrappingText(pibbo, "Rate", FormatPibboRateLabel(), 36, {0.14f, 0.44f, 0.36f, 1}, true);
    OnTap(WalletButton(pibbo, "Swap", T("Swap PIBBO", "Tukar PIBBO"), MintAccent, NavyInk, 42, 3.2f, -5), [] {
        OpenInBrowser(KorvaneWalletClient::BuildEcosystemAppUrl(KorvaneWalletClient::GameWebUrl() + "/swap/"));
    });

    Node& pts = BalanceCard(body, "PtsCard", PlayCardFill, 3);
    WrappingText(pts, "Title", T("PTS  •  Play Points", "PTS  •  Poin Main"), 36, {0.56f, 0.38f, 0.06f, 1});
    // Left empty here: the points come from the care system, and the refresh at the end of this
    // method writes them.
    _ptsText = WrappingText(pts, "Value", "", 46, NavyInk);

    Node& kvn = BalanceCard(body, "KvnCard", {0.9f, 0.96f, 1, 1}, 3);
    WrappingText(kvn, "Title", T("$KVN  •  Network Gas", "$KVN  •  Gas Jaringan"), 36, {0.12f, 0.38f, 0.62f, 1});
    _kvnBalanceText = WrappingText(kvn, "Balance", KorvaneWalletClient::FormatKvn(client.BalanceVelts()), 46, NavyInk);
    _gasHintText = WrappingText(kvn, "GasHint", FormatGasTxHint(), 36, {0.14f, 0.36f, 0.56f, 1}, true);
    Node& gasRow = WalletRow(kvn, "GasRow");
    OnTap(WalletButton(gasRow, "FillGas", T("Fill Gas", "Isi Gas"), SkyPrimary, NavyInk, 38, 3, -5),
          [] { OpenInBrowser(KorvaneWalletClient::GameWebUrl() + "/swap/#" + KorvaneWalletClient::PibboKvnPoolId()); });
    _faucetButton = WalletButton(gasRow, "Faucet", "+Faucet KVN", SunnyGold, NavyInk, 38, 3, -5);
    OnClick(*_faucetButton, [this] { OnFaucetClicked(); });
    // The first visibility is set directly; from then on RefreshFaucetVisibility changes it.
    _faucetButton->GetNode().SetActive(ShouldShowFaucetButton());

    Node& kusd = BalanceCard(body, "KusdCard", SoftRowBg, 2.8f);
    WrappingText(kusd, "Title", "$KUSD  •  Stablecoin", 36, ShaleInk);
    _kusdBalanceText =
        WrappingText(kusd, "Balance", KorvaneWalletClient::FormatKusd(client.KusdBalanceUnits()), 44, NavyInk);
    RefreshEconomyDisplay();
}

void KorvaneWalletModal::BuildWebAppLinks(Node& body)
{
    for (const WebAppLink& link : WebAppLinks)
        OnTap(WalletButton(body, std::string("WebApp") + link.Page, T(link.English, link.Indonesian), link.Fill,
                           link.Ink, link.LabelSize, 3.2f, -5),
              [page = link.Page] {
                  // The address is put together at the tap, from the page captured by value.
                  OpenInBrowser(KorvaneWalletClient::BuildEcosystemAppUrl(KorvaneWalletClient::GameWebUrl() + page));
              });
}

void KorvaneWalletModal::BuildFooter(Node& body)
{
    Node& footer = WalletRow(body, "Footer");
    OnTap(WalletButton(footer, "Switch", T("Switch", "Ganti"), SoftRowBg, CoralPop, 36, 2.5f, -4), [this] {
        // Disconnecting comes first, so the rebuilt screen finds no session and shows the connect
        // buttons.
        if (KorvaneWalletClient* client = Client())
            client->Disconnect();
        RebuildModal();
    });
    OnTap(WalletButton(footer, "WebApp", T("Web App", "Dompet Web"), SoftRowBg, NavyInk, 36, 2.5f, -4), [] {
        if (KorvaneWalletClient* client = Client())
            client->OpenKorvaneWebWallet();
    });
}

// Shown without a verified session, and also without a client; the buttons look the client up when
// tapped.
void KorvaneWalletModal::BuildDisconnected(Node& body)
{
    BlockText(body, "Intro",
              T("Sign securely via Korvane Wallet (ML-DSA-44).", "Tanda tangan aman lewat Korvane Wallet (ML-DSA-44)."),
              36, ShaleInk, 96);
    OnClick(WalletButton(body, "Connect", T("Connect Wallet", "Hubungkan Wallet"), MintAccent, NavyInk, 44, 3.5f, -6),
            [this] { OnSignedConnectClicked(false); });
    OnClick(WalletButton(body, "WebWallet", T("Web Wallet", "Dompet Web"), SoftRowBg, NavyInk, 38, 3, -5),
            [this] { OnSignedConnectClicked(true); });
    _cancelButton = WalletButton(body, "Cancel", T("Cancel", "Batal"), Color::White, CoralPop, 38, 2.5f, -4);
    OnTap(*_cancelButton, [this] { OnCancelClicked(); });
    _feedbackText = WrappingText(body, "Feedback", "", 36, MintInk);
    SetFeedback({}, true);
    // Cancel is visible only while an approval is pending, so it normally starts hidden.
    RefreshCancelVisibility();

    // A screen opened again during a pending approval says so at once instead of looking idle.
    if (const KorvaneWalletClient* client = Client(); client && client->IsWaitingForWalletApproval())
        SetFeedback(T("Waiting for Korvane Wallet approval...", "Menunggu persetujuan di Korvane Wallet..."), true);
}

// Without a client there is nothing to listen to, and the screen stays as it was built.
void KorvaneWalletModal::Subscribe()
{
    KorvaneWalletClient* client = Client();
    _boundClient = client;
    if (!client)
        return;
    client->OnWalletAuthStatus.Subscribe(this, &KorvaneWalletModal::OnAuthStatus);
    client->OnWalletAuthCompleted.Subscribe(this, &KorvaneWalletModal::OnAuthCompleted);
    client->OnWalletStateChanged.Subscribe(this, &KorvaneWalletModal::RefreshEconomyDisplay);
}

// The callback is moved out before closing, because the old screen takes its fields with it. After
// CloseStatic only the local copy is used.
void KorvaneWalletModal::RebuildModal()
{
    Connected kept = std::exchange(_onConnected, {});
    CloseStatic();
    Show(std::move(kept));
}

// Only starts the flow. Progress comes back through OnAuthStatus and the result through
// OnAuthCompleted.
void KorvaneWalletModal::OnSignedConnectClicked(bool forceWebWallet)
{
    PibboSfx::PlayTap();
    KorvaneWalletClient* client = Client();
    if (!client)
    {
        SetFeedback(T("Wallet client unavailable.", "Klien wallet tidak tersedia."), false);
        return;
    }
    client->BeginSignedConnectFlow(forceWebWallet);
    // Shows Cancel as soon as the client reports that it is waiting.
    RefreshCancelVisibility();
}

void KorvaneWalletModal::OnCancelClicked()
{
    if (KorvaneWalletClient* client = Client())
        client->CancelPendingWalletConnect();
    RefreshCancelVisibility();
}

void KorvaneWalletModal::OnFaucetClicked()
{
    KorvaneWalletClient* client = Client();
    // One claim at a time: the flag stays set until the client answers, and a second call in
    // between is ignored.
    if (_faucetInFlight || !client)
        return;
    _faucetInFlight = true;
    _faucetButton->SetInteractable(false);
    if (UiLabel* label = LabelOf(*_faucetButton))
        label->SetText(T("Confirming...", "Konfirmasi..."));
    PibboSfx::PlayTap();
    SetFeedback(T("Claiming +1,000 Test KVN & waiting for block (~5-15s)...",
                  "Mengambil +1,000 Test KVN & menunggu blok (~5-15 dtk)..."),
                true);
    client->RequestDevnetFaucet(Guarded([this](bool success, const std::string& message) {
        // Cleared on success and on failure alike, so a failed claim can be tried again.
        _faucetInFlight = false;
        if (_faucetButton)
        {
            _faucetButton->SetInteractable(true);
            if (UiLabel* label = LabelOf(*_faucetButton))
                label->SetText("+Faucet KVN");
        }
        // Comes after the button is usable again, as the new balance may hide it.
        RefreshEconomyDisplay();
        if (success)
            PibboSfx::PlayCoin();
        else
            PibboSfx::PlayError();
        SetFeedback(message, success);
    }));
}

void KorvaneWalletModal::OnImportAvatarClicked()
{
    PibboSfx::PlayCoin();
    AppManager* app = AppManager::Instance();
    const KorvaneWalletClient* client = Client();
    if (!app || !client)
        return;
    // Moves progress from the earlier address to the one now connected. The result only selects
    // the message.
    const bool moved =
        app->MigrateLegacyQuickWalletProgress(client->GetLegacyQuickWalletAddress(), client->ConnectedAddress());
    SetFeedback(moved ? T("Saved look moved!", "Tampilan dipindahkan!")
                      : T("Cleared old cache.", "Cache lama dibersihkan."),
                true);
    RebuildModal();
}

// An empty status keeps the last message but still updates Cancel, since the waiting state may
// have changed.
void KorvaneWalletModal::OnAuthStatus(const std::string& status)
{
    if (IsClosing())
        return;
    if (!status.empty())
        SetFeedback(status, true);
    RefreshCancelVisibility();
}

// A failure leaves the screen open with the message, ready for another try. A success either
// closes the screen or runs the callback and then shows the connected body.
void KorvaneWalletModal::OnAuthCompleted(bool success, const std::string& message, const std::string& address)
{
    if (IsClosing())
        return;
    if (!success)
    {
        PibboSfx::PlayError();
        SetFeedback(message, false);
        RefreshCancelVisibility();
        return;
    }
    PibboSfx::PlayLevelUp();
    // The screen was opened at login and the app has since moved on by itself, so the callback is
    // dropped without being run.
    if (_openedFromLogin && AppManager::Instance() && !IsInState(AppState::Login))
    {
        _onConnected = {};
        CloseStatic();
        return;
    }
    // A copy is called, because the callback may destroy this screen and the stored function with
    // it.
    Connected onConnected = _onConnected;
    if (onConnected)
        onConnected(address);
    // The callback may have closed or replaced this screen.
    if (Active() == this)
    {
        // Put back so that RebuildModal hands it to the new screen, where it decides whether Play
        // Now appears.
        _onConnected = std::move(onConnected);
        RebuildModal();
    }
}

// The address is taken by value because the routine waits before using it, and a reference might
// not last that long.
Routine<> KorvaneWalletModal::FinishAndClose(std::string address)
{
    co_await RealSeconds(FinishDelaySeconds);
    // Taken out before closing, so the callback runs after the screen has closed and without
    // touching its fields.
    const Connected onConnected = std::exchange(_onConnected, {});
    CloseStatic();
    if (onConnected)
        onConnected(address);
}

// Approval happens outside the game, so the return of the focus is the moment to look for the
// wallet's answer.
void KorvaneWalletModal::OnFocus(bool focused)
{
    if (focused && !IsClosing())
        if (KorvaneWalletClient* client = Client())
            client->CheckWalletCallbackIntent();
}

// Undoes what Show did to the login buttons.
void KorvaneWalletModal::OnClosing()
{
    LoginView::SetOverlayButtonsHidden(false);
}

void KorvaneWalletModal::OnModalDestroyed()
{
    // A screen that replaced this one keeps the login buttons hidden.
    if (!IsOpen() || Active() == this)
        LoginView::SetOverlayButtonsHidden(false);
}

// Called by the client on each wallet state change and once while the cards are built. In the
// disconnected body the texts are null and are skipped.
void KorvaneWalletModal::RefreshEconomyDisplay()
{
    const KorvaneWalletClient* client = Client();
    if (!client || IsClosing())
        return;
    if (_pibboBalanceText)
        _pibboBalanceText->SetText(KorvaneWalletClient::FormatPibbo(client->PibboBalanceAtoms()));
    if (_rateText)
        _rateText->SetText(FormatPibboRateLabel());
    if (_ptsText)
    {
        const PibboCareSystem* care = PibboCareSystem::Instance();
        // Shows 0 points while there is no care system.
        _ptsText->SetText(Format("{0:N0} PTS", care ? care->Points() : 0));
    }
    if (_kvnBalanceText)
        _kvnBalanceText->SetText(KorvaneWalletClient::FormatKvn(client->BalanceVelts()));
    if (_gasHintText)
        _gasHintText->SetText(FormatGasTxHint());
    if (_kusdBalanceText)
        _kusdBalanceText->SetText(KorvaneWalletClient::FormatKusd(client->KusdBalanceUnits()));
    RefreshFaucetVisibility();
    // A longer value may wrap onto another line and change the height.
    FitScrollHeight();
}

// Asks the client each time instead of keeping a flag, so the button follows the real waiting
// state. Without a client it is hidden.
void KorvaneWalletModal::RefreshCancelVisibility()
{
    const KorvaneWalletClient* client = Client();
    if (!_cancelButton)
        return;
    _cancelButton->GetNode().SetActive(client && client->IsWaitingForWalletApproval());
    FitScrollHeight();
}

bool KorvaneWalletModal::ShouldShowFaucetButton() const
{
    const KorvaneWalletClient* client = Client();
    // With the flag off, 499,999,999 velts still shows the button and 500,000,000 does not.
    return client && (client->DevFaucetEnabled() || client->BalanceVelts() < FaucetBalanceBelowVelts);
}

void KorvaneWalletModal::RefreshFaucetVisibility()
{
    if (!_faucetButton || !Client())
        return;
    const bool show = ShouldShowFaucetButton();
    // Stops when nothing changes, which spares a new layout pass on every balance update.
    if (show == _faucetButton->GetNode().IsActiveSelf())
        return;
    _faucetButton->GetNode().SetActive(show);
    FitScrollHeight();
}

std::string KorvaneWalletModal::FormatPibboRateLabel() const
{
    const KorvaneWalletClient* client = Client();
    // Needs both the live flag and a positive rate, so "1 PIBBO ~ 0 KVN" from a missing rate is
    // not shown. At most four decimals are printed, so 0.5 stays 0.5.
    if (client && client->HasLivePibboPoolRate() && client->LiveKvnPerPibbo() > 0)
        return Format("1 PIBBO ~ {0:0.####} KVN", client->LiveKvnPerPibbo());
    return T("PibboGo Ecosystem Token", "Token Ekosistem PibboGo");
}

std::string KorvaneWalletModal::FormatGasTxHint() const
{
    const KorvaneWalletClient* client = Client();
    const std::int64_t count = client ? client->EstimatedGasTxCount() : 0;
    return T(Format("Enough for ~{0:N0} tx", count), Format("Cukup ~{0:N0} tx", count));
}

// Blank text hides the line and takes its height away; other text shows it in mint for good news
// or coral for bad. Does nothing before the line is built.
void KorvaneWalletModal::SetFeedback(const std::string& text, bool positive)
{
    if (!_feedbackText)
        return;
    Node& line = _feedbackText->GetNode();
    if (Text::IsBlank(text))
    {
        _feedbackText->SetText("");
        Ui::SetLayout(line, {.minHeight = 0, .preferredHeight = 0});
        line.SetActive(false);
    }
    else
    {
        line.SetActive(true);
        _feedbackText->SetColor(positive ? MintInk : CoralPop);
        _feedbackText->SetText(text);
        // A measured height of 30 gives 38, raised to 48; two lines measuring 90 give 98.
        const float height = std::max(FeedbackMinHeight, _feedbackText->PreferredSize(FeedbackWrapWidth).y + 8);
        Ui::SetLayout(line, {.minHeight = height, .preferredHeight = height});
    }
    FitScrollHeight();
}

// Makes the body as tall as its content, within 144 and the screen's maximum, and lets it scroll
// only when the content does not fit. Does nothing until the card, the content and the scroll view
// exist.
void KorvaneWalletModal::FitScrollHeight()
{
    if (!_cardRt || !_content || !_scroll)
        return;
    // Applies pending text and visibility changes first; without this the old content would be
    // measured.
    LayoutQueue::Get().Flush();
    const float maximum = MaxScrollHeight(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const float content =
        std::max(MinScrollHeight, LayoutQueue::Measure(UiRect::Of(*_content), UiAxis::Vertical).Preferred);
    const float height = std::min(content, maximum);
    Ui::SetLayout(_scroll->GetNode(), {.minHeight = height, .preferredHeight = height});
    // With a maximum of 1684, content of 1600 gets 1600 and no scrolling, 1687 gets 1684 and still
    // none, and 1700 gets 1684 and scrolls.
    _scroll->SetEnabled(content > maximum + ScrollSlack);
    // Applies the new height at once, so a caller that goes on to measure or scroll sees the final
    // layout.
    LayoutQueue::Get().Flush();
}
} // namespace ZuviQuest::UI
