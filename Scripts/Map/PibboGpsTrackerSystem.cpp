/*
 * Guides the player to one target at a time. TrackFriend and TrackPibboRide both go through
 * StartTracking, which stores the target, then shows and fills the beacon and the pill; from then
 * on OnUpdate moves the beacon each frame on the main map, and every half second refreshes the
 * pill and checks for arrival. A world position, when given, replaces the GPS target for both
 * beacon and course. Arrival is announced once per start, and tracking goes on after it until
 * StopTracking.
 */
#include "Scripts/Map/PibboGpsTrackerSystem.h"

#include "Engine/Core/Text.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tiles/Geodesy.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr GeoPoint DefaultPosition{1.126184, 104.046382};
// Length of one degree of latitude; PlaceBeacon shortens it for longitude.
constexpr double MetersPerDegree = 111320;
constexpr double ArrivalMeters = 8;
constexpr float RefreshSeconds = 0.5f;
constexpr float MaxBeaconMeters = 45;
constexpr float BeaconHeightMeters = 0.08f;
constexpr Vec3 RingScale{2.4f, 0.05f, 2.4f};

GeoPoint PlayerPlace()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    return gps ? gps->CurrentPosition() : DefaultPosition;
}

bool IsMapCovered()
{
    return PibboModalCoordinator::IsAnyModalOpen() || PibboMainMenuAndQuickHud::IsMainMenuOpen() ||
           PibboMainMenuAndQuickHud::IsSocialSheetOpen() || PibboCommerceHubModal::IsOpen() ||
           PibboAerialMapController::IsOpen();
}
} // namespace

bool PibboGpsTrackerSystem::ShareMyGpsWithFriends()
{
    return Prefs::GetInt(PrefShareMyGps, 1) == 1;
}

void PibboGpsTrackerSystem::SetShareMyGpsWithFriends(bool share)
{
    Prefs::SetInt(PrefShareMyGps, share ? 1 : 0);
    Prefs::Save();
}

void PibboGpsTrackerSystem::TrackFriend(std::string_view displayName, double latitude, double longitude,
                                        std::optional<Vec3> worldPosition)
{
    Ensure().StartTracking(displayName, {latitude, longitude}, false, worldPosition);
}

void PibboGpsTrackerSystem::TrackPibboRide(std::string_view label, double latitude, double longitude,
                                           std::optional<Vec3> worldPosition)
{
    Ensure().StartTracking(label, {latitude, longitude}, true, worldPosition);
}

void PibboGpsTrackerSystem::StopTracking()
{
    // Instance rather than Ensure: without a tracker there is nothing to stop.
    PibboGpsTrackerSystem* tracker = Instance();
    if (!tracker)
        return;
    tracker->_isTracking = false;
    if (tracker->_beacon3D)
        tracker->_beacon3D->SetActive(false);
    tracker->SetPillShown(false);
}

void PibboGpsTrackerSystem::StartTracking(std::string_view name, GeoPoint target, bool isRide,
                                          std::optional<Vec3> worldPosition)
{
    _isRideMode = isRide;
    _isTracking = true;
    // Cleared so that the new target gets its own arrival toast, even if the last one was reached.
    _arrivedAnnounced = false;
    _targetName = Text::OrIfBlank(Text::Trim(name), "Target");
    _target = target;
    _worldOverride = worldPosition;

    // PlaceBeacon uses the beacon without a null check, so it has to be built first.
    if (!_beacon3D)
        BuildBeacon();
    _beacon3D->SetActive(true);
    ShowPill();
    PlaceBeacon();
    RefreshPill(CourseToTarget());
    PibboSfx::PlayCoin();
}

