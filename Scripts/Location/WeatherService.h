#pragma once

#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"
#include "Scripts/Location/BatamAreas.h"
#include "Scripts/Location/WeatherSnapshot.h"

#include <map>

namespace ZuviQuest::Location
{
struct BmkgCachedForecast;

enum class WeatherOverrideMode
{
    AutoLive,
    Off,
    // Previews; they act as AutoLive.
    LightRain,
    HeavyRain,
    Clear
};

/// The live weather of the player's village in Batam, from the forecasts of the national weather agency (BMKG), and the
/// player's switch for weather effects. Forecasts are cached per village, also across launches.
class WeatherService : public Component
{
public:
    static constexpr auto PrefOverrideMode = "pibbogo.weather.override_mode";
    /// The village code follows.
    static constexpr auto PrefBmkgCachePrefix = "pibbogo.weather.bmkg.v1.";
    /// A forecast younger than this is not fetched again.
    static constexpr double CacheFreshSeconds = 10800;
    /// Up to this age a forecast is still shown when fetching fails.
    static constexpr double CacheStaleMaxSeconds = 21600;
    static constexpr double MaxCoverageMeters = 12000;

    static WeatherService* Instance();

    Event<WeatherSnapshotPtr> OnWeatherChanged;
    Event<> OnOverrideChanged;

    /// Null while there is no weather.
    const WeatherSnapshotPtr& Current() const { return _current; }
    /// The snapshot comes from a fresh forecast.
    bool IsLive() const { return _isLive; }
    /// There is no snapshot, or it is over six hours old.
    bool IsStale() const;
    bool IsOutsideCoverage() const { return _isOutsideCoverage; }
    std::string ActiveAdm4() const { return _activeArea ? _activeArea->Adm4 : ""; }
    std::string ActiveDesa() const { return _activeArea ? _activeArea->Desa : ""; }
    const std::string& Status() const { return _status; }
    WeatherOverrideMode OverrideMode() const { return _overrideMode; }

    /// What the atmosphere shows, with the switch and staleness applied; both 0..1.
    float EffectiveRainStrength() const;
    float EffectiveCloudCover01() const;
    RainTier EffectiveRainTier() const { return ClassifyTier(EffectiveRainStrength()); }

    /// Stores the switch; does nothing without a service.
    static void SetOverrideMode(WeatherOverrideMode mode);
    /// Flips between AutoLive and Off and returns the new mode.
    static WeatherOverrideMode CycleOverrideMode();

    static std::string GetModeButtonLabel();
    static std::string GetShortToastLabel();
    static std::string GetAttributionLabel();
    static std::string GetSettingsSubtitle();
    /// "27° • Light Rain", "27°C Light Rain" and "27°C Hujan Ringan"; "--" for no weather.
    static std::string Describe(const WeatherSnapshotPtr& weather);
    static std::string DescribeShortEn(const WeatherSnapshotPtr& weather);
    static std::string DescribeShortId(const WeatherSnapshotPtr& weather);

    static float RainStrength(const WeatherSnapshotPtr& weather) { return weather ? weather->RainStrength() : 0; }
    static float TierToRainStrength(RainTier tier);
    static RainTier ClassifyTier(float strength);

    /// Null outside the covered area.
    static const BmkgAreaEntry* TryResolveNearestBatamArea(double latitude, double longitude);
    static double DistanceMeters(double lat1, double lon1, double lat2, double lon2);

private:
    using Forecast = std::shared_ptr<const BmkgCachedForecast>;

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    static bool IsSwitchedOff();
    static std::optional<GeoPoint> ValidDeviceFix();

    Routine<> Poll();
    /// Both return the seconds until the next pass.
    Routine<float> Pass();
    Routine<float> Follow(const BmkgAreaEntry* area);
    void LeaveArea(const char* status);

    Routine<> Fetch(const BmkgAreaEntry* area, Forecast fallback);
    void FallBack(const BmkgAreaEntry& area, const Forecast& fallback);
    void Apply(const BmkgCachedForecast& forecast, const BmkgAreaEntry& area, bool live);
    void Publish(WeatherSnapshotPtr weather, bool live, const char* status);

    Forecast LoadCache(const std::string& adm4);
    void SaveCache(const Forecast& forecast);

    WeatherSnapshotPtr _current;
    bool _isLive = false;
    bool _isOutsideCoverage = false;
    const BmkgAreaEntry* _activeArea = nullptr;
    std::string _status = "Waiting for GPS";
    WeatherOverrideMode _overrideMode = WeatherOverrideMode::AutoLive;

    // On the real-time clock.
    double _lastSuccessTime = -Infinity;
    double _nextRetryAfterRealtime = 0;
    double _nextSlotReevalRealtime = 0;

    int _consecutiveFailures = 0;
    std::map<std::string, Forecast> _memCache;
};
} // namespace ZuviQuest::Location
