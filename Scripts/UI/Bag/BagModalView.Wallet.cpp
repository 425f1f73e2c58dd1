// The wallet summary with its faucet button, and the portal to the web apps.

#include "Scripts/UI/Bag/BagModalView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include "Engine/Core/Settings.h"
#include "Engine/Ui/ScrollView.h"
#include "Platform/Links.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
// The button is found again by this name, and ApplyStorybookSurface skips the same name, written
// out there, when it recolours the wallet panel. Both have to change together.
constexpr auto FaucetButtonName = "BagClaimFaucetBtn";
constexpr auto WalletCardName = "Card_WalletDetails";
constexpr float AddressSize = 36;
constexpr float KvnSize = 50;
constexpr float KusdSize = 36;

// A height of 192 leaves 24 units above and below the 144-unit button.
constexpr Vec2 CardSize{820, 192};
constexpr Color CardOutline{0.72f, 0.82f, 0.9f, 1};
// Keeps the texts clear of the button: 22 of inset and 216 of button take 238 units, which leaves
// a gap of 22.
constexpr float CardTextRight = 260;
constexpr Vec2 ActionSize{216, 144};
constexpr float ActionInset = 22;
constexpr float PortalSpacing = 24;
constexpr float PortalWheelSensitivity = 40;

// Prefers the registered instance and searches the scene only when there is none. The result can
// still be null, so callers test it.
KorvaneWalletClient* FindWallet()
{
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        return wallet;
    return FindFirst<KorvaneWalletClient>();
}

// Gives the last line of the address text: the exchange rate if a live one is known, otherwise the
// chain's name. The gas price is shown in both cases.
std::string RateLine(const KorvaneWalletClient& wallet)
{
    // The rate shows at most six decimals and drops trailing zeros, so 0.1234567 reads 0.123457
    // and 0.25 stays 0.25.
    if (wallet.HasLiveDexRate())
        return Format("DEX Live: 1 KVN = {0:0.######} KUSD  •  Gas: {1} Velts", wallet.LiveKusdPerKvn(),
                      wallet.BaseTransferGasVelts());
    // The chain names itself, and the line is rich text, so its name must not open a tag.
    return Format("Chain: {0}  •  Gas: {1} Velts", Text::Replace(wallet.ChainId(), "<", "‹"),
                  wallet.BaseTransferGasVelts());
}

void Restyle(UiLabel& text, float size, Color color)
{
    text.SetFontSize(size);
    text.SetColor(color);
}

/// The faucet's answer, as the button's label and a toast.
std::pair<std::string, std::string> FaucetOutcome(bool ok, const std::string& message)
{
    // Success ignores the server's message.
    if (ok)
        return {T("FAUCET OK! CLAIM AGAIN", "FAUCET OK! KLAIM LAGI"),
                T("+1,000 Test KVN received", "+1.000 Test KVN diterima")};
    // Any one of these markers in the message, in upper or lower case, counts as a closed faucet:
    // "HTTP 403 Forbidden" gives FAUCET CLOSED, while "timeout" falls through to the retry label.
    // The raw message is never shown to the player.
    const bool closed = Text::ContainsIgnoreCase(message, "403") || Text::ContainsIgnoreCase(message, "F-DEV-01") ||
                        Text::ContainsIgnoreCase(message, "closed");
    if (closed)
        return {"FAUCET CLOSED", T("Faucet closed on server", "Faucet ditutup di server")};
    return {T("RETRY KVN FAUCET", "COBA LAGI FAUCET KVN"), T("Faucet unavailable", "Faucet tidak tersedia")};
}

void OpenInBrowser(const std::string& url)
{
    Service<Platform::Links>().Open(url);
}

/// A web app on the game's host, told who is visiting.
std::function<void()> OpenGamePage(const char* settingKey)
{
    // The setting is read when the card is tapped, not when it is built. Only the pointer to the
    // key is kept, so the key must outlive the card, as a string literal does.
    return [settingKey] { OpenInBrowser(KorvaneWalletClient::BuildEcosystemAppUrl(Settings::Text(settingKey))); };
}

// Opens the address from the settings unchanged, without the visitor details that OpenGamePage has
// added.
std::function<void()> OpenAsIs(const char* settingKey)
{
    return [settingKey] { OpenInBrowser(Settings::Text(settingKey)); };
}
} // namespace

