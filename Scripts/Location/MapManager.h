#pragma once

#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"

namespace Engine
{
class TileMap;
}

namespace ZuviQuest::Location
{
class GPSLocationService;
struct GpsLocation;
} // namespace ZuviQuest::Location

namespace ZuviQuest::Map
{
struct MapManagerOptions
{
    int initialZoom = 16;
    float mapHeightOffset = 0;         ///< The height at which a re-centre puts the avatar down.
    float followMinSpeed = 0.65f;      ///< m/s; at most 0.85 is used.
    float followMultiplier = 2.2f;     ///< m/s for each metre still to go; at most 2.5 is used.
    float followHardSnapDistance = 80; ///< Metres beyond which the avatar jumps.
    float followDeadZone = 0.65f;      ///< Metres within which it stays; at least 0.55 is used.
};

/// Drives the street map: centres it, converts between places and world positions, and moves the avatar toward each
/// GPS fix. Between re-centres the tiles stay where they are and the avatar walks away from the origin.
class MapManager final : public Singleton<MapManager>
{
public:
    explicit MapManager(MapManagerOptions options = {}) : _options(options) {}

    /// Also finds the driver of a world that has never been active. Null when the scene has none.
    static MapManager* Instance();

    /// True from five frames after the world first became active.
    bool IsMapInitialized() const { return _isMapInitialized; }
    GeoPoint CurrentCenterLatLon() const { return _currentCenterLatLon; }

    /// x east, z north, y 0. Zero until the map is initialised.
    Vec3 GeoToWorldPosition(double latitude, double longitude) const;
    Vec3 GeoToWorldPosition(GeoPoint point) const { return GeoToWorldPosition(point.Latitude, point.Longitude); }
    /// (0, 0) until the map is initialised.
    GeoPoint WorldPositionToGeoPosition(Vec3 position) const;
    static float GetDistanceInMeters(GeoPoint from, GeoPoint to);

    /// Does nothing without a real fix.
    void RecenterToCurrentGPS();
    /// Moves the centre and leaves the avatar where it is.
    void UpdateMapCenter(GeoPoint center);

    /// After each first-time set-up.
    Event<> OnMapInitialized;
    /// The centre was set, so every place has a new world position.
    Event<> OnMapProjectionChanged;
    /// Every frame, once the avatar has begun to follow.
    Event<Vec3> OnPlayerWorldPositionUpdated;

private:
    int ExecutionOrder() const override { return -100; }
    void OnAwake() override { ResolveReferences(); }
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

    void ResolveReferences();
    bool RequireMap();
    bool HasTiles() const;
    void BeginDelayedStart();
    Routine<> DelayedStart();
    void InitializeMap();
    void SetUpAt(GeoPoint center);
    void MoveCenter();
    void SetUpFirstTime();
    void SetTileExtent();
    void PutAvatarAtCenter();
    void HandleFix(const GpsLocation& location, bool isFirstRealFix);
    void HandleLocation(const GpsLocation& location);

    MapManagerOptions _options;
    Ref<TileMap> _map;
    Ref<GPSLocationService> _gpsService;
    Ref<Node> _playerTransform;

    bool _isMapInitialized = false;
    GeoPoint _currentCenterLatLon;
    Vec3 _targetWorldPosition;
    bool _isFollowingPlayer = false;
    bool _hasReceivedRealFix = false;
    bool _hadFirstFrame = false;
    RoutineHandle _delayedStart;
};
} // namespace ZuviQuest::Map
