/*
 * Builds the radar screen, a card with the privacy switch, the explorers' rows and shortcuts to
 * rides and the nearest stop, and handles its buttons. The card is drawn from the stored mode and
 * the peer list and isn't refreshed in place: a wave or a change of mode alters that state first
 * and then opens the radar again, which replaces the old root. Opening and closing are reported to
 * the modal coordinator under one id, so an opening that fails has to report its end as well.
 */
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Engine/Core/Format.h"
#include "Scripts/Map/PibboStopWorldSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr int RadarSortingOrder = 168;
constexpr Color WavedFill{0.84f, 0.92f, 0.96f, 1};
constexpr Color RideCardFill{0.88f, 0.97f, 0.95f, 1};
constexpr Vec2 CardSize{960, 1220};
constexpr Vec2 RowSize{860, 168};
// Centre of the first row; the next ones go down by RowStep, so two rows sit at 148 and -47 with a
// gap of 27 between their heights of 168. A third, at -242, would run into the ride card, which is
// 176 high around -300.
constexpr float FirstRowY = 148;
constexpr float RowStep = 195;

// Style shared by the card's text buttons, which differ here in text colour alone; their fill goes
// to PlushButton separately.
ButtonOptions RadarButton(Color text)
{
    return {.textColor = text, .fontSize = MinFontSize, .bold = true, .radius = 26, .outline = 3.5f};
}

std::string InfoBody()
{
    return T("• Explorers within 20–30 meters appear on your 3D map when VISIBLE mode is active.\n\n"
             "• Tap GHOST MODE anytime to hide your location instantly.\n\n"
             "• Tap WAVE to greet nearby friends and activate +25% Social Aura XP at PibboStops!",
             "• Pemain dalam jarak 20–30 meter tampil di peta 3D jika mode TERLIHAT aktif.\n\n"
             "• Ketuk MODE HANTU kapan saja untuk menyembunyikan posisi Anda secara instan.\n\n"
             "• Ketuk SAPA untuk menyapa teman sekitar dan mengaktifkan Aura Sosial +25% XP di PibboStop!");
}
} // namespace

// Registers the screen together with the way to close it, then drops an open radar and builds a
// new one. Wave and TogglePrivacy rely on this to show the state they have just changed.
void PibboNearbySocialSystem::OpenNearbyRadarModal()
{
    PibboModalCoordinator::PrepareExclusiveOpen(ModalId, Guarded([this] { CloseNearbyRadarModal(); }));
    if (_radarRoot)
        _radarRoot->DestroyNow();
    Node* root = CreateOverlayRoot("PibboNearbyRadarModal", RadarSortingOrder);
    if (!root)
    {
        // The coordinator has already been told of an opening, which would otherwise have no
        // matching close.
        PibboModalCoordinator::NotifyClosed(ModalId);
        return;
    }
    _radarRoot = *root;
    PibboModalCoordinator::AttachBackdropScrim(*root, DeepScrim, Guarded([this] { CloseNearbyRadarModal(); }));
    BuildRadar(*root);
}

// Can run with no radar open; it then just gives the closed notice.
void PibboNearbySocialSystem::CloseNearbyRadarModal()
{
    if (_radarRoot)
        _radarRoot->Destroy();
    // Cleared at once, so IsModalOpen answers false from here on.
    _radarRoot = nullptr;
    PibboModalCoordinator::NotifyClosed(ModalId);
}