// Writes address, balances and rate into whichever labels the view has, then makes sure of the
// faucet button. It runs when the bag opens and again after each answer from the faucet.
void BagModalView::RefreshWalletData()
{
    const KorvaneWalletClient* wallet = FindWallet();
    // False when there is no wallet client at all, so every use of the pointer below sits behind
    // this flag.
    const bool connected = wallet && wallet->IsConnected();
    if (_w.WalletAddressText)
    {
        UiLabel& text = *_w.WalletAddressText;
        Restyle(text, AddressSize, NavyInk);
        // Only the connected text carries a colour tag, so rich text is switched on for it and off
        // for the plain hint.
        text.SetRichText(connected);
        text.SetText(connected ? T("Korvane L1 Native Address:\n", "Alamat Native Korvane L1:\n") +
                                     wallet->ConnectedAddress() + "\n<color=#2B6E7D>" + RateLine(*wallet) + "</color>"
                               : T("Not connected — Tap top-right wallet badge or button below to link your kv1... "
                                   "wallet.",
                                   "Belum terhubung — Ketuk badge dompet di kanan atas atau tombol di bawah untuk "
                                   "hubungkan kv1..."));
    }
    if (_w.WalletZuviBalanceText)
    {
        Restyle(*_w.WalletZuviBalanceText, KvnSize, NavyInk);
        _w.WalletZuviBalanceText->SetText(connected ? KorvaneWalletClient::FormatKvn(wallet->BalanceVelts())
                                                    : "0.00 KVN");
    }
    if (_w.WalletEthBalanceText)
    {
        Restyle(*_w.WalletEthBalanceText, KusdSize, GoodGreen);
        _w.WalletEthBalanceText->SetText(connected ? KorvaneWalletClient::FormatKusd(wallet->KusdBalanceUnits()) +
                                                         " (Native kvn:kusd)"
                                                   : "0.00 KUSD (kvn:kusd Genesis)");
    }
    EnsureBagFaucetButton();
}

// Called on every wallet refresh, so it must be repeatable: the button is created the first time
// and only put back in place afterwards.
void BagModalView::EnsureBagFaucetButton()
{
    if (!_w.PanelWallet)
        return;
    Node& panel = *_w.PanelWallet;
    // The card's lower edge at 0.42 and the button's upper edge at 0.38 leave a strip of 4% of the
    // panel's height between them.
    if (Node* card = panel.FindChild(WalletCardName))
        Ui::RectOf(*card).Place(Ui::Span({0.04f, 0.42f}, {0.96f, 0.96f}));

    const Placement place = Ui::Span({0.06f, 0.21f}, {0.94f, 0.38f});
    // An existing button gets its place, order and colour back, but no second click handler, or
    // one tap would send several claims. Its label is left alone too, so the caption from the last
    // claim survives the refresh that follows it.
    if (Node* existing = panel.FindChild(FaucetButtonName))
    {
        Ui::RectOf(*existing).Place(place);
        existing->SetAsLastSibling();
        if (auto* image = existing->Get<UiImage>())
            image->SetColor(SunnyGold);
        return;
    }
    const LabelledButton made =
        PlushButton(panel, FaucetButtonName, T("CLAIM 1,000 TEST KVN (FAUCET)", "KLAIM 1,000 TEST KVN (FAUCET)"),
                    SunnyGold, {.fontSize = 36, .bold = true, .radius = 28, .outline = 3.5f}, place);
    Button& button = made.button;
    // The references are kept for the answer, which may arrive after the button or label is gone.
    // ClaimFaucet tests each one before using it.
    const Ref<Button> buttonRef = &button;
    const Ref<UiLabel> label = made.label;
    OnClick(button, [this, buttonRef, label] { ClaimFaucet(buttonRef, label); });
}

// Sends one claim and reports its outcome in the button's label and in a notice.
void BagModalView::ClaimFaucet(Ref<Button> button, Ref<UiLabel> label)
{
    KorvaneWalletClient* wallet = FindWallet();
    // This check comes before the button is disabled. With no wallet no answer would arrive to
    // enable it again.
    if (!wallet)
        return;
    if (label)
        label->SetText(T("CLAIMING 1,000 TEST KVN...", "MENGAMBIL 1,000 TEST KVN..."));
    // Disabled until the answer comes, so repeated taps cannot send further claims.
    if (button)
        button->SetInteractable(false);
    // The reply comes back later, hence the guarded callback and the fresh tests of both
    // references.
    wallet->RequestDevnetFaucet(Guarded([this, button, label](bool ok, const std::string& message) {
        // Enabled again whatever the answer was, so a failed claim can be retried and a successful
        // one repeated.
        if (button)
            button->SetInteractable(true);
        const auto [caption, toast] = FaucetOutcome(ok, message);
        if (label)
            label->SetText(caption);
        // Reads the balances again after the answer, whether or not the claim succeeded.
        RefreshWalletData();
        MapHudPanels::Notify(toast);
    }));
}

