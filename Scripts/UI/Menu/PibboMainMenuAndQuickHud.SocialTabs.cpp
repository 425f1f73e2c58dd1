/*
 * Fills the body of the social sheet for each of its three tabs, and turns nearby peers and
 * friends into points on the map to track. The builders draw from the shell's current state into
 * _socialBody, which RebuildSocialBody has checked and emptied just before. Their button handlers
 * change that state, the friends store or the voice room, and then either rebuild the body or
 * close the sheet. The input fields are recreated each time, so their text is mirrored in members
 * that outlive them. Tracking prefers a peer on the radar and otherwise falls back on a point
 * derived from the friend's address.
 */
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/InputField.h"
#include "Scripts/Core/PibboFriendsStore.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The social sheet's three tabs: nearby explorers with the zone room, friends with their direct chats, and groups.

namespace ZuviQuest::UI
{
namespace
{
constexpr float RowHeight = 144;
// The button widths are minimums, since AddRowBtn widens a button whose label needs more.
constexpr float TrackWidth = 220;
constexpr float AddWidth = 168;
constexpr float CallWidth = 168;
constexpr float PasteWidth = 200;
constexpr float LeaveWidth = 180;
// Length of one degree of latitude. A degree of longitude is shorter by the cosine of the
// latitude, which the functions below work out for themselves.
constexpr float MetresPerDegree = 111320;
constexpr int FriendIdLength = 24; ///< Characters after "kv1" in an explorer's friend address.
// Together these give distances from 45 to 224 metres: the remainder runs from 0 to 179 and the
// minimum is added.
constexpr int MinDerivedMetres = 45;
constexpr int DerivedMetresRange = 180;
constexpr GeoPoint FallbackOrigin{1.126184, 104.046382};
constexpr Color VioletCard{0.93f, 0.91f, 1, 1};

/// FNV-1a, so that a friend lands on the same spot in every run.
std::uint32_t StableHash(std::string_view text)
{
    // Overflow is part of the algorithm and well defined, because the type is unsigned. Empty text
    // returns this starting value.
    std::uint32_t hash = 2166136261u;
    // The cast matters for bytes above 127: where char is signed they would be sign-extended, and
    // the same name would hash differently from one platform to another.
    for (const char c : text)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}
} // namespace

// Without a location service a fixed point is used, so callers always get an origin to work from.
GeoPoint PibboMainMenuAndQuickHud::CurrentGpsOrigin()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    return gps ? GeoPoint{gps->CurrentLatitude(), gps->CurrentLongitude()} : FallbackOrigin;
}

// Treats world z as metres north and x as metres east of the origin. For z = 111.32 the latitude
// grows by 0.001 degrees. At latitude 60 the cosine is 0.5, so the same step in longitude takes
// only 55.66 metres.
GeoPoint PibboMainMenuAndQuickHud::OffsetFromOrigin(GeoPoint origin, Vec3 world)
{
    const double metresPerLongitude = std::cos(glm::radians(origin.Latitude)) * MetresPerDegree;
    return {origin.Latitude + world.z / MetresPerDegree, origin.Longitude + world.x / metresPerLongitude};
}

// Builds the same address from the same peer id each time, so HasFriend can find what AddFriend
// stored earlier. "ab12" becomes "kv1ab12" followed by twenty zeros.
std::string PibboMainMenuAndQuickHud::FriendAddressForPeer(std::string_view peerId)
{
    return "kv1" + Text::PadRight(peerId, FriendIdLength, '0');
}

GeoPoint PibboMainMenuAndQuickHud::DerivedFriendTarget(std::string_view address, std::string_view name, GeoPoint origin)
{
    // Unsigned, so that no absolute value of the most negative hash is needed.
    const std::uint32_t h = StableHash(!address.empty() ? address : !name.empty() ? name : "friend");
    const double bearing = glm::radians(static_cast<double>(h % 360));
    const double metres = static_cast<double>(h % DerivedMetresRange + MinDerivedMetres);
    const double metresPerLongitude = std::cos(glm::radians(origin.Latitude)) * MetresPerDegree;
    return {origin.Latitude + std::cos(bearing) * metres / MetresPerDegree,
            origin.Longitude + std::sin(bearing) * metres / metresPerLongitude};
}

