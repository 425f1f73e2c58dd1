#pragma once

#include "Scripts/Location/GpsLocation.h"

namespace Platform
{
struct LocationReading;
}

namespace ZuviQuest::Location
{
/// Where the player is. It asks for permission, polls the device, drops readings that are invalid, old or jumps, holds
/// still through jitter, and smooths the speed and the compass heading. It tracks while it is enabled.
class GPSLocationService : public Component
{
public:
    struct Options
    {
        float DesiredAccuracy = 5; ///< Metres.
        float UpdateInterval = 1;  ///< Seconds; at least 0.2 is used.
        GeoPoint StartPosition{1.126184, 104.046382};
        std::string DefaultCity = "Teluk Tering, Batam Kota";
        /// Start from `MockPosition` instead.
        bool UseMockLocationInEditor = false;
        GeoPoint MockPosition{1.1285, 104.054};
    };

    /// Also finds the service while the map world is inactive.
    static GPSLocationService* Instance();

    GPSLocationService();
    explicit GPSLocationService(Options options);

    /// A reading moved the position.
    Event<GpsLocation> OnLocationUpdated;
    /// Right after that; the flag is true for the first such reading of the service's life.
    Event<GpsLocation, bool> OnLocationUpdatedWithFix;
    /// Every frame while there is a heading.
    Event<float> OnHeadingUpdated;
    Event<float> OnSpeedUpdated;
    /// The status text, and whether the state is `Precise`.
    Event<std::string, bool> OnGpsStatusChanged;
    /// Not raised: a failed device service is restarted instead.
    Event<> OnGPSFailed;

    /// The last position, or the start position before any fix.
    GpsLocation CurrentLocation() const { return _currentLocation; }
    GeoPoint CurrentPosition() const { return _currentLocation.LatitudeLongitude; }
    double CurrentLatitude() const { return CurrentPosition().Latitude; }
    double CurrentLongitude() const { return CurrentPosition().Longitude; }
    /// Metres, of the last accepted reading; infinite without one.
    float CurrentAccuracy() const { return _currentAccuracy; }
    /// Metres a second, smoothed.
    float CurrentSpeed() const { return _currentSpeed; }
    /// Degrees clockwise from north, smoothed.
    float CurrentHeading() const { return _currentHeading; }
    bool HasHeading() const { return _hasHeading; }
    const std::string& CurrentCity() const { return _currentCity; }
    const std::string& CurrentProviderSource() const { return _currentProviderSource; }

    bool IsInitialized() const { return _isInitialized; }
    bool IsGPSEnabled() const { return _isGpsEnabled; }
    /// A reading of the device is held and is not stale.
    bool HasRealFix() const { return _hasRealFix; }
    bool HasPreciseFix() const { return _hasRealFix && _state == GpsTrackingState::Precise; }
    /// Infinite before the first reading.
    double FixAgeSeconds() const;
    GpsTrackingState State() const { return _state; }
    const std::string& StatusText() const { return _statusText; }

    bool UseMockLocationInEditor() const { return _options.UseMockLocationInEditor; }
    void SetUseMockLocationInEditor(bool use) { _options.UseMockLocationInEditor = use; }

    /// Starts over, permission check included, unless tracking runs and holds a real fix.
    void ForceRefreshLocation();

    /// Places the player by hand. It never counts as a real fix.
    void SetManualLocation(double latitude, double longitude);
    /// The same: only the position is used.
    void ApplyLocationUpdate(double latitude, double longitude, float accuracy, std::string_view provider,
                             bool isRealFix);
    /// Replaces the compass until cleared.
    void SetSimulatedHeading(float degrees);
    void ClearSimulatedHeading();

    static bool IsUsableHeading(float heading) { return heading >= 0 && heading <= 360; }
    /// Along a great circle.
    static float CalculateDistanceMeters(double lat1, double lon1, double lat2, double lon2);
    static float CalculateDistanceMeters(GeoPoint from, GeoPoint to);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool paused) override;
    void OnUpdate() override;

    void StartTracking();
    void StopTracking();
    Routine<> Track();
    Routine<> AskForPermission();
    Routine<> StartDevice();
    Routine<> RestartDevice();
    void GiveUp(GpsTrackingState state, const char* text);

    bool AcceptFix(const Platform::LocationReading& reading);
    void HoldFix(const Platform::LocationReading& reading);
    void MoveTo(const Platform::LocationReading& reading, float speedSample);
    void BlendSpeed(float sample, float blend);
    void SetState(GpsTrackingState state, std::string text);
    void UpdateHeading();

    Options _options;
    GpsLocation _currentLocation;
    float _currentAccuracy = Infinity;
    float _currentSpeed = 0;
    float _currentHeading = 0;
    std::string _currentCity;
    std::string _currentProviderSource = "Preview location";
    GpsTrackingState _state = GpsTrackingState::Stopped;
    std::string _statusText = "Location inactive";
    bool _isInitialized = false;
    bool _isGpsEnabled = false;
    bool _hasRealFix = false;
    bool _hasHeading = false;

    bool _tracking = false;
    bool _requestingPermission = false;
    bool _hasAcceptedDeviceFix = false;
    std::optional<float> _simulatedHeading;
    float _lastMovementTime = 0;
    double _lastFixTimestamp = 0;
    double _lastSeenTimestamp = 0;
    RoutineHandle _polling;
};
} // namespace ZuviQuest::Location
