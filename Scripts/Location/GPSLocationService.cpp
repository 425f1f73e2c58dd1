/*
 * Turns device readings into a steady position, speed and heading, and reports how tracking
 * stands. `StartTracking` launches `Track`, a routine that settles permission, starts the device
 * and then polls it. Each reading passes through `AcceptFix`, which refuses it or lets `HoldFix`
 * store it, after `MoveTo` if the place changed. Beside the routine, `OnUpdate` ages what was
 * stored: it marks a silent fix as stale, runs the speed down and follows the heading. Both sides
 * share the fix flags and timestamps, and status changes go through `SetState`.
 */
#include "Scripts/Location/GPSLocationService.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Tiles/Geodesy.h"
#include "Platform/LocationProvider.h"
#include "Scripts/Location/AndroidHeadingProvider.h"
#include "Scripts/Location/GpsFixPolicy.h"

#include <algorithm>

namespace ZuviQuest::Location
{
using Platform::LocationPermission;
using Platform::LocationReading;
using Platform::LocationStatus;

namespace
{
constexpr double PermissionWaitSeconds = 60;
constexpr double StartUpWaitSeconds = 60;
constexpr float RestartDelaySeconds = 2;
constexpr float MinUpdateIntervalSeconds = 0.2f;

// A reading is a jump only when it breaks both limits: 60 m in 1 s is refused, while 60 m in 3 s
// is 20 m/s and passes.
constexpr float JumpMeters = 50;
constexpr float JumpMetersPerSecond = 35;
constexpr double MinFixIntervalSeconds = 0.1;

// Caps the speed sample, not the move: 30 m in 1 s is accepted as a position but counts as 12 m/s.
constexpr float MaxSpeedMetersPerSecond = 12;
constexpr float StandingMetersPerSecond = 0.15f;
constexpr float FirstFixSpeedBlend = 0.6f;
constexpr float MovingSpeedBlend = 0.35f;
constexpr float StandingSpeedBlend = 0.7f;
constexpr float SpeedDecayDelaySeconds = 2;
constexpr float SpeedDecayMetersPerSecondSquared = 3;
constexpr float HeadingRatePerSecond = 6.5f;

constexpr auto DeviceProvider = "Device location";

Platform::LocationProvider& Provider()
{
    return Service<Platform::LocationProvider>();
}

bool HasPermission()
{
    // Either grant is enough to track, so a player who allows only the coarse position is not
    // turned away.
    return Provider().HasPermission(LocationPermission::Fine) || Provider().HasPermission(LocationPermission::Coarse);
}

const char* NameOf(LocationStatus status)
{
    // Indexed by the value of the status, so the order must match `LocationStatus`, and a new
    // status needs a name here.
    constexpr const char* Names[] = {"Stopped", "Initializing", "Running", "Failed"};
    return Names[static_cast<int>(status)];
}

/// How far readings of this accuracy wander while the player stands still.
float JitterRadiusMeters(float accuracy)
{
    // An accuracy of 8 m gives a radius of 2.4 m, and one of 20 m gives 0.45 * 20 = 9 m.
    return accuracy <= 8 ? 2.4f : std::max(3.2f, 0.45f * accuracy);
}
} // namespace

GPSLocationService* GPSLocationService::Instance()
{
    return FindFirst<GPSLocationService>(Inactive::Include);
}

GPSLocationService::GPSLocationService() : GPSLocationService(Options{}) {}

GPSLocationService::GPSLocationService(Options options) : _options(std::move(options))
{
    // Gives callers a usable position even before `OnAwake` has run.
    _currentLocation.LatitudeLongitude = _options.StartPosition;
}

void GPSLocationService::OnAwake()
{
    // A second service finds the first one here and removes its own node. It returns before
    // `_isInitialized` is set, so its `OnEnable` and `OnDisable` do nothing to the shared device.
    if (Instance() != this)
        return GetNode().Destroy();

    const bool mock = _options.UseMockLocationInEditor;
    _currentCity = mock ? "Batam Centre (Test)" : _options.DefaultCity;
    _currentLocation = {.LatitudeLongitude = mock ? _options.MockPosition : _options.StartPosition,
                        .HasGpsFix = false,
                        .Provider = mock ? "Mock Batam Centre" : "Preview location"};
    // `MapManager` also checks this flag before it centres the map on the position held here.
    _isInitialized = true;
}

void GPSLocationService::OnEnable()
{
    if (_isInitialized)
        StartTracking();
}

void GPSLocationService::OnDisable()
{
    if (_isInitialized)
        StopTracking();
}

void GPSLocationService::OnPause(bool paused)
{
    // The permission prompt itself pauses the app.
    if (_requestingPermission)
        return;
    if (paused)
        StopTracking();
    else if (IsActiveAndEnabled())
        StartTracking();
}

void GPSLocationService::ForceRefreshLocation()
{
    // Tracking that runs without a real fix, for example after the signal went stale, is restarted
    // too.
    if (!IsActiveAndEnabled() || (_tracking && _hasRealFix))
        return;
    // Needed even when the aim is to start: `StartTracking` returns at once while `_tracking` is
    // set.
    StopTracking();
    StartTracking();
}

void GPSLocationService::StartTracking()
{
    if (_tracking)
        return;
    // Set before the routine is launched, because the polling loop in `Track` runs only while it
    // is true.
    _tracking = true;
    SetState(GpsTrackingState::Searching, "Finding your location");
    AndroidHeadingProvider::Start();
    _polling = Start(Track());
}

// Ends polling and clears the live values, but keeps the last position, its timestamps and
// `_hasAcceptedDeviceFix`. After a restart a reading must therefore still be newer than the last
// one seen, and it does not count as the first fix again.
void GPSLocationService::StopTracking()
{
    _tracking = false;
    _polling.Stop();
    _requestingPermission = false;
    Provider().Stop();
    AndroidHeadingProvider::Stop();
    _hasHeading = _isGpsEnabled = _hasRealFix = false;
    _currentSpeed = 0;
    SetState(GpsTrackingState::Stopped, "Location paused");
}

Routine<> GPSLocationService::Track()
{
    if (!HasPermission())
        co_await AskForPermission();
    // Asked again because `AskForPermission` returns no verdict: it ends on any answer and also
    // when the wait runs out.
    if (!HasPermission())
        co_return GiveUp(GpsTrackingState::Denied, "Allow location in device settings");
    if (!Provider().IsEnabledByUser())
        co_return GiveUp(GpsTrackingState::Disabled, "Turn on device location");

    // Returning does not mean that the device runs. The loop below copes with a late start, and
    // restarts the device if it failed.
    co_await StartDevice();
    while (_tracking)
    {
        const auto status = Provider().Status();
        if (status == LocationStatus::Running)
            AcceptFix(Provider().LastReading());
        else if (status == LocationStatus::Failed)
            co_await RestartDevice();
        // Polling may meet the same reading twice; `AcceptFix` drops the repeat by its timestamp.
        co_await RealSeconds(std::max(_options.UpdateInterval, MinUpdateIntervalSeconds));
    }
}

void GPSLocationService::GiveUp(GpsTrackingState state, const char* text)
{
    SetState(state, text);
    // Lets a later `StartTracking` through. A player who leaves for the settings pauses the app,
    // and the resume then checks permission afresh.
    _tracking = false;
}

Routine<> GPSLocationService::AskForPermission()
{
    // While this is set, `OnPause` ignores the pause that the prompt causes; otherwise it would
    // stop this very routine.
    const ScopedFlag requesting(_requestingPermission);
    // Shared with the callback, which may answer after the wait of 60 s has ended and this routine
    // is gone.
    const auto answered = std::make_shared<bool>(false);
    Provider().RequestPermissions({LocationPermission::Coarse, LocationPermission::Fine},
                                  [answered] { *answered = true; });
    const double deadline = Time::RealPrecise() + PermissionWaitSeconds;
    while (!*answered && Time::RealPrecise() < deadline)
        co_await NextFrame();
}

Routine<> GPSLocationService::StartDevice()
{
    Provider().Start(_options.DesiredAccuracy, 0);
    const double deadline = Time::RealPrecise() + StartUpWaitSeconds;
    // Leaves early on any other status, so a failure is not waited out for the full 60 s.
    while (Provider().Status() == LocationStatus::Initializing && Time::RealPrecise() < deadline)
        co_await NextFrame();

    if (Provider().Status() == LocationStatus::Running)
    {
        _isGpsEnabled = true;
        co_return;
    }
    Log::Warning("[GPSLocationService] GPS failed to initialize within timeout. Status={}. Will keep retrying in "
                 "background.",
                 NameOf(Provider().Status()));
    SetState(GpsTrackingState::Searching, "Searching for GPS satellites...");
}

Routine<> GPSLocationService::RestartDevice()
{
    // Cleared before the wait, so nobody takes the old position for a live fix while the device is
    // down.
    _hasRealFix = _isGpsEnabled = false;
    SetState(GpsTrackingState::Searching, "Reconnecting GPS signal...");
    Provider().Stop();
    co_await RealSeconds(RestartDelaySeconds);
    Provider().Start(_options.DesiredAccuracy, 0);
}

// Returns true when the reading is accepted, even if it leaves the position where it was. Invalid,
// repeated and older readings are refused first, then jumps.
bool GPSLocationService::AcceptFix(const LocationReading& reading)
{
    const float accuracy = reading.HorizontalAccuracy;
    if (!GpsFixPolicy::IsValid(reading.Latitude, reading.Longitude, accuracy, reading.Timestamp,
                               GpsFixPolicy::UtcNow()) ||
        reading.Timestamp <= _lastSeenTimestamp)
        return false;
    // Stored before the jump test, so a refused jump is not weighed again at the next poll.
    _lastSeenTimestamp = reading.Timestamp;

    // Read before `MoveTo` sets the flag. The first fix gets a distance of 0, so it cannot be a
    // jump, however far the start position lies.
    const bool first = !_hasAcceptedDeviceFix;
    const float meters = first ? 0 : CalculateDistanceMeters(CurrentPosition(), {reading.Latitude, reading.Longitude});
    // The time is counted from the last accepted reading and is at least 0.1 s, so two readings
    // 0.01 s apart with 1 m between them give 10 m/s, not 100.
    const float speed =
        meters / static_cast<float>(std::max(MinFixIntervalSeconds, reading.Timestamp - _lastFixTimestamp));
    // A refusal leaves `_lastFixTimestamp` alone, so a real relocation gets through in time: 100 m
    // away is 100 m/s after 1 s, but 25 m/s after 4 s.
    if (meters > JumpMeters && speed > JumpMetersPerSecond)
        return false;

    // Apart from the first, a reading vaguer than 30 m does not move the position. At 10 m
    // accuracy the radius is 4.5 m: a reading 5 m away moves it, one 4 m away does not.
    const bool moved =
        first || (accuracy <= GpsFixPolicy::PreciseAccuracyMeters && meters >= JitterRadiusMeters(accuracy));
    if (moved)
        MoveTo(reading, std::min(speed, MaxSpeedMetersPerSecond));
    else
        BlendSpeed(0, StandingSpeedBlend);
    // Must precede the events below: `MapManager` asks for `HasPreciseFix` in its handler and
    // needs the answer for this reading.
    HoldFix(reading);

    OnSpeedUpdated.Raise(_currentSpeed);
    if (moved)
    {
        OnLocationUpdated.Raise(_currentLocation);
        OnLocationUpdatedWithFix.Raise(_currentLocation, first);
    }
    return true;
}

void GPSLocationService::MoveTo(const LocationReading& reading, float speedSample)
{
    // Blends before `_hasAcceptedDeviceFix` is set, since that flag picks the weight.
    BlendSpeed(speedSample, _hasAcceptedDeviceFix ? MovingSpeedBlend : FirstFixSpeedBlend);
    _lastMovementTime = Time::Unscaled();
    _hasAcceptedDeviceFix = true;
    AndroidHeadingProvider::SetLocation(reading.Latitude, reading.Longitude);
    _currentCity = "Current location";
    _currentLocation = {.LatitudeLongitude = {reading.Latitude, reading.Longitude},
                        .UserHeading = _currentHeading,
                        .DeviceOrientation = _currentHeading,
                        .Timestamp = reading.Timestamp,
                        .Accuracy = reading.HorizontalAccuracy,
                        .IsLocationServiceEnabled = true,
                        .IsLocationUpdated = true,
                        .HasGpsFix = true,
                        .Provider = DeviceProvider};
}

void GPSLocationService::HoldFix(const LocationReading& reading)
{
    _lastFixTimestamp = reading.Timestamp;
    // A reading within the jitter confirms the place that is held, which is then as fresh as that reading: a check-in
    // after a minute of standing still must not send the time of the last step.
    if (_currentLocation.HasGpsFix == true)
        _currentLocation.Timestamp = reading.Timestamp;
    _currentAccuracy = reading.HorizontalAccuracy;
    _currentProviderSource = DeviceProvider;
    // Set before `SetState`, so that listeners to the status already see the fix as real.
    _hasRealFix = _isGpsEnabled = true;

    const auto quality = GpsFixPolicy::Quality(_currentAccuracy, reading.Timestamp, GpsFixPolicy::UtcNow());
    const auto* text =
        quality == GpsTrackingState::Precise ? "GPS Akurat (±{0}m)" : "Akurasi Rendah (±{0}m) • Putar HP angka 8";
    SetState(quality, Format(text, SaturateToInt(_currentAccuracy)));
}

// Moves the speed by the share `blend` towards the sample and cuts a crawl to zero. Standing
// readings with a blend of 0.7 take 1 m/s to 0.3, then to 0.09, which is below 0.15 and becomes 0.
void GPSLocationService::BlendSpeed(float sample, float blend)
{
    _currentSpeed = Lerp(_currentSpeed, sample, blend);
    if (_currentSpeed < StandingMetersPerSecond)
        _currentSpeed = 0;
}

void GPSLocationService::SetState(GpsTrackingState state, std::string text)
{
    // Repeats are silent, but a changed text alone raises the event, as when the accuracy goes
    // from 5 to 6 m.
    if (state == _state && text == _statusText)
        return;
    _state = state;
    _statusText = std::move(text);
    OnGpsStatusChanged.Raise(_statusText, state == GpsTrackingState::Precise);
}

void GPSLocationService::OnUpdate()
{
    // Clearing the flag makes this happen once per lost signal; the next accepted reading sets it
    // again.
    if (_hasRealFix && FixAgeSeconds() > GpsFixPolicy::StaleAfterSeconds)
    {
        _hasRealFix = false;
        SetState(GpsTrackingState::Stale, "Location signal lost");
    }
    // Without new movement no reading may come to lower the speed. After 2 s it drops by 3 m/s
    // each second, so even the top speed of 12 is gone in 4 s.
    if (_currentSpeed > 0 && Time::Unscaled() - _lastMovementTime > SpeedDecayDelaySeconds)
    {
        _currentSpeed = StepToward(_currentSpeed, 0, SpeedDecayMetersPerSecondSquared * Time::UnscaledDelta());
        OnSpeedUpdated.Raise(_currentSpeed);
    }
    UpdateHeading();
}

void GPSLocationService::UpdateHeading()
{
    const float heading = _simulatedHeading ? *_simulatedHeading : AndroidHeadingProvider::ReadHeading();
    if (!IsUsableHeading(heading))
        return;

    // Makes the smoothing independent of the frame rate: one frame of 1/30 s covers about 19% of
    // the turn, the same as two of 1/60 s at about 10% each.
    const float blend = 1 - std::exp(-HeadingRatePerSecond * Time::UnscaledDelta());
    // The first heading and a simulated one are taken as they are, without a slow turn from the
    // old value.
    const bool smooth = _hasHeading && !_simulatedHeading;
    _currentHeading = Wrap360(smooth ? LerpAngleStep(_currentHeading, heading, blend) : heading);
    _hasHeading = true;
    OnHeadingUpdated.Raise(_currentHeading);
}

double GPSLocationService::FixAgeSeconds() const
{
    // A timestamp may lie slightly in the future, which counts as an age of 0.
    return _lastFixTimestamp == 0 ? Infinity : std::max(0.0, GpsFixPolicy::UtcNow() - _lastFixTimestamp);
}

void GPSLocationService::SetManualLocation(double latitude, double longitude)
{
    const double now = GpsFixPolicy::UtcNow();
    // The accuracy of 1 and the equal times pass by design, so only the coordinates are tested.
    if (!GpsFixPolicy::IsValid(latitude, longitude, 1, now, now))
        return;

    // Also keeps `OnUpdate` from replacing the simulated state with a stale one.
    _hasRealFix = false;
    _currentAccuracy = Infinity;
    _currentProviderSource = "Simulation";
    _currentLocation = {
        .LatitudeLongitude = {latitude, longitude}, .HasGpsFix = false, .Provider = _currentProviderSource};
    SetState(GpsTrackingState::Simulated, "Simulated location");
    OnLocationUpdated.Raise(_currentLocation);
    OnLocationUpdatedWithFix.Raise(_currentLocation, false);
}

void GPSLocationService::ApplyLocationUpdate(double latitude, double longitude, float, std::string_view, bool)
{
    SetManualLocation(latitude, longitude);
}

void GPSLocationService::SetSimulatedHeading(float degrees)
{
    // Wrapped into the range that `IsUsableHeading` accepts: 370 becomes 10. `CurrentHeading`
    // follows at the next update.
    _simulatedHeading = Wrap360(degrees);
    _hasHeading = true;
}

void GPSLocationService::ClearSimulatedHeading()
{
    _simulatedHeading.reset();
    // Makes the next compass heading apply at once instead of turning slowly from the simulated
    // one.
    _hasHeading = false;
}

float GPSLocationService::CalculateDistanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    return CalculateDistanceMeters({lat1, lon1}, {lat2, lon2});
}

float GPSLocationService::CalculateDistanceMeters(GeoPoint from, GeoPoint to)
{
    return static_cast<float>(GreatCircleMeters(from, to));
}
} // namespace ZuviQuest::Location