void PibboGpsTrackerSystem::OnUpdate()
{
    if (!_isTracking)
        return;
    const AppManager* app = AppManager::Instance();
    const bool inMap = app && app->CurrentState() == AppState::MainMap;
    // SetPillShown also redoes the HUD layout, so it is called only when the state changes. An
    // open menu, sheet or modal hides the pill but not the beacon.
    if (const bool showsPill = inMap && !IsMapCovered(); _hudPillRoot && _hudPillRoot->IsActiveSelf() != showsPill)
        SetPillShown(showsPill);
    _beacon3D->SetActive(inMap);
    if (!inMap)
        return;

    PlaceBeacon();
    // Swings between 0.65 and 1.35, so the ring is scaled from 1.56 to 3.24 across while its
    // thickness stays the same. Unscaled time keeps it moving when game time is slowed or stopped.
    const float pulse = 1 + 0.35f * std::sin(4.5f * Time::Unscaled());
    _beaconRing->SetLocalScale(RingScale * Vec3(pulse, 1, pulse));
    if (Time::Unscaled() < _nextUiRefresh)
        return;
    _nextUiRefresh = Time::Unscaled() + RefreshSeconds;
    const Course course = CourseToTarget();
    RefreshPill(course);
    AnnounceArrival(course);
}

Vec3 PibboGpsTrackerSystem::PlayerPosition()
{
    // The cached node is looked up again by name once it is gone or inactive. The tag is tried
    // only when that finds nothing, and without any player the world origin is used.
    if (!_player || !_player->IsActive())
        _player = FindNode("Player");
    if (!_player)
        _player = FindNodeWithTag("Player");
    return _player ? _player->Position() : Vec3(0);
}

PibboGpsTrackerSystem::Course PibboGpsTrackerSystem::CourseToTarget()
{
    if (!_worldOverride)
        return {GreatCircleMeters(PlayerPlace(), _target), BearingDegrees(PlayerPlace(), _target)};
    const Vec3 way = Flat(*_worldOverride - PlayerPosition());
    // With x before z the angle runs clockwise from +z as north: a way of (10, 0, 0) gives 90,
    // east. South-west gives -135, which CompassSector wraps to 225.
    return {std::max(Length(way), 1.0f), std::atan2(way.x, way.z) * RadToDeg};
}

void PibboGpsTrackerSystem::AnnounceArrival(const Course& course)
{
    // The negated comparison also turns away a NaN distance. The exchange must come last, so that
    // the flag is set only when the toast really follows.
    if (!_hudPillRoot || !(course.Meters <= ArrivalMeters) || std::exchange(_arrivedAnnounced, true))
        return;
    PibboSfx::PlayCoin();
    MapHudPanels::Notify(T("You've arrived!", "Kamu sudah sampai!"));
}

void PibboGpsTrackerSystem::BuildBeacon()
{
    Node& beacon = Node::Create("PibboGpsTrackerBeacon3D");
    _beacon3D = beacon;
    _beaconRing = AddPrimitive(beacon, "PulseRing", Primitive::Cylinder, Material::Toon({0.24f, 0.9f, 0.72f, 0.85f}),
                               {{}, RingScale});
    AddPrimitive(beacon, "BeaconPillar", Primitive::Cylinder, Material::Toon({1, 0.84f, 0.3f, 0.9f}),
                 {{0, 3.2f, 0}, {0.45f, 3.2f, 0.45f}});
    AddPrimitive(beacon, "BeaconOrb", Primitive::Sphere, Material::Toon({0.24f, 0.9f, 0.72f, 1}),
                 {{0, 6.8f, 0}, Vec3(1.15f)});
}

void PibboGpsTrackerSystem::PlaceBeacon()
{
    const GeoPoint here = PlayerPlace();
    // Degrees of longitude narrow with the cosine of the latitude: at 60 degrees north, 0.001
    // degrees is about 55.7 m rather than 111.3 m.
    const double east = std::cos(here.Latitude * DegToRad) * (_target.Longitude - here.Longitude) * MetersPerDegree;
    const double north = (_target.Latitude - here.Latitude) * MetersPerDegree;
    // A GPS target 500 m away puts the beacon 45 m from the player in the same direction, while
    // the pill still gives the full distance. A world position is used unclamped.
    const Vec3 place =
        _worldOverride ? *_worldOverride : PlayerPosition() + ClampLength(Vec3(east, 0, north), MaxBeaconMeters);
    _beacon3D->SetPosition({place.x, BeaconHeightMeters, place.z});
}
} // namespace ZuviQuest::Map