// RADIUS

void PibboMainMenuAndQuickHud::BuildSocialNearbyTab(PibboVoiceManager* voice)
{
    Node& body = *_socialBody;
    const PibboNearbySocialSystem* radar = PibboNearbySocialSystem::Instance();
    // The peer list needs a radar, visible mode and at least one peer. The room's heading and chat
    // below are drawn in any case.
    if (radar && PibboNearbySocialSystem::IsVisibleMode() && !radar->GetPeersReadOnly().empty())
    {
        const auto& peers = radar->GetPeersReadOnly();
        Node& card = CreateSocialCard(body, MintCard);
        // The format text is chosen by language at run time, hence fmt::runtime; both versions
        // must keep the {0} for the count.
        AddCardText(card,
                    fmt::format(fmt::runtime(T("NEARBY PLAYERS ({0})  •  Tap TRACK to meet on map",
                                               "PEMAIN SEKITAR ({0})  •  Ketuk SAMPERIN di peta")),
                                peers.size()),
                    36, _fredoka, SeaInk);
        // Read once, so that all peers in the list are placed relative to the same point.
        const GeoPoint origin = CurrentGpsOrigin();
        for (const NearbyPeer& peer : peers)
        {
            Node& row = CreateSocialRow(card, RowHeight);
            AddFlexText(row,
                        fmt::format("{} ({}m)", peer.DisplayName, SaturateToInt64(std::round(peer.DistanceMeters))), 36,
                        _fredoka, NavyInk);
            // Worked out when the row is built and copied into the handler, as is the world
            // position. A tap therefore tracks the peer where it stood at the last rebuild.
            const GeoPoint target = OffsetFromOrigin(origin, peer.WorldPos);
            AddRowBtn(
                row, T("TRACK", "SAMPERIN"),
                [this, name = peer.DisplayName, target, world = peer.WorldPos] {
                    PibboGpsTrackerSystem::TrackFriend(name, target.Latitude, target.Longitude, world);
                    CloseSocialHalfSheet();
                },
                MintAccent, NavyInk, 36, TrackWidth);
            const std::string address = FriendAddressForPeer(peer.Id);
            // A peer who is already a friend gets a button with no action in place of the add
            // button, with the same requested width so that the rows line up.
            if (PibboFriendsStore::HasFriend(address))
                AddRowBtn(row, "OK", {}, Color::White, NavyInk, 36, AddWidth);
            else
                AddRowBtn(
                    row, T("+ ADD", "+ TEMAN"),
                    [this, address, name = peer.DisplayName] {
                        // After the store has the friend, the rebuild draws the row again and
                        // HasFriend turns the add button into "OK".
                        PibboSfx::PlayCoin();
                        PibboFriendsStore::AddFriend(address, name);
                        RebuildSocialBody();
                    },
                    SunnyGold, NavyInk, 36, AddWidth);
        }
    }
    AddCardText(body,
                voice && voice->IsConnected()
                    ? T("RADIUS ROOM  •  Live (~100m GPS Zone)", "ROOM CHAT RADIUS  •  Aktif (~100m GPS)")
                    : T("RADIUS ROOM  •  Connecting to local zone...", "ROOM CHAT RADIUS  •  Menghubungkan zona..."),
                36, _fredoka, DenimInk);
    RenderChatBubbles(body, voice,
                      T("Say hello to explorers around you! Messages appear live for everyone in this GPS radius.",
                        "Sapa pemain di sekitarmu! Pesan tampil langsung untuk semua pemain di radius GPS ini."));
}

// FRIENDS

void PibboMainMenuAndQuickHud::BuildSocialFriendsTab(PibboVoiceManager* voice)
{
    // The peer address alone decides the view: set, it shows that friend's chat; empty, it shows
    // the list. Code that switches between them must change it and then rebuild.
    if (_activeDmPeerAddr)
        BuildDirectChat(voice);
    else
        BuildFriendList(voice);
}

