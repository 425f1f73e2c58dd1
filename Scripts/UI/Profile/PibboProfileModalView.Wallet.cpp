/*
 * Builds the wallet tab of the profile hub: a balance card, a land card, a photo card and a footer
 * button that opens the wallet screen. The cards are drawn from what the wallet client and the
 * land sync hold at that moment. Three labels are kept as members so that later answers can change
 * them without a rebuild: RefreshWalletCards rewrites the balances on a wallet event, and the sync
 * callback rewrites the land line. RebuildTabBody clears those members whenever the tab content is
 * destroyed. Buttons leading to other modals close the hub first.
 */
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Engine/Core/Format.h"
#include "Platform/Links.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/Network/PibboLandOnlineSync.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"

#include <filesystem>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color WalletFill{0.9f, 0.985f, 0.955f, 1};
constexpr Color WalletTitleInk{0.1f, 0.44f, 0.56f, 1};
constexpr Color KusdInk{0.08f, 0.5f, 0.4f, 1};

// A missing client and a disconnected one give the same zero line, so callers may pass null.
std::string KvnLine(const KorvaneWalletClient* wallet)
{
    return wallet && wallet->IsConnected() ? KorvaneWalletClient::FormatKvn(wallet->BalanceVelts()) : "0.00 KVN";
}

bool IsWalletConnected()
{
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    return wallet && wallet->IsConnected();
}
} // namespace

int PibboProfileModalView::CountSavedSnaps()
{
    // The error_code overloads keep a missing or unreadable folder from throwing. A failed open
    // leaves the iterator equal to end, and the loop does not run.
    std::error_code error;
    int count = 0;
    const std::filesystem::path folder = NativeShare::GetShareCacheDirectory();
    // The extension must match exactly: "a.jpg" adds one, while "a.JPG" and "a.jpeg" add nothing.
    // Subfolders are not entered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        count += it->is_regular_file(error) && it->path().extension() == ".jpg";
    // An error halfway discards the partial count, so the result is either a complete listing or
    // 0.
    return error ? 0 : count;
}

void PibboProfileModalView::BuildWalletTab(Node& list)
{
    BuildWalletCard(list);
    BuildLandCard(list);
    BuildPhotoCard(list);
    OnClick(FooterButton(T("OPEN KORVANE WALLET", "BUKA KORVANE WALLET"), MintAccent, NavyInk),
            [this] { OpenWalletScreen(); });
}

void PibboProfileModalView::BuildWalletCard(Node& list)
{
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    const bool connected = wallet && wallet->IsConnected();
    Node& box = CreateBox(list, "WalletCard", WalletFill, 408).GetNode();

    // Tries the active character's portrait, then the default one. If neither loads, the icon is
    // left out and the texts keep their place.
    SpritePtr portrait = PibboThemeSystem::GetAvatarSpriteByCharacterId(ResolveActiveCharacterId());
    if (!portrait)
        portrait = PibboAssets::LoadSprite("PibboGo/Avatars/Avatar_PIBBO");
    if (portrait)
        Ui::Icon(box, "Portrait", portrait, Ui::Pinned(Anchor::TopLeft, {24, -24}, {128, 128}));
    // The left inset of 172 clears the portrait: 24 margin, 128 width and a gap of 20.
    CreateText(box, "Title", T("My Wallet", "Dompet Saya"), 36, WalletTitleInk, Ui::TopBand(48, 20, 172, 24));
    _kvnText = CreateText(box, "Kvn", KvnLine(wallet), 48, NavyInk, Ui::TopBand(64, 70, 172, 24));
    _kusdText =
        CreateText(box, "Kusd",
                   (connected ? KorvaneWalletClient::FormatKusd(wallet->KusdBalanceUnits()) : "0.00 KUSD") + "  •  " +
                       (connected ? wallet->GetShortAddress() : T("Not Connected", "Belum Terhubung")),
                   36, KusdInk, Ui::TopBand(56, 146, 172, 24), Align::Left, true);

    Node& buttons =
        Ui::Row(box, "Buttons", {.spacing = 24, .expandWidth = true}, Ui::BottomBand(MinTouchSize, 24, 24, 24));
    // Equal flexible widths make the three buttons share the row evenly. The lambda captures by
    // reference, which holds because it is only called while this method runs.
    const auto add = [&](std::string name, std::string label, Color fill) -> Button& {
        return CreateButton(buttons, std::move(name), std::move(label), fill, NavyInk, 36,
                            {.height = MinTouchSize, .flexibleWidth = 1});
    };
    OnClick(add("QrCode", T("QR Code", "Kode QR"), SkyPrimary),
            [this] { CloseThen([] { PibboQrWalletModal::Open(QrMode::ShowQr); }); });
    OnClick(add("ScanQr", T("Scan QR", "Pindai"), SunnyGold),
            [this] { CloseThen([] { PibboQrWalletModal::Open(QrMode::ScanQr); }); });
    OnClick(add("Manage", T("Manage", "Kelola"), MintAccent), [this] { OpenWalletScreen(); });
}

