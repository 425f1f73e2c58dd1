/*
 * Collects the places the aerial map can show, turns them into marker buttons and keeps those over
 * their world positions. CollectPois filters, deduplicates, sorts and caps the list,
 * RebuildPoiMarkers replaces the marker nodes with it, and ProjectMarkersToScreen moves them on
 * each update. A tap on a marker stores a copy of its place in _selectedPoi, which the preview
 * card's buttons and the marker highlight read. Because the selection is a copy matched by id, it
 * outlives the rebuilds that destroy the marker it came from.
 */
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/Button.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Core/Commerce/PibboServiceType.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/WorldLootMarker.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <algorithm>
#include <cmath>
#include <set>

// The markers, filter chips and preview card of the aerial map.

namespace ZuviQuest::UI
{
namespace
{
// Marks the player's own entry, which gets its own size, caption, raise and pulse.
constexpr auto PlayerId = "player_self";
constexpr auto PeerPrefix = "NearbyPeer3D_";
// Stripped from a peer's node name to leave the part shown in its title; the shorter prefix above
// decides what counts as a peer.
constexpr auto PeerIdPrefix = "NearbyPeer3D_peer_";
constexpr Vec2 PlayerMarkerSize{118, 54};
constexpr Vec2 MarkerSize{168, 58};
constexpr float MarkerLift = 2.2f; ///< m above the place.
constexpr float PlayerRaise = 38;  ///< Canvas units above the projected point.
constexpr float MarkerRaise = 26;
// The scale swings between 0.955 and 1.045.
constexpr float PulseAmount = 0.045f;
// Radians per second, so one pulse takes about 1.75 s.
constexpr float PulseRate = 3.6f;
constexpr float SelectedScale = 1.15f;
// Drops places behind the camera or almost at it, whose projection would be meaningless.
constexpr float MinDepth = 0.5f;
constexpr float SelectDistance = 74; ///< m of aerial camera distance.
constexpr float FocusDistance = 64;
constexpr Color DistanceInk{0.06f, 0.58f, 0.46f, 1};

// Compares squared distance, so colours count as equal when they lie less than 0.00001 apart over
// all four channels.
bool SameColor(Color a, Color b)
{
    const float dr = a.R - b.R;
    const float dg = a.G - b.G;
    const float db = a.B - b.B;
    const float da = a.A - b.A;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

std::string Upper(std::string text)
{
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The part must not be empty. The search resumes where the last match was cut out, so
// "NearbyPeer3D_peer_ab" without PeerIdPrefix becomes "ab".
std::string RemoveAll(std::string text, std::string_view part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Gives the untranslated name used for the chip's node, whatever language its caption has.
const char* KindName(PibboAerialMapController::FilterKind kind)
{
    using enum PibboAerialMapController::FilterKind;
    switch (kind)
    {
    case All: return "All";
    case Stops: return "Stops";
    case Loot: return "Loot";
    case Ride: return "Ride";
    case Players: return "Players";
    }
    return "All";
}

// Ignores height, so a place straight above the player is 0 m away.
float HorizontalDistance(Vec3 a, Vec3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

// Whole metres below 1000 and kilometres with one decimal from there on: 85.4 gives "85m" and 1500
// gives "1.5km".
std::string PibboAerialMapController::DistanceText(float meters)
{
    if (meters >= 1000)
        return FormatNumber(meters / 1000.0, "0.0") + "km";
    return fmt::format("{}m", RoundToInt64(meters));
}

void PibboAerialMapController::AddFilterChip(Node& row, FilterKind kind, std::string label)
{
    Button& chip = PlushButton(row, std::string("Chip_") + KindName(kind), std::move(label), CreamCard,
                               CaptionedLook(23, NavyInk, {.radius = 30, .outline = 3, .lip = 0}),
                               {.minWidth = 0, .minHeight = 0, .flexibleWidth = 1});
    // Kept so that UpdateFilterChipVisuals can recolour the chip later.
    _filterChipBgs[kind] = chip.GetNode().Get<UiImage>();
    OnClick(chip, [this, kind] {
        // The filter has to change first, because both calls below read it.
        _filter = kind;
        UpdateFilterChipVisuals();
        RebuildPoiMarkers();
    });
}

void PibboAerialMapController::UpdateFilterChipVisuals()
{
    for (const auto& [kind, image] : _filterChipBgs)
        if (image)
            image->SetColor(kind == _filter ? MintAccent : CreamCard);
}

// Falls back to the world origin when there is no follow camera or it has no target; the player's
// marker and the distances then start from there.
Vec3 PibboAerialMapController::PlayerPosition() const
{
    const Node* target = _camFollow ? _camFollow->Target() : nullptr;
    return target ? target->Position() : Vec3(0);
}

std::vector<PibboAerialMapController::MapPoi> PibboAerialMapController::CollectPois(Vec3 playerPos) const
{
    using enum FilterKind;
    std::vector<MapPoi> list;
    // The player is listed under any filter and must stay the first entry, because the sort below
    // skips index 0.
    list.push_back(
        {PlayerId, T("You (Pibbo Explorer)", "Anda (Pibbo Explorer)"), "GPS",
         T("Your live real-world position on the 3D city grid.", "Posisi GPS langsung Anda di peta kota 3D."), All,
         playerPos, SkyPrimary, "YOU"});
    // The Ride filter shows the stops as well as the hubs, since a ride can be booked to either.
    const bool stopsShown = _filter == All || _filter == Stops || _filter == Ride;
    const bool lootShown = _filter == All || _filter == Loot;
    const bool peersShown = _filter == All || _filter == Players;

    if (stopsShown)
        for (const auto* point : FindAll<Network::LiveZuviPointInfo>())
            list.push_back({"stop_" + point->Id,
                            point->DisplayName.empty() ? point->GetNode().Name() : point->DisplayName, "PibboStop",
                            point->Description.empty()
                                ? T("PibboStop Lantern Monument • Spin for PTS & XP or book PibboRide here.",
                                    "Monumen Lentera PibboStop • Putar PibboSpin atau pesan PibboRide ke sini.")
                                : point->Description,
                            Stops, point->GetNode().Position(), SunnyGold, "STOP"});
    if (lootShown)
        for (const auto* loot : FindAll<Map::WorldLootMarker>())
            list.push_back(
                {"loot_" + loot->SpawnId(),
                 Lower(loot->Kind()).find("chest") != std::string::npos ? "Treasure Chest" : "Pibbo Mystery Drop",
                 "Loot",
                 T("Walk nearby to play a quick mini-game & open a Gacha Capsule!",
                   "Dekati untuk main mini-game cepat & buka Kapsul Gacha!"),
                 Loot, loot->GetNode().Position(), CoralPop, "LOOT"});
    if (peersShown)
        for (Node* root : World::Current().Roots())
            for (const Node* node : root->Subtree())
                if (node->IsActive() && node->Name().starts_with(PeerPrefix))
                    list.push_back({node->Name(), Upper(RemoveAll(node->Name(), PeerIdPrefix)) + " Explorer",
                                    "Nearby Peer",
                                    T("Nearby explorer within 20–30m • +25% Social Aura active!",
                                      "Explorer dalam radius 20–30m • Aura Sosial +25% aktif!"),
                                    Players, node->Position(), MintAccent, "PEER"});

    // Pins are checked against the ids already listed, so where a pin shares an id with an entry
    // from above, the earlier entry wins.
    std::set<std::string> ids;
    for (const MapPoi& entry : list)
        ids.insert(entry.Id);
    // Registered pins come first and the scene search adds those the registry lacks. The search
    // includes inactive ones, so the loop below has to skip inactive nodes itself.
    std::vector<Map::MapPinTarget*> pins = Map::MapPinTarget::ActivePins();
    for (Map::MapPinTarget* pin : FindAll<Map::MapPinTarget>(Inactive::Include))
        if (std::ranges::find(pins, pin) == pins.end())
            pins.push_back(pin);
    for (const Map::MapPinTarget* pin : pins)
    {
        const Node& node = pin->GetNode();
        if (!node.IsActive())
            continue;
        // The instance id keeps pins without an id of their own apart; two of them would otherwise
        // count as duplicates.
        const std::string id = pin->PinId.empty() ? "pin_" + std::to_string(node.InstanceId()) : pin->PinId;
        if (ids.contains(id))
            continue;
        // Stays empty when the current filter hides this kind of pin, which then skips it.
        std::optional<FilterKind> kind;
        switch (pin->Kind)
        {
        case Map::MapPinKind::Stop:
            if (stopsShown)
                kind = Stops;
            break;
        case Map::MapPinKind::Hub:
            // Hubs are tagged Ride but show under All, Stops and Ride alike.
            if (stopsShown)
                kind = Ride;
            break;
        case Map::MapPinKind::ZuviPoint:
            // A node that also carries live point info was already listed above under its "stop_"
            // id, which the id check would not match.
            if (stopsShown && !node.Get<Network::LiveZuviPointInfo>())
                kind = Stops;
            break;
        case Map::MapPinKind::Drop:
            if (lootShown)
                kind = Loot;
            break;
        case Map::MapPinKind::Peer:
            if (peersShown)
                kind = Players;
            break;
        }
        if (!kind)
            continue;
        // Recorded at once, so a later pin with the same id is skipped too.
        ids.insert(id);
        list.push_back({id, pin->Title.empty() ? node.Name() : pin->Title,
                        pin->CategoryLabel.empty() ? "PibboStop" : pin->CategoryLabel,
                        pin->Detail.empty() ? T("Explore on map", "Jelajahi di peta") : pin->Detail, *kind,
                        node.Position(), pin->AccentColor, pin->BadgeText.empty() ? "POI" : pin->BadgeText});
    }

    if (list.size() > 2)
    {
        // Squared distance is enough for ordering and saves the root. Unlike the marker captions,
        // it includes height.
        const auto distance = [playerPos](const MapPoi& entry) {
            const Vec3 d = entry.WorldPos - playerPos;
            return glm::dot(d, d);
        };
        // Starts after the player. The sort is stable, so places at equal distance keep their
        // collection order and don't swap between rebuilds for that reason.
        std::stable_sort(list.begin() + 1, list.end(),
                         [&](const MapPoi& a, const MapPoi& b) { return distance(a) < distance(b); });
    }
    // Must follow the sort, so that the cap drops the farthest places and never the player.
    if (list.size() > MaxMarkers)
        list.resize(MaxMarkers);
    return list;
}

// Replaces the markers wholesale instead of updating them. The captions and distances are those of
// the last rebuild, while the positions on screen follow the camera in between.
void PibboAerialMapController::RebuildPoiMarkers()
{
    for (const MarkerView& marker : _markers)
        if (marker.Root)
            marker.Root->Destroy();
    _markers.clear();
    // Read once, so the sorting and the captions measure from the same point.
    const Vec3 playerPos = PlayerPosition();
    for (const MapPoi& entry : CollectPois(playerPos))
        SpawnMarker(entry, playerPos);
}

std::vector<PibboAerialMapController::MapPoi> PibboAerialMapController::MarkerPois() const
{
    std::vector<MapPoi> pois;
    for (const MarkerView& marker : _markers)
        pois.push_back(marker.Poi);
    return pois;
}

void PibboAerialMapController::SpawnMarker(const MapPoi& entry, Vec3 playerPos)
{
    if (!_markerLayer)
        return;
    const bool isPlayer = entry.Id == PlayerId;
    const std::string distance = DistanceText(HorizontalDistance(playerPos, entry.WorldPos));
    // Coral markers get white text, the others navy.
    const Color ink = SameColor(entry.AccentColor, CoralPop) ? Color::White : NavyInk;
    ButtonOptions look = CaptionedLook(21, ink, {.radius = 28, .outline = 3, .lip = 0, .bounce = false});
    look.labelName = "PinLbl";
    const LabelledButton pin =
        PlushButton(*_markerLayer, "Pin_" + entry.Id, isPlayer ? "YOU" : entry.BadgeText + " • " + distance,
                    entry.AccentColor, look, Ui::Centered(isPlayer ? PlayerMarkerSize : MarkerSize));
    // Captures copies, because the entry belongs to a temporary list and _markers is cleared on
    // the next rebuild.
    pin.button.OnClick.Subscribe(this, [this, entry, distance] { SelectPoi(entry, distance); });
    Node& node = pin.button.GetNode();
    _markers.push_back({entry, &node, node.Get<UiImage>(), pin.label});
}

void PibboAerialMapController::ProjectMarkersToScreen()
{
    // Tried again on each call while no camera is known, so markers start to move once one exists.
    if (!_mainCam)
        _mainCam = Camera::Main();
    if (!_mainCam || !_markerLayer)
        return;
    const float t = Time::Unscaled();
    const float pulse = 1 + PulseAmount * std::sin(PulseRate * t);
    const Vec2 layerSize = Ui::RectOf(*_markerLayer).Size();
    for (const MarkerView& marker : _markers)
    {
        if (!marker.Root)
            continue;
        const Vec3 view = _mainCam->WorldToViewportPoint(marker.Poi.WorldPos + Vec3(0, MarkerLift, 0));
        // The viewport runs from 0 to 1. Markers may slip 5% past the left and right edges, but
        // vanish in the bottom 5% and top 8% of the view.
        const bool visible =
            view.x >= -0.05f && view.x <= 1.05f && view.y >= 0.05f && view.y <= 0.92f && view.z > MinDepth;
        if (marker.Root->IsActiveSelf() != visible)
            marker.Root->SetActive(visible);
        // An inactive marker keeps its old position, and is placed again as soon as it is back in
        // view.
        if (!visible)
            continue;
        const bool isPlayer = marker.Poi.Id == PlayerId;
        UiRect& rect = Ui::RectOf(*marker.Root);
        // Offsets count from the layer's centre, hence the minus 0.5: on a layer 1000 wide, a
        // viewport x of 0.75 gives 250.
        rect.SetPosition(
            {layerSize.x * (view.x - 0.5f), layerSize.y * (view.y - 0.5f) + (isPlayer ? PlayerRaise : MarkerRaise)});
        const bool selected = _selectedPoi && _selectedPoi->Id == marker.Poi.Id;
        // Selection takes precedence over the player's own pulse. A selected marker swings between
        // about 1.10 and 1.20, the player's between 0.955 and 1.045, and the rest stay at 1.
        rect.SetScale(selected ? pulse * SelectedScale : isPlayer ? pulse : 1);
    }
}

void PibboAerialMapController::SelectPoi(const MapPoi& entry, const std::string& distanceText)
{
    PibboSfx::PlayTap();
    // Stored before the card is checked, so the highlight and the camera work even without a card.
    _selectedPoi = entry;
    if (_camFollow)
        _camFollow->FocusAerial(entry.WorldPos, SelectDistance);
    // One check covers the three texts too, as BuildPoiPreviewCard creates them together with the
    // card.
    if (!_poiCardRt)
        return;
    _poiTitleText->SetText(entry.Title);
    _poiDistText->SetText(distanceText);
    _poiSubText->SetText("[" + entry.Category + "]  " + entry.Detail);
    _poiCardRt->SetActive(true);
}

// Clearing the selection also ends the marker's highlight on the next projection. The card is only
// hidden, so SelectPoi can fill and show it again.
void PibboAerialMapController::HidePoiCard()
{
    _selectedPoi.reset();
    if (_poiCardRt)
        _poiCardRt->SetActive(false);
}

void PibboAerialMapController::BuildPoiPreviewCard()
{
    // IsOverAerialUiControl looks for this node name to keep presses on the card from panning the
    // map, so the two must change together.
    UiImage& card = Panel(GetNode(), "PoiPreviewCard", {.color = CreamCard, .radius = 36, .outline = 4},
                          Placement{{0.04f, 0}, {0.96f, 0}, {0.5f, 0}, {0, 44}, {0, 272}});
    _poiCardRt = &card.GetNode();
    _poiTitleText = &CreateLabel(card, "PoiTitle", {}, 34, true, NavyInk, Align::Left, {28, 186}, {-180, -18});
    _poiDistText = &CreateLabel(card, "PoiDist", {}, 28, true, DistanceInk, Align::Right, {400, 186}, {-92, -18});
    Button& close = PlushButton(card, "ClosePoiBtn", "X", SoftRowBg,
                                CaptionedLook(24, NavyInk, {.radius = 28, .outline = 3.5f, .lip = 0, .bounce = false}),
                                Ui::Floating(Ui::At(Anchor::TopRight, {-46, -44}, {56, 56})));
    OnClick(close, [this] { HidePoiCard(); });
    TextStyle subStyle = Ellipsis(BodyStyle(29, SlateInk, Align::TopLeft));
    subStyle.bold = true;
    _poiSubText = &Ui::Label(card, "PoiSub", {}, subStyle, Ui::Span({0, 0}, {1, 1}, {28, 108}, {-28, -84}));
    // Shares the band from 8% to 42% of the card's height with the ride button, which starts at
    // 45% of the width, just past this one's end at 42%.
    CreateButton(card, "FocusPoiBtn",
                 {.label = T("Focus", "Fokus"),
                  .action = [this] { FocusSelected(); },
                  .stretch = true,
                  .background = SkyPrimary,
                  .textColor = Color::White,
                  .fontSize = 28,
                  .anchorMin = {0.03f, 0.08f},
                  .anchorMax = {0.42f, 0.42f}});
    Button& ride = PlushButton(card, "RideHereBtn", "PibboRide", MintAccent,
                               CaptionedLook(28, NavyInk, {.radius = 28, .outline = 3.5f, .lip = 0, .bounce = false}),
                               Ui::Floating(Ui::Span({0.45f, 0.08f}, {0.97f, 0.42f})));
    OnClick(ride, [this] { RideToSelected(); });
    // Stays hidden until SelectPoi has filled in its empty texts.
    card.GetNode().SetActive(false);
}

// Returns to the selected place after panning, closer than the tap did: 64 m instead of 74 m.
void PibboAerialMapController::FocusSelected()
{
    if (_selectedPoi && _camFollow)
        _camFollow->FocusAerial(_selectedPoi->WorldPos, FocusDistance);
}

void PibboAerialMapController::RideToSelected()
{
    PibboSfx::PlayRideHonk();
    // Copied, with the name, before CloseActive tears this controller down; nothing after that
    // call touches a member.
    const std::optional<MapPoi> selected = _selectedPoi;
    const std::string name = selected ? selected->Title : "Selected Destination";
    const Map::MapManager* map = Map::MapManager::Instance();
    // Coordinates can be worked out only with a selection and an initialized map. Otherwise the
    // ride screen opens with just the name, or "Selected Destination" if nothing is selected.
    if (selected && map && map->IsMapInitialized())
    {
        const GeoPoint place = map->WorldPositionToGeoPosition(selected->WorldPos);
        // Closing comes first, so the camera and HUD are given back before the next screen opens.
        CloseActive();
        PibboCommerceHubModal::ShowToDestination(name, place.Latitude, place.Longitude);
        return;
    }
    CloseActive();
    PibboCommerceHubModal::Show(Core::PibboServiceType::Ride, name);
}
} // namespace ZuviQuest::UI