void PibboMainMenuAndQuickHud::BuildDirectChat(PibboVoiceManager* voice)
{
    Node& body = *_socialBody;
    // A copy, because the back button resets the member while the other handlers still need the
    // address.
    const std::string address = *_activeDmPeerAddr;
    // The fallback "Friend" serves tracking, calls and the hint. The heading falls back on the
    // shortened address instead, which tells the player more.
    const std::string name = _activeDmPeerName.value_or("Friend");
    Node& row = CreateSocialRow(body, RowHeight);
    AddRowBtn(
        row, "<",
        [this] {
            PibboSfx::PlayTap();
            // Returns to the list without leaving the direct room, which the voice client stays in
            // until something else moves it.
            _activeDmPeerAddr.reset();
            _activeDmPeerName.reset();
            RebuildSocialBody();
        },
        SoftRowBg, NavyInk, 36, MinTouchSize);
    AddFlexText(row, _activeDmPeerName.value_or(PibboFriendsStore::ShortAddr(address)), 36, _fredoka, NavyInk);
    AddRowBtn(
        row, T("TRACK", "SAMPERIN"),
        [this, address, name] {
            StartTrackFriendByAddress(address, name);
            CloseSocialHalfSheet();
        },
        MintAccent, NavyInk, 36, TrackWidth);
    AddRowBtn(
        row, T("CALL", "PANGGIL"), [this, address, name] { CallFriend(address, name); }, SunnyGold, NavyInk, 36,
        CallWidth);
    RenderChatBubbles(body, voice,
                      T("Direct Chat with " + name + " (synced live with Korvane Wallet).",
                        "Chat langsung dengan " + name + " (sinkron otomatis dengan Korvane Wallet)."));
}

void PibboMainMenuAndQuickHud::BuildFriendList(PibboVoiceManager* /*voice*/)
{
    Node& body = *_socialBody;
    Node& shareCard = CreateSocialCard(body, MintCard);
    Node& shareRow = Ui::Box(shareCard, "ShareGpsRow", {.minHeight = RowHeight, .preferredHeight = RowHeight});
    // The right inset of 170 keeps the label clear of the switch, which is 128 wide and sits 6
    // from the edge.
    CreateText(shareRow, "L", T("Share My GPS with Friends", "Bagikan GPS ke Teman"), 36, _fredoka, NavyInk,
               Align::Left, {0, 0}, {1, 1}, {6, 0}, {-170, 0});
    PibboToggleSwitch::Create(
        shareRow, "ShareGpsSwitch", PibboGpsTrackerSystem::ShareMyGpsWithFriends(),
        [](bool on) { PibboGpsTrackerSystem::SetShareMyGpsWithFriends(on); },
        Ui::Pinned(Anchor::Right, {-6, 0}, {128, 68}));

    Node& drawerRow = CreateSocialRow(body, RowHeight);
    AddRowBtn(
        drawerRow,
        _showAddFriendDrawer ? T("CLOSE ADD FRIEND", "TUTUP TAMBAH TEMAN")
                             : T("+ ADD FRIEND (kv1...)", "+ TAMBAH TEMAN (kv1...)"),
        [this] {
            PibboSfx::PlayTap();
            // The drawer has no node of its own to show or hide: the flag is flipped and the
            // rebuild draws it or leaves it out.
            _showAddFriendDrawer = !_showAddFriendDrawer;
            RebuildSocialBody();
        },
        _showAddFriendDrawer ? SoftRowBg : SunnyGold, NavyInk, 36, 0);
    if (_showAddFriendDrawer)
        BuildAddFriendDrawer();

    // A local list for this build. The handlers below copy their entry as well, because they run
    // long after the list is gone.
    const std::vector<PibboFriendsStore::FriendEntry> friends = PibboFriendsStore::GetAll();
    for (const PibboFriendsStore::FriendEntry& entry : friends)
    {
        Node& card = CreateSocialCard(body, SoftRowBg);
        AddCardText(card, entry.Nickname + "  •  " + PibboFriendsStore::ShortAddr(entry.Address), 36, _fredoka,
                    NavyInk);
        Node& row = CreateSocialRow(card, RowHeight);
        AddRowBtn(
            row, T("CHAT", "CHAT"),
            [this, entry] {
                PibboSfx::PlayTap();
                // The chat opens even if the join is refused, because the view follows these two
                // members and not the voice room. JoinRoomForTabLine tries the join again when a
                // line is sent.
                _activeDmPeerAddr = entry.Address;
                _activeDmPeerName = entry.Nickname;
                if (PibboVoiceManager* voice = PibboVoiceManager::Instance())
                    voice->JoinDmRoom(entry.Address);
                RebuildSocialBody();
            },
            SkyPrimary, Color::White, 36, 0);
        AddRowBtn(
            row, T("TRACK", "SAMPERIN"),
            [this, entry] {
                StartTrackFriendByAddress(entry.Address, entry.Nickname);
                CloseSocialHalfSheet();
            },
            MintAccent, NavyInk, 36, 0);
        AddRowBtn(
            row, T("CALL", "PANGGIL"), [this, entry] { CallFriend(entry.Address, entry.Nickname); }, SunnyGold, NavyInk,
            36, CallWidth);
    }
    if (friends.empty())
        AddCardText(CreateSocialCard(body, SoftRowBg),
                    T("No friends yet. Tap + ADD FRIEND above or add someone from RADIUS!",
                      "Belum ada teman. Ketuk + TAMBAH TEMAN di atas atau tambah dari tab SEKITAR!"),
                    36, _nunito, SlateInk);
}

