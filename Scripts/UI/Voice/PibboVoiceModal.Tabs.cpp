/*
 * Draws four tabs of the voice modal: nearby voice, shop customer service, team and private calls,
 * and the global megaphone. Each builder reads what it needs from the manager, adds cards to the
 * parent, and leaves the actions to button handlers that call Voice(). Choices not yet sent, such
 * as typed ids and the broadcast length, live in modal members so they outlast a rebuild. The
 * megaphone tab has two layouts, depending on whether somebody is on air.
 */
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color PeerInk{0.08f, 0.48f, 0.36f, 1};
constexpr Color ShopIntroInk{0.42f, 0.16f, 0.24f, 1};
constexpr Color ShopBorder{0.92f, 0.72f, 0.78f, 1};
constexpr Color ShopSubtitleInk{0.36f, 0.28f, 0.34f, 1};
constexpr Color NoShopBorder{0.84f, 0.76f, 0.8f, 1};
constexpr Color PrivateIntroInk{0.24f, 0.18f, 0.42f, 1};
// Each entry becomes one radius button, so changing the list changes the choices without touching
// the builder.
constexpr int RadiusChoicesMeters[] = {5, 8, 10};
// Each entry becomes one broadcast length button, priced by the current tariff.
constexpr int DurationChoicesSeconds[] = {10, 20, 30, 60};

// Returns 0 when no care system instance exists, so the megaphone tab can be drawn without one.
int LocalPoints()
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    return care ? care->Points() : 0;
}
} // namespace

// Top card: the opt-in switch and the radius choice. Second card: the players found nearby. The
// radius buttons are drawn whether or not proximity is on, so a radius can be picked before
// enabling it.
void PibboVoiceModal::BuildNearbyTab(Ui::NodeArg parent, const Manager& manager)
{
    const bool on = manager.IsProximityEnabled();
    Node& card = CreateSectionCard(parent, SoftSkyCard, SkyPrimary);
    AddFlowText(card, T("NEARBY GPS PROXIMITY VOICE (5-10m)", "VOICE PROXIMITY GPS SEKITAR (5-10m)"), 42, true,
                NavyInk);
    AddFlowText(card,
                T("Opt-in only! Talk naturally with PibboGo players within 5-10 meters around you (15m exit buffer so "
                  "audio never flickers). Raw GPS coordinates are NEVER shared.",
                  "Mode Opt-In! Bicara langsung dengan pemain PibboGo dalam radius 5-10 meter di sekitar Anda (buffer "
                  "keluar 15m). Koordinat GPS mentah TIDAK PERNAH dibagikan."),
                MinFontSize, false, DeepSlateInk);
    Node& toggle = CreateHorizontalRow(card);
    // Label and colour show the state at build time, but the handler asks Voice() again when
    // tapped. It therefore flips the state of that moment, even if it changed after the button was
    // drawn.
    AddRowButton(
        toggle,
        on ? T("GPS PROXIMITY: ON (TAP TO OFF)", "GPS PROXIMITY: AKTIF (MATIKAN)")
           : T("GPS PROXIMITY: OFF (TAP TO ENABLE)", "GPS PROXIMITY: NONAKTIF (AKTIFKAN)"),
        [] {
            PibboSfx::PlayCoin();
            Voice().SetProximityEnabled(!Voice().IsProximityEnabled());
        },
        on ? MintAccent : SoftLavender, NavyInk, 0, 44);
    AddFlowText(card, T("Choose Hearing Radius:", "Pilih Radius Dengar:"), 38, true, NavyInk);
    Node& chips = CreateHorizontalRow(card);
    // The active radius is highlighted by exact match. A value outside the list, such as 7, leaves
    // all three buttons white, while the scanning text below still shows 7.
    const int radius = manager.ProximityRadiusMeters();
    for (const int meters : RadiusChoicesMeters)
        AddRowButton(
            chips, Format("{0}m", meters),
            [meters] {
                PibboSfx::PlayTap();
                Voice().SetProximityRadius(meters);
            },
            meters == radius ? SunnyGold : Color::White, NavyInk, 0, 42);

    // The heading takes its count from the same list as the rows below, so the two agree while
    // proximity is on.
    const auto& peers = manager.NearbyVoicePeers();
    Node& list = CreateSectionCard(parent, SoftRowBg, PaleBorder);
    AddFlowText(list, Format(T("NEARBY VOICE EXPLORERS ({0})", "PEMAIN VOICE SEKITAR ({0})"), peers.size()), 40, true,
                NavyInk);
    // Three cases, with the switch tested first: off asks the player to enable it, on with no
    // peers shows the radius being scanned, and otherwise the peers are listed. Peers are not
    // listed while the switch is off, even if the list still holds some. Each row shows the peer's
    // distance bucket as text, not a measured distance.
    if (!on)
        AddFlowText(list,
                    T("Turn ON GPS Proximity above to discover nearby voice players.",
                      "Aktifkan GPS Proximity di atas untuk mendeteksi pemain voice di sekitar."),
                    MinFontSize, false, FogInk);
    else if (peers.empty())
        AddFlowText(
            list,
            T("Scanning within ", "Memindai radius ") + std::to_string(radius) +
                T("m... No other opted-in players nearby yet.", "m... Belum ada pemain voice lain di dekat sini."),
            MinFontSize, false, FogInk);
    else
        for (const NearbyVoicePeerDto& peer : peers)
            AddFlowText(list, "• " + peer.displayName + "  [" + peer.distanceBucket + "]", MinFontSize, true, PeerInk);
}