void PibboNearbySocialSystem::BuildRadar(Node& root)
{
    // Read once, so that the aura line, the switch and the list below agree on the mode.
    const bool visible = IsVisibleMode();
    Node& card = ModalCard(root, "RadarCard", Ui::Centered(CardSize));
    CloseButton(card, "CloseX", Guarded([this] { CloseNearbyRadarModal(); }));
    PibboInfoPopup::CreateCircleButton(card, "InfoBtn", T("NEARBY RADAR INFO (20–30m)", "INFO RADAR SEKITAR (20-30m)"),
                                       InfoBody(), HeaderCorner(1));
    Ui::Label(card, "Title", T("NEARBY RADAR", "RADAR SEKITAR"),
              Bold(SingleLine(HeadingStyle(44, NavyInk, Align::Left))), Ui::TopBand(MinTouchSize, 24, 48, 360));
    Ui::Label(card, "Aura",
              visible ? T("20–30m Radius  •  +25% Social Aura Active", "Radius 20-30m  •  Aura +25% XP Aktif")
                      : T("Ghost Mode Active  •  Location Hidden", "Mode Hantu Aktif  •  Lokasi Tersembunyi"),
              Bold(SingleLine(BodyStyle(34, FernInk, Align::Center))), Ui::TopBand(52, 176, 40, 40));

    Button& privacy = PlushButton(
        card, "Privacy",
        visible ? T("STATUS: VISIBLE (TAP -> GHOST MODE)", "STATUS: TERLIHAT (KETUK -> MODE HANTU)")
                : T("STATUS: GHOST MODE (TAP -> VISIBLE)", "STATUS: MODE HANTU (KETUK -> TERLIHAT)"),
        visible ? MintAccent : SoftRowBg, RadarButton(NavyInk), Ui::Centered({860, MinTouchSize}, {0, 306}));
    OnClick(privacy, Guarded([this] { TogglePrivacy(); }));

    // Ghost mode leaves _peers as they are and puts a note where the rows would be.
    if (visible)
        for (std::size_t i = 0; i < _peers.size(); ++i)
            BuildPeerRow(card, i, FirstRowY - RowStep * float(i));
    else
        Ui::Label(card, "GhostNote",
                  T("Enable VISIBLE mode to spot explorers within\n20–30m and share Social Aura!",
                    "Aktifkan mode TERLIHAT untuk melihat explorer\ndi radius 20-30m dan aktifkan Aura Sosial!"),
                  Bold(BodyStyle(36, DuskInk, Align::Center)), Ui::Centered({860, 300}, {0, 80}));

    // The button has no text of its own; its two labels take its upper and lower half.
    Button& ride =
        PlushButton(card, "RideCard", {}, RideCardFill, RadarButton(NavyInk), Ui::Centered({860, 176}, {0, -300}));
    Ui::Label(ride, "Title", "PIBBORIDE & PIBBOJASTIP (P2P)", Bold(HeadingStyle(38, NavyInk, Align::Center)),
              Ui::Span({0, 0.5f}, {1, 1}, {20, 0}, {-20, -10}));
    Ui::Label(
        ride, "Line",
        T("Motor/Car Rides & Verified Personal Shopping Escrow", "Antar Motor/Mobil & Titip Belanja Escrow Korvane"),
        Bold(BodyStyle(30, DuskInk, Align::Center)), Ui::Span({0, 0}, {1, 0.5f}, {20, 8}, {-20, 6}));
    OnClick(ride, Guarded([this] {
                // The radar goes first, so that the hub doesn't open on top of it.
                CloseNearbyRadarModal();
                PibboSfx::PlayRideHonk();
                PibboCommerceHubModal::Show(PibboServiceType::Ride);
            }));

    Button& stop = PlushButton(card, "NearestStop",
                               T("OPEN NEAREST PIBBOSTOP (PIBBOSPIN!)", "BUKA PIBBOSTOP TERDEKAT (PIBBOSPIN!)"),
                               SunnyGold, RadarButton(NavyInk), Ui::Centered({860, MinTouchSize}, {0, -500}));
    OnClick(stop, Guarded([this] {
                CloseNearbyRadarModal();
                // Without a stop system the tap just closes the radar.
                if (PibboStopWorldSystem::Instance())
                    PibboStopWorldSystem::OpenNearestPibboStop();
            }));
}

void PibboNearbySocialSystem::BuildPeerRow(Node& card, std::size_t index, float y)
{
    const NearbyPeer& peer = _peers[index];
    UiImage& row = Panel(card, "Peer_" + peer.Id,
                         {.color = SoftRowBg, .radius = 28, .outline = 2.5f, .outlineColor = SoftBorder, .hit = false},
                         Ui::Centered(RowSize, {0, y}));
    Ui::Icon(row, "Portrait", PibboAssets::LoadSprite(peer.AvatarResource, "PibboGo/Avatars/Avatar_PIBBO"),
             Ui::Pinned(Anchor::Left, {20, 0}, {116, 116}));
    // A demo peer with 22 m reads "[Demo • 22m]"; another peer at that distance would read "22m".
    const std::string distance =
        peer.IsDemoPeer ? Format("[Demo • {0:0}m]", peer.DistanceMeters) : Format("{0:0}m", peer.DistanceMeters);
    // The insets keep the text clear of its neighbours: 148 is the portrait's 20 + 116 plus 12,
    // and 222 is the button's 14 + 196 plus 12.
    Ui::Label(row, "Name", peer.DisplayName + "  " + distance, Bold(SingleLine(HeadingStyle(34, NavyInk))),
              Ui::Span({0, 0.5f}, {1, 1}, {148, 0}, {-222, -12}));
    Ui::Label(row, "Status", peer.StatusLine, Bold(SingleLine(BodyStyle(30, DuskInk))),
              Ui::Span({0, 0}, {1, 0.5f}, {148, 12}, {-222, 0}));
    Button& wave =
        PlushButton(row, "Wave", peer.WavedToday ? T("WAVED", "DISAPA") : T("WAVE", "SAPA"),
                    peer.WavedToday ? WavedFill : CoralPop, RadarButton(peer.WavedToday ? NavyInk : Color::White),
                    Ui::Pinned(Anchor::Right, {-14, 0}, {196, MinTouchSize}));
    // Holds the index, not the peer, and Wave checks it against the list when the tap comes.
    OnClick(wave, Guarded([this, index] { Wave(index); }));
}

void PibboNearbySocialSystem::Wave(std::size_t index)
{
    // The button of a row already waved at still takes taps; a second one ends here without sound
    // or notice.
    if (index >= _peers.size() || _peers[index].WavedToday)
        return;
    // Set before the radar reopens, since BuildPeerRow picks the button's label and colours from
    // it.
    _peers[index].WavedToday = true;
    PibboSfx::PlayPet();
    MapHudPanels::Notify(T("Waved!", "Disapa!"));
    OpenNearbyRadarModal();
}

void PibboNearbySocialSystem::TogglePrivacy()
{
    // Stored first, because BuildRadar asks for the mode again. The chibis on the map follow when
    // OnUpdate next compares them with it.
    SetVisibleMode(!IsVisibleMode());
    PibboSfx::PlayCoin();
    OpenNearbyRadarModal();
}
} // namespace ZuviQuest::Map