void PibboProfileModalView::BuildLandCard(Node& list)
{
    const PibboLandOnlineSync* land = PibboLandOnlineSync::Instance();
    Node& box = CreateBox(list, "LandCard", ButterFill, 368).GetNode();
    CreateText(box, "Title", T("PIBBO LAND — 3D WORLD", "PIBBO LAND — DUNIA 3D"), 36, NavyInk,
               Ui::TopBand(56, 24, 24, 24));
    // The server summary replaces the default text only after a first sync that left a non-empty
    // message.
    const bool hasSummary = land && land->HasSyncedOnce() && !land->LastSyncSummary().empty();
    _landSubline =
        CreateText(box, "Sub",
                   hasSummary ? land->LastSyncSummary()
                              : T("3D Island • Shared Leaderboard & KVN Sync", "Pulau 3D • Sinkron Leaderboard & KVN"),
                   36, ShaleInk, Ui::Span({0, 0}, {1, 1}, {24, 24 + MinTouchSize + 16}, {-24, -92}), Align::Left, true);

    Node& buttons =
        Ui::Row(box, "Buttons", {.spacing = 24, .expandWidth = true}, Ui::BottomBand(MinTouchSize, 24, 24, 24));
    Button& enter = CreateButton(buttons, "Enter3D", T("ENTER 3D", "MASUK 3D"), SunnyGold, NavyInk, 36,
                                 {.height = MinTouchSize, .flexibleWidth = 1});
    // Opens the land page through the platform's link service; the hub is not closed, so it is
    // still there when the player returns.
    OnClick(enter, [] {
        Service<Platform::Links>().Open(
            KorvaneWalletClient::BuildEcosystemAppUrl(KorvaneWalletClient::GameWebUrl() + "/land/"));
    });
    Button& sync = CreateButton(buttons, "SyncNow", T("SYNC NOW", "SINKRON"), MintAccent, NavyInk, 36,
                                {.height = MinTouchSize, .flexibleWidth = 1});
    OnClick(sync, [this] {
        // Looked up on each click, so the button does nothing if the service is absent at that
        // moment.
        PibboLandOnlineSync* sync = PibboLandOnlineSync::Instance();
        if (!sync)
            return;
        // The answer may come after this tab, or the hub, has gone; the text then no longer exists.
        sync->TriggerSync(true, [subline = _landSubline](bool, const std::string& message) {
            // The success flag is ignored: whatever message comes back is shown, for a failure as
            // for a success. The callback holds only the label reference and not the hub.
            if (subline)
                subline->SetText(message);
        });
    });
}

void PibboProfileModalView::BuildPhotoCard(Node& list)
{
    Node& box = CreateBox(list, "PhotoCard", SoftRowBg, 200).GetNode();
    // The count is taken while the card is built, so snaps saved later appear after the next
    // rebuild. The right inset of 288 is the 240 wide button with 24 on both sides.
    CreateText(box, "Title", Format(T("PHOTO STUDIO ({0})", "STUDIO FOTO ({0})"), CountSavedSnaps()), 40, NavyInk,
               Ui::Span({0, 0.5f}, {1, 1}, {24, 0}, {-288, -16}));
    CreateText(box, "Apps", "Telegram • Threads • TikTok", 36, DenimInk,
               Ui::Span({0, 0}, {1, 0.5f}, {24, 16}, {-288, 0}), Align::Left, true);
    Button& studio = CreateButton(box, "Studio", T("STUDIO", "KAMERA"), SkyPrimary, NavyInk, 36,
                                  Ui::Pinned(Anchor::Right, {-24, 0}, {240, MinTouchSize}));
    OnClick(studio, [this] { CloseThen([] { PibboPhotoStudioModal::Show(false); }); });
}

void PibboProfileModalView::OpenWalletScreen()
{
    // Read before the wallet screen opens, because its callback runs when the connection may
    // already have changed. A player who was connected beforehand gets no "Wallet connected"
    // message. The value is copied into both lambdas, so neither needs the hub after it closes.
    const bool wasConnected = IsWalletConnected();
    CloseThen([wasConnected] {
        KorvaneWalletModal::Show([wasConnected](const std::string&) {
            if (!wasConnected)
                MapHudPanels::Notify(T("Wallet connected", "Dompet terhubung"));
        });
    });
}

// Runs on every wallet state change while the hub is subscribed, whichever tab is showing. On the
// other tabs the label references are null and nothing is written. Only the two balance lines
// change; the land and photo cards stay as built.
void PibboProfileModalView::RefreshWalletCards()
{
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    if (!wallet)
        return;
    const bool connected = wallet->IsConnected();
    if (_kvnText)
        _kvnText->SetText(KvnLine(wallet));
    if (_kusdText)
        _kusdText->SetText(connected ? KorvaneWalletClient::FormatKusd(wallet->KusdBalanceUnits()) + "  •  " +
                                           wallet->GetShortAddress()
                                     : "0.00 KUSD");
}
} // namespace ZuviQuest::UI