// Follows the same pattern as the seminar list: introduction, one card per room, and a refresh
// card when there are none. It reads only TenantCsRooms, which keeps seminars out of this tab.
void PibboVoiceModal::BuildTenantCsTab(Ui::NodeArg parent, const Manager& manager)
{
    Node& intro = CreateSectionCard(parent, SoftShopCard, CoralPop);
    AddFlowText(intro, T("MARKETPLACE / ONLINE SHOP CUSTOMER SERVICE", "CUSTOMER SERVICE TOKO ONLINE / MARKETPLACE"),
                42, true, NavyInk);
    AddFlowText(intro,
                T("Dedicated channel strictly for Shop Customer Service (100% separate from Seminars). Ask merchants "
                  "live about product stock, promos, and Jastip for FREE!",
                  "Kanal khusus Layanan Pelanggan Toko (100% terpisah dari Seminar). Tanya pemilik toko tentang "
                  "produk, stok, promo & Jastip secara GRATIS!"),
                MinFontSize, false, ShopIntroInk);
    for (const VoiceRoomSummaryDto& room : manager.TenantCsRooms())
    {
        // Comparing with the current room id picks the card colour, label and button colours
        // together, so they cannot disagree.
        const bool here = room.roomId == manager.CurrentRoomId();
        Node& card = CreateSectionCard(parent, here ? SoftShopCard : Color::White, ShopBorder);
        AddFlowText(
            card,
            Format(T("[SHOP CS] {0}  ({1} live)", "[CS TOKO] {0}  ({1} live)"), room.title, room.participantCount), 40,
            true, NavyInk);
        // Shops without a subtitle get no empty line between title and button.
        if (!room.subtitle.empty())
            AddFlowText(card, room.subtitle, MinFontSize, false, ShopSubtitleInk);
        Node& row = CreateHorizontalRow(card);
        // The room id is copied into the handler because the tap comes after the loop has ended.
        // The button also stays active in the connected room, where it calls JoinRoom with the
        // same id.
        AddRowButton(
            row, here ? T("CONNECTED TO CS", "TERHUBUNG KE CS") : T("CALL SHOP CS FREE", "HUBUNGI CS TOKO GRATIS"),
            [id = room.roomId] {
                PibboSfx::PlayCoin();
                Voice().JoinRoom(id);
            },
            here ? SunnyGold : CoralPop, here ? NavyInk : Color::White, 0, 48);
    }
    // RefreshRooms is the same request the seminar tab uses, so one refresh call serves both
    // lists.
    if (manager.TenantCsRooms().empty())
    {
        Node& card = CreateSectionCard(parent, SoftRowBg, NoShopBorder);
        AddFlowText(card,
                    T("No marketplace shops online right now. Tap Refresh.",
                      "Belum ada toko marketplace yang aktif. Ketuk Refresh."),
                    MinFontSize, false, NavyInk);
        Node& row = CreateHorizontalRow(card);
        AddRowButton(
            row, T("REFRESH SHOPS", "SEGARKAN TOKO"), [] { Voice().RefreshRooms(); }, SkyPrimary, Color::White, 0, 48);
    }
}

