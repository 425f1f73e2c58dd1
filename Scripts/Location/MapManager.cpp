/*
 * Keeps the tile map centred near the player and walks the avatar to each new position. A start
 * delayed by a few frames leads to `InitializeMap`, which subscribes to the GPS service and picks
 * the first centre. From then on `HandleFix` receives the fixes: one that establishes the real
 * position goes to `SetUpAt`, which builds or moves the map, and the others go to
 * `HandleLocation`, which usually just sets a new target. `OnUpdate` moves the avatar towards that
 * target. Conversions between coordinates and world positions depend on the current map centre and
 * work only once the map is initialized.
 */
#include "Scripts/Location/MapManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Render/Animation/Animator.h"
#include "Engine/Tiles/TileMap.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/RoadMaterialFallback.h"

namespace ZuviQuest::Map
{
namespace
{
// Used when there is no initialized GPS service or its position is still the default one.
constexpr GeoPoint BaselineCenter{1.126184, 104.046382};
constexpr int StartDelayFrames = 5;
constexpr int VisibleBufferTiles = 3;
constexpr int DisposeBufferTiles = 5;
constexpr float RecenterMeters = 1200;

constexpr float TargetThresholdMeters = 0.75f;
constexpr float StandingThresholdMeters = 2.2f;
constexpr float StandingSpeed = 0.35f; // m/s

constexpr float MinDeadZoneMeters = 0.55f;
constexpr float MaxFollowMultiplier = 2.5f;
constexpr float MaxFollowFloor = 0.85f; // m/s
constexpr float MaxFollowSpeed = 8;     // m/s

std::string Describe(GeoPoint point)
{
    return Format("{0:F5},{1:F5}", point.Latitude, point.Longitude);
}

// Tries the tag, then the known names, then the first animator found. The last may belong to
// another figure, so the tag or a name is the reliable way to mark the avatar.
Node* FindAvatar()
{
    if (Node* tagged = FindNodeWithTag("Player"))
        return tagged;
    for (const std::string_view name : {"PlayerAvatar", "Avatar_Character"})
        if (Node* named = FindNode(name))
            return named;
    const Animator* animator = FindFirst<Animator>();
    return animator ? &animator->GetNode() : nullptr;
}
} // namespace

MapManager* MapManager::Instance()
{
    MapManager* registered = Existing();
    return registered ? registered : FindFirst<MapManager>(Inactive::Include);
}

// Offsets from the map centre, scaled: with a scale of 0.5, a point 100 Mercator units along X
// lies at x = 50. The height is 0, so callers add their own. An uninitialized map also gives the
// origin, which looks the same as its centre.
Vec3 MapManager::GeoToWorldPosition(double latitude, double longitude) const
{
    if (!_map || !_isMapInitialized)
        return {};
    const MercatorPoint point = Mercator::FromGeo({latitude, longitude});
    const MercatorPoint center = _map->CenterMercator();
    const double scale = _map->WorldRelativeScale();
    return Vec3((point.X - center.X) * scale, 0, (point.Y - center.Y) * scale);
}

// The inverse of `GeoToWorldPosition`, ignoring the height; a default `GeoPoint` until the map is
// initialized.
GeoPoint MapManager::WorldPositionToGeoPosition(Vec3 position) const
{
    if (!_map || !_isMapInitialized)
        return {};
    const MercatorPoint center = _map->CenterMercator();
    const double scale = _map->WorldRelativeScale();
    return Mercator::ToGeo({center.X + position.x / scale, center.Y + position.z / scale});
}

float MapManager::GetDistanceInMeters(GeoPoint from, GeoPoint to)
{
    return GPSLocationService::CalculateDistanceMeters(from.Latitude, from.Longitude, to.Latitude, to.Longitude);
}

void MapManager::RecenterToCurrentGPS()
{
    ResolveReferences();
    // A real fix is enough here, even an approximate one, unlike in `HandleLocation`.
    if (!_gpsService || !_gpsService->HasRealFix())
        return;
    const GeoPoint position = _gpsService->CurrentLocation().LatitudeLongitude;
    Log::Message("[MapManager] 🎯 Manual Recenter to GPS: {}", Describe(position));
    SetUpAt(position);
}

// Leaves the avatar and its target as they are, whereas `SetUpAt` moves both to the new centre.
void MapManager::UpdateMapCenter(GeoPoint center)
{
    ResolveReferences();
    _currentCenterLatLon = center;
    try
    {
        _map->MoveTo(center);
        OnMapProjectionChanged.Raise();
    }
    catch (const std::exception& error)
    {
        Log::Warning("[MapManager] Map update error: {}", error.what());
    }
}

void MapManager::OnEnable()
{
    // A map that lost its tiles counts as new, so the delayed start builds it again in full.
    if (_isMapInitialized && !HasTiles())
        _isMapInitialized = false;
    // Deactivation stops a delayed start, which would otherwise never run again.
    if (_hadFirstFrame)
        BeginDelayedStart();
}

void MapManager::OnStart()
{
    // The first enabling comes before this and leaves the start to `OnStart`; later ones begin it
    // themselves.
    _hadFirstFrame = true;
    BeginDelayedStart();
}

void MapManager::OnUpdate()
{
    if (!_isFollowingPlayer || !_playerTransform)
        return;
    Node& avatar = *_playerTransform;
    const float distance = Distance(avatar.Position(), _targetWorldPosition);
    // Too far to walk: the avatar is put on the target at once.
    if (distance > _options.followHardSnapDistance)
        avatar.SetPosition(_targetWorldPosition);
    else if (distance > std::max(_options.followDeadZone, MinDeadZoneMeters))
    {
        // The speed grows with the distance: at a multiplier of 2.5, 2 m gives 5 m/s, and 10 m
        // would give 25 but is held to 8. The options can lower the multiplier and the least
        // speed, not raise them past the limits above.
        const float speed = Clamp(distance * std::min(_options.followMultiplier, MaxFollowMultiplier),
                                  std::min(_options.followMinSpeed, MaxFollowFloor), MaxFollowSpeed);
        avatar.SetPosition(StepToward(avatar.Position(), _targetWorldPosition, speed * Time::Delta()));
    }
    // Raised each frame while following, even when the avatar rests within the dead zone.
    OnPlayerWorldPositionUpdated.Raise(avatar.Position());
}

void MapManager::ResolveReferences()
{
    if (!_map)
        _map = FindFirst<TileMap>(Inactive::Include);
    if (!_gpsService)
        _gpsService = GPSLocationService::Instance();
    // The tag lets later searches by tag find the node that was chosen by name or animator.
    if (!_playerTransform && (_playerTransform = FindAvatar()))
        _playerTransform->SetTag("Player");
}

// Only the map is required; a missing avatar or GPS service does not stop the setup.
bool MapManager::RequireMap()
{
    ResolveReferences();
    if (!_map)
        Log::Error("[MapManager] The scene has no map.");
    return static_cast<bool>(_map);
}

bool MapManager::HasTiles() const
{
    // Child nodes of the map stand for its tiles.
    return _map && _map->GetNode().ChildCount() > 0;
}

void MapManager::BeginDelayedStart()
{
    // `OnStart` and `OnEnable` can both call this, and one waiting start is enough.
    if (!_isMapInitialized && !_delayedStart.IsRunning())
        _delayedStart = Start(DelayedStart());
}

Routine<> MapManager::DelayedStart()
{
    for (int frame = 0; frame < StartDelayFrames; ++frame)
        co_await NextFrame();
    InitializeMap();
}

void MapManager::InitializeMap()
{
    if (!RequireMap())
        return;
    if (_gpsService)
    {
        // Dropping the old subscription first keeps a repeated initialization from handling each
        // fix twice.
        _gpsService->OnLocationUpdatedWithFix.Unsubscribe(this);
        _gpsService->OnLocationUpdatedWithFix.Subscribe(this, &MapManager::HandleFix);
    }

    GeoPoint center = BaselineCenter;
    if (_gpsService && _gpsService->IsInitialized() && _gpsService->CurrentLocation().LatitudeLongitude != GeoPoint{})
    {
        center = _gpsService->CurrentLocation().LatitudeLongitude;
        // If the service already holds a real fix, the next one is an ordinary move and not a
        // reason to set up again.
        _hasReceivedRealFix = _gpsService->HasRealFix();
        Log::Message("[MapManager] Initializing map at GPS location: {} (RealFix: {})", Describe(center),
                     FormatNumber(_hasReceivedRealFix));
    }
    else
        Log::Message("[MapManager] Initializing map at baseline location: {} (Batam Centre)", Describe(center));
    SetUpAt(center);
}

void MapManager::SetUpAt(GeoPoint center)
{
    if (!RequireMap())
        return;
    _currentCenterLatLon = center;
    // Both conditions matter: an initialized map whose tiles are gone must be built, not moved.
    if (_isMapInitialized && HasTiles())
        MoveCenter();
    else
        SetUpFirstTime();
}

void MapManager::MoveCenter()
{
    Log::Message("[MapManager] Map already has active tiles ({}). Updating center to {}", _map->GetNode().ChildCount(),
                 Describe(_currentCenterLatLon));
    try
    {
        _map->MoveTo(_currentCenterLatLon);
        OnMapProjectionChanged.Raise();
    }
    catch (const std::exception& error)
    {
        Log::Warning("[MapManager] UpdateMap error: {}", error.what());
    }
    // Outside the `try`, so the avatar is placed again even if the update failed.
    PutAvatarAtCenter();
}

void MapManager::SetUpFirstTime()
{
    try
    {
        SetTileExtent();
        // Reuses a guard on the map's node or above it, and adds one only if there is none. It is
        // bound before `Initialize` runs.
        RoadMaterialFallback* guard = _map->GetNode().GetInParents<RoadMaterialFallback>();
        (guard ? *guard : _map->GetNode().Add<RoadMaterialFallback>()).BindMap(_map.Get());
        _map->Initialize(_currentCenterLatLon, _options.initialZoom);
        // Must come before the avatar is placed, because `GeoToWorldPosition` gives the origin
        // until this is set. If an exception strikes earlier, the flag stays false and a later
        // location can try again.
        _isMapInitialized = true;
        PutAvatarAtCenter();
        OnMapProjectionChanged.Raise();
        OnMapInitialized.Raise();
        Log::Message("[MapManager] Map initialized at {}, {} zoom={}", _currentCenterLatLon.Latitude,
                     _currentCenterLatLon.Longitude, _options.initialZoom);
    }
    catch (const std::exception& error)
    {
        Log::Error("[MapManager] Failed to initialize map: {}", error.what());
    }
}

void MapManager::SetTileExtent()
{
    // Without an avatar there is nothing to lay tiles around; the caller still initializes the
    // map.
    if (!_map || !_playerTransform)
    {
        Log::Warning("[MapManager] Cannot set the tile extent. Map: {}, avatar: {}", _map ? "OK" : "NULL",
                     _playerTransform ? _playerTransform->Name() : "NULL");
        return;
    }
    _map->SetExtent(
        {.around = _playerTransform, .visibleBuffer = VisibleBufferTiles, .disposeBuffer = DisposeBufferTiles});
    Log::Message("[MapManager] Successfully set location marker transform to: {}", _playerTransform->Name());
}

void MapManager::PutAvatarAtCenter()
{
    if (!_playerTransform)
        return;
    const Vec3 center = GeoToWorldPosition(_currentCenterLatLon);
    // The target moves along with the avatar, or `OnUpdate` would pull it back to the old one.
    _targetWorldPosition = {center.x, _options.mapHeightOffset, center.z};
    _playerTransform->SetPosition(_targetWorldPosition);
}

void MapManager::HandleFix(const GpsLocation& location, bool isFirstRealFix)
{
    // The subscription can outlast deactivation, so fixes may still arrive here.
    if (!IsActiveAndEnabled())
        return;
    // The second test catches a device fix that is not the service's first but is the first for
    // this map, for instance when the earlier one had gone stale before the map was initialized.
    // Manual positions go to `HandleLocation`.
    if (!isFirstRealFix && (_hasReceivedRealFix || location.HasGpsFix != true))
        return HandleLocation(location);

    _hasReceivedRealFix = true;
    Log::Message("<color=green>[MapManager] 🎯 Real GPS Fix Acquired ({}): {}! Initializing map at device "
                 "position...</color>",
                 location.Provider, Describe(location.LatitudeLongitude));
    SetUpAt(location.LatitudeLongitude);
}

void MapManager::HandleLocation(const GpsLocation& location)
{
    // Once a real fix has been seen, approximate and manual positions no longer move the avatar.
    // Before that, manual ones do.
    if (_hasReceivedRealFix && _gpsService && !_gpsService->HasPreciseFix())
        return;
    const GeoPoint position = location.LatitudeLongitude;
    if (!_isMapInitialized)
        return SetUpAt(position);
    // Measured from the map centre, not from the avatar, so many short walks add up to a
    // recentring. That puts the avatar straight on the new position and restarts the count from
    // there.
    if (const float meters = GetDistanceInMeters(_currentCenterLatLon, position); meters > RecenterMeters)
    {
        Log::Message("[MapManager] Massive GPS relocation ({}m). Re-anchoring map center...",
                     FormatNumber(meters, "F0"));
        return SetUpAt(position);
    }
    if (!_playerTransform)
        return;

    const Vec3 avatar = _playerTransform->Position();
    // Taking over the avatar's own height leaves only the horizontal distance for the test below.
    const Vec3 target = GeoToWorldPosition(position) + Vec3(0, avatar.y, 0);
    const bool isStanding = _gpsService && _gpsService->CurrentSpeed() < StandingSpeed;
    // Standing still takes a larger shift to set off: 1.5 m gives a new target at walking speed,
    // but is ignored below 0.35 m/s.
    if (Distance(avatar, target) >= (isStanding ? StandingThresholdMeters : TargetThresholdMeters))
    {
        _targetWorldPosition = target;
        _isFollowingPlayer = true;
    }
}
} // namespace ZuviQuest::Map