void PibboMainMenuAndQuickHud::BuildAddFriendDrawer()
{
    Node& card = CreateSocialCard(*_socialBody, SkyTint);
    // The field is new after each rebuild and starts from the saved draft, so text typed earlier
    // is not lost. The reference is also what RebuildSocialBodyUnlessTyping checks for focus.
    _addFriendInput = &AddSocialInput(card, "kv1...", _addFriendAddrVal,
                                      [this](const std::string& text) { _addFriendAddrVal = text; });
    Node& row = CreateSocialRow(card, RowHeight);
    AddRowBtn(
        row, T("PASTE", "TEMPEL"),
        [this] {
            const std::string pasted = Text::Trim(Input::Get().Clipboard());
            // An empty clipboard, or one with only spaces, leaves the typed address as it is.
            if (pasted.empty())
                return;
            // The draft is set by hand because SetTextWithoutNotify skips the change handler that
            // normally stores it.
            _addFriendAddrVal = pasted;
            if (_addFriendInput.IsAlive())
                _addFriendInput->SetTextWithoutNotify(pasted);
        },
        CreamCard, NavyInk, 36, PasteWidth);
    AddRowBtn(row, T("SAVE FRIEND", "SIMPAN TEMAN"), [this] { SaveTypedFriend(); }, MintAccent, NavyInk, 36, 0);
}

void PibboMainMenuAndQuickHud::SaveTypedFriend()
{
    const std::string typed =
        Text::Trim(_addFriendInput.IsAlive() ? _addFriendInput->Text() : std::string_view(_addFriendAddrVal));
    std::string address;
    // The check also fills address, and that result, not the typed text, is what gets stored. On
    // failure the drawer stays open with its text, so the player can correct it.
    if (!KorvaneWalletClient::IsValidKorvaneAddress(typed, address))
    {
        PibboSfx::PlayError();
        MapHudPanels::Notify(T("Invalid kv1 address", "Alamat kv1 tidak valid"));
        return;
    }
    PibboSfx::PlayCoin();
    // The drawer asks for no name, so the shortened address serves as the nickname.
    PibboFriendsStore::AddFriend(address, PibboFriendsStore::ShortAddr(address));
    // The draft is cleared and the drawer shut before the rebuild, which would otherwise draw the
    // drawer again with the old address.
    _addFriendAddrVal.clear();
    _showAddFriendDrawer = false;
    RebuildSocialBody();
}