// Two independent forms, one for a group room and one for a private call. The manager parameter is
// unnamed because neither form depends on the current voice state; it is kept so the signature
// matches the other tab builders.
void PibboVoiceModal::BuildTeamDmTab(Ui::NodeArg parent, const Manager&)
{
    Node& team = CreateSectionCard(parent, SoftSkyCard, SkyPrimary);
    AddFlowText(team, T("QUEST TEAM / WALLET GROUP VOICE (FREE)", "VOICE TIM QUEST / GRUP WALLET (GRATIS)"), 42, true,
                NavyInk);
    AddFlowText(team,
                T("Coordinate live with up to 12 teammates! Paste any Korvane Wallet Chat Group ID (grp_...) to talk "
                  "cross-platform.",
                  "Koordinasi langsung hingga 12 anggota tim quest! Tempel ID Grup Korvane Wallet Chat (grp_...) agar "
                  "langsung nyambung lintas aplikasi."),
                MinFontSize, false, DeepSlateInk);
    // The reference to the field is kept for the join handler, while the callback copies edits
    // into _teamInputVal so the id is still there after a rebuild.
    Ref<InputField> group = &AddInputField(team, T("team_pibbogo_squad or grp_...", "team_pibbogo_squad atau grp_..."),
                                           _teamInputVal, [this](const std::string& text) { _teamInputVal = text; });
    Node& teamRow = CreateHorizontalRow(team);
    AddRowButton(
        teamRow, T("JOIN / CREATE TEAM FREE", "GABUNG / BUAT TIM GRATIS"),
        [this, group] {
            PibboSfx::PlayCoin();
            // The entered id goes to Voice() as it is; this tab does not look at its prefix or
            // format.
            Voice().JoinGroupRoom(TextOr(group, _teamInputVal));
        },
        MintAccent, NavyInk, 0, 48);

    Node& call = CreateSectionCard(parent, SoftLavender, LilacBorder);
    AddFlowText(call, T("PRIVATE 1-ON-1 VOICE CALL (FREE • ENCRYPTED)", "PANGGILAN PRIVATE 1-ON-1 (GRATIS • ENKRIPSI)"),
                42, true, NavyInk);
    AddFlowText(call,
                T("Enter your friend's Korvane Wallet address (kv1...). Works seamlessly with Korvane Wallet APK & "
                  "Web Wallet!",
                  "Masukkan alamat Korvane Wallet teman (kv1...). Langsung tersambung dengan Korvane Wallet APK & Web "
                  "Wallet!"),
                MinFontSize, false, PrivateIntroInk);
    // Has its own member, separate from the team id, so filling in one form does not overwrite the
    // other.
    Ref<InputField> address =
        &AddInputField(call, "kv1...", _dmWalletVal, [this](const std::string& text) { _dmWalletVal = text; });
    Node& callRow = CreateHorizontalRow(call);
    AddRowButton(
        callRow, T("CALL PRIVATE FREE", "PANGGIL PRIVATE GRATIS"),
        [this, address] {
            PibboSfx::PlayCoin();
            Voice().JoinDmRoom(TextOr(address, _dmWalletVal));
        },
        SunnyGold, NavyInk, 0, 48);
}