// Rebuilds the list of web apps from nothing each time the bag opens, so its texts follow the
// language chosen at that moment.
void BagModalView::RefreshPortalTab()
{
    if (!_w.PanelPortal)
        return;
    Node& panel = *_w.PanelPortal;
    for (const Ref<Node>& row : _portalRows)
    {
        if (row)
            row->Destroy();
    }
    _portalRows.clear();
    // The scroll view that held the old cards goes too; otherwise every opening of the bag would
    // add another.
    if (_portalScroll)
        _portalScroll->Destroy();
    // Hides what the panel contained before. The new scroll view is created after this loop and so
    // stays visible.
    for (Node* child : panel.Children())
        child->SetActive(false);
    if (auto* stack = panel.Get<StackLayout>(); stack && stack->Settings().direction == Vertical)
        stack->SetEnabled(false);

    ScrollView& scroll = Ui::Scroll(panel, "PortalScroll",
                                    {.spacing = PortalSpacing,
                                     .padding = Insets(PortalSpacing),
                                     .elastic = true,
                                     .sensitivity = PortalWheelSensitivity});
    _portalScroll = &scroll.GetNode();
    Node& content = scroll.Content();

    struct Entry
    {
        std::string Title, Detail, Label;
        Color Colour;
        std::function<void()> Action;
    };
    // The cards appear in this order. Entries with OpenGamePage pass through the wallet client's
    // address builder, and those with OpenAsIs use the setting as it is.
    const Entry entries[] = {
        {T("Pibbo Land 3D World", "Dunia 3D Pibbo Land"),
         T("Roam free without GPS: shops, characters & games", "Jelajah bebas tanpa GPS: toko, karakter & game"),
         T("ENTER", "MASUK"), SunnyGold, OpenGamePage("portal.landPage")},
        {T("Pibbo Lucky Wheel", "Roda Hoki Pibbo"),
         T("Daily lucky spin and live predictions", "Putaran hoki harian dan prediksi langsung"), T("PLAY", "MAIN"),
         MintAccent, OpenGamePage("portal.luckyWheelPage")},
        {T("Pibbo Castle Defense", "Pertahanan Kastil Pibbo"),
         T("Guard the 3D castle and earn PIBBO", "Jaga kastil 3D dan dapatkan PIBBO"), T("PLAY", "MAIN"), SkyPrimary,
         OpenGamePage("portal.castlePage")},
        {T("Pibbo Battle Arena", "Arena Tarung Pibbo"),
         T("3D action arena with play-to-earn rewards", "Arena aksi 3D dengan hadiah play-to-earn"), T("PLAY", "MAIN"),
         CoralPop, OpenGamePage("portal.arenaPage")},
        {T("Pibbo Swap", "Pibbo Swap"), T("Swap PIBBO, KVN and KUSD on-chain", "Tukar PIBBO, KVN dan KUSD on-chain"),
         T("SWAP", "TUKAR"), SunnyGold, OpenGamePage("portal.swapPage")},
        {T("PibboGo Download & News", "Unduhan & Berita PibboGo"),
         T("Latest app version and announcements", "Versi aplikasi terbaru dan pengumuman"), T("OPEN", "BUKA"),
         MintAccent, OpenAsIs("portal.downloadUrl")},
        {T("Korvane Web Wallet", "Dompet Web Korvane"),
         T("Manage your kv1 wallet in the browser", "Kelola dompet kv1 kamu di browser"), T("OPEN", "BUKA"), SkyPrimary,
         OpenAsIs("portal.webWalletUrl")},
    };
    int index = 0;
    // The index is raised before use, so the cards are named from PortalCard_1 upwards. Each one
    // is recorded for the next rebuild.
    for (const Entry& entry : entries)
        _portalRows.emplace_back(&BuildActionCard(content, Format("PortalCard_{0}", ++index), entry.Title, entry.Detail,
                                                  entry.Label, entry.Colour, entry.Action));
    // Lays the new cards out at once instead of leaving them unplaced until a later layout pass.
    Ui::RectOf(content).LayoutNow();
}

// Builds one row with the title above the detail on the left and the button on the right. Both
// texts run from 28 to 260 units short of the right edge, which gives them 532 of the 820 units.
Node& BagModalView::BuildActionCard(Node& parent, std::string name, const std::string& title, const std::string& detail,
                                    const std::string& buttonLabel, Color buttonColor, std::function<void()> action)
{
    UiImage& card =
        Panel(parent, std::move(name), {.color = SoftRowBg, .radius = 28, .outline = 2.5f, .outlineColor = CardOutline},
              {.width = CardSize.x, .minHeight = CardSize.y, .preferredHeight = CardSize.y});
    // The title takes the upper 44% of the card, about 84 of 192 units, and the detail the 56%
    // below. They meet at the same anchor, so the two values of 0.56 must stay equal.
    Ui::Label(card, "Title", title, Bold(SingleLine(HeadingStyle(36))),
              Ui::Span({0, 0.56f}, {1, 1}, {28, 0}, {-CardTextRight, -12}));
    Ui::Label(card, "Detail", detail, Ellipsis(BodyStyle(36, DetailInk)),
              Ui::Span({0, 0}, {1, 0.56f}, {28, 12}, {-CardTextRight, 0}));
    Button& button = PlushButton(card, "ActionBtn", buttonLabel, buttonColor,
                                 {.fontSize = 36, .bold = true, .radius = 24, .outline = 3},
                                 Ui::Pinned(Anchor::Right, {-ActionInset, 0}, ActionSize));
    OnClick(button, std::move(action));
    return card.GetNode();
}
} // namespace ZuviQuest::UI