// Joins the friend's direct room, closes the sheet and reports the outcome in the ticker, which
// does not depend on the sheet.
void PibboMainMenuAndQuickHud::CallFriend(const std::string& address, const std::string& name)
{
    PibboSfx::PlayCoin();
    PibboVoiceManager* voice = PibboVoiceManager::Instance();
    if (voice)
        voice->JoinDmRoom(address);
    CloseSocialHalfSheet();
    // The voice client refuses a bad address or a missing wallet without joining, and says why.
    const bool refused =
        voice && !voice->IsConnecting() && !(voice->IsConnected() && voice->CurrentRoomType() == VoiceRoomType::Dm);
    // Refused means that after the join request the client is neither connecting nor in a direct
    // room. If it is still in the zone room, the notice is shown; if it has begun to connect, the
    // ticker says that the call is under way.
    if (refused && !voice->LastNotice().empty())
        ShowEphemeralTicker(voice->LastNotice());
    else
        ShowEphemeralTicker(T("Calling " + name + "...", "Memanggil " + name + "..."));
}

// GROUPS

void PibboMainMenuAndQuickHud::BuildSocialGroupsTab(PibboVoiceManager* voice)
{
    Node& body = *_socialBody;
    Node& card = CreateSocialCard(body, VioletCard);
    // The field is rebuilt from _groupIdVal, the same draft that JoinRoomForTabLine uses when a
    // line is sent before any group has been joined.
    _groupIdInput = &AddSocialInput(card, "grp_... / team_pibbogo_squad", _groupIdVal,
                                    [this](const std::string& text) { _groupIdVal = text; });
    Node& row = CreateSocialRow(card, RowHeight);
    AddRowBtn(
        row, T("JOIN GROUP", "GABUNG GRUP"),
        [this] {
            PibboSfx::PlayCoin();
            // The client is looked up again at the tap instead of keeping the pointer this builder
            // was given, which may be out of date by then. The live field is preferred to the
            // draft.
            if (PibboVoiceManager* manager = PibboVoiceManager::Instance())
                manager->JoinGroupRoom(_groupIdInput.IsAlive() ? _groupIdInput->Text() : _groupIdVal, "");
            RebuildSocialBody();
        },
        MintAccent, NavyInk, 36, 0);
    // LEAVE appears only while the client is connected to a group, so it cannot end a zone room or
    // a direct chat from this tab.
    if (voice && voice->IsConnected() && voice->CurrentRoomType() == VoiceRoomType::Group)
        AddRowBtn(
            row, T("LEAVE", "KELUAR"),
            [this] {
                PibboSfx::PlayTap();
                if (PibboVoiceManager* manager = PibboVoiceManager::Instance())
                    manager->LeaveRoom();
                RebuildSocialBody();
            },
            CoralPop, Color::White, 36, LeaveWidth);
    RenderChatBubbles(body, voice,
                      T("Join a Team Quest or Korvane Wallet Group (grp_...) to chat live with your squad!",
                        "Gabung Tim Quest atau Grup Korvane Wallet (grp_...) untuk chat langsung bersama tim!"));
}

// Tracking

void PibboMainMenuAndQuickHud::StartTrackFriendByAddress(const std::string& address, const std::string& name)
{
    const GeoPoint origin = CurrentGpsOrigin();
    // The first peer that fits wins, either by display name regardless of case or by an address
    // that contains the peer's id, as those from FriendAddressForPeer do: "kv1ab12000..." contains
    // "ab12". Empty ids are ruled out first, because an empty string is found in any address.
    if (const PibboNearbySocialSystem* radar = PibboNearbySocialSystem::Instance())
        for (const NearbyPeer& peer : radar->GetPeersReadOnly())
            if (Text::EqualsIgnoreCase(peer.DisplayName, name) ||
                (!address.empty() && !peer.Id.empty() && address.find(peer.Id) != std::string::npos))
            {
                const GeoPoint target = OffsetFromOrigin(origin, peer.WorldPos);
                // A peer on the radar has a world position, which is passed along with the
                // coordinates; the fallback below has only coordinates to give.
                PibboGpsTrackerSystem::TrackFriend(name, target.Latitude, target.Longitude, peer.WorldPos);
                return;
            }
    // Reached when no peer matched or there is no radar. The friend's position is not known here,
    // so the derived point is tracked.
    const GeoPoint target = DerivedFriendTarget(address, name, origin);
    PibboGpsTrackerSystem::TrackFriend(name, target.Latitude, target.Longitude);
}
} // namespace ZuviQuest::UI