// Shows prices and limits first, then either the broadcast form when nobody is on air or the
// current speaker with listen and stop buttons. The early return keeps the two layouts apart.
void PibboVoiceModal::BuildGlobalTab(Ui::NodeArg parent, const Manager& manager)
{
    const GlobalMegaphoneDto& global = manager.GlobalState();
    // Points per second, used for every price on this tab. At a tariff of 2, the 30-second button
    // reads "30s" over "(60P)", and choosing it makes the main button read "BROADCAST (60 PTS)".
    const int tariff = global.tariffPtsPerSec;
    // Listening means being in the global room, so no separate flag has to be kept in step. It
    // hides the listen button in both layouts.
    const bool listening = manager.CurrentRoomId() == GlobalRoomId;
    Node& card = CreateSectionCard(parent, SoftGoldCard, SunnyGold);
    AddFlowText(card, T("GLOBAL WORLD MEGAPHONE", "MEGAFON GLOBAL DUNIA"), 42, true, NavyInk);
    // Both texts use the same four values in the same order: tariff, minimum reserve, longest
    // duration and local points. The points are shown for information and do not disable any
    // button here.
    AddFlowText(card,
                Format(T("Broadcast live across APK, Pibbo Land 3D & Website! Tariff: {0} PTS/sec (pre-escrow min {1} "
                         "PTS, max {2}s, unused seconds auto-refunded). Listening is 100% FREE. Local PTS: {3}",
                         "Siaran suara langsung ke APK, Pibbo Land 3D & Website! Tarif anti-spam: {0} PTS/detik (min "
                         "{1} PTS, maks {2}d, sisa detik otomatis di-refund). Dengar 100% GRATIS. PTS Lokal: {3}"),
                       tariff, global.minReservePts, global.maxSeconds, LocalPoints()),
                MinFontSize, false, NavyInk);

    const auto& speaker = global.activeSpeaker;
    // A speaker entry with no name counts as nobody on air, so the form is offered instead of an
    // "ON AIR" line with a blank name.
    if (!speaker || speaker->displayName.empty())
    {
        AddFlowText(
            card,
            T("Select Broadcast Duration (unused PTS auto-refund):", "Pilih Durasi Siaran (sisa PTS otomatis refund):"),
            38, true, NavyInk);
        Node& chips = CreateHorizontalRow(card);
        // A tap only stores the length; nothing is sent yet. The rebuild is needed because the
        // highlighted button and the total on the broadcast button are computed while drawing and
        // would otherwise keep the old choice.
        for (const int seconds : DurationChoicesSeconds)
            AddRowButton(
                chips, Format("{0}s\n({1}P)", seconds, seconds * tariff),
                [this, seconds] {
                    PibboSfx::PlayTap();
                    _globalSec = seconds;
                    RebuildBodyNow();
                },
                seconds == _globalSec ? MintAccent : Color::White, NavyInk, 0, MinFontSize);
        Node& row = CreateHorizontalRow(card);
        // The price on the label and the seconds sent both come from _globalSec, and the length
        // buttons rebuild the tab after changing it, so the player sees the cost of the length
        // that is requested.
        AddRowButton(
            row, Format(T("BROADCAST ({0} PTS)", "SIARKAN ({0} PTS)"), _globalSec * tariff),
            [this] {
                PibboSfx::PlayCoin();
                Voice().StartGlobalMegaphone(_globalSec);
            },
            SunnyGold, NavyInk, 0, 48);
        // Offered only outside the global room. Listening joins that room like any other, by its
        // id.
        if (!listening)
            AddRowButton(
                row, T("LISTEN FREE", "DENGAR GRATIS"),
                [] {
                    PibboSfx::PlayTap();
                    Voice().JoinRoom(GlobalRoomId);
                },
                SkyPrimary, Color::White, 0, 44);
        // Ends the idle layout. Past this point the speaker is known to be present with a name, so
        // it can be dereferenced without another check.
        return;
    }

    // Nested in the megaphone card rather than placed beside it, so the tariff text stays above
    // the live status.
    Node& onAir = CreateSectionCard(card, SoftMintCard, MintAccent);
    // Remaining seconds and spent points are the values at build time; the line changes only when
    // the tab is drawn again.
    AddFlowText(onAir,
                Format(T("ON AIR NOW: {0}  •  {1}s left ({2} PTS)", "SIARAN AKTIF: {0}  •  sisa {1}d ({2} PTS)"),
                       speaker->displayName, speaker->remainingSeconds, speaker->spentPts),
                40, true, NavyInk);
    Node& row = CreateHorizontalRow(onAir);
    if (!listening)
        AddRowButton(
            row, T("LISTEN FREE", "DENGAR GRATIS"), [] { Voice().JoinRoom(GlobalRoomId); }, MintAccent, NavyInk, 0, 44);
    AddRowButton(
        row, T("STOP & REFUND", "HENTI & REFUND"), [] { Voice().StopGlobalMegaphone(); }, CoralPop, Color::White, 0,
        44);
}
} // namespace ZuviQuest::UI
