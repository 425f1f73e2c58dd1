/*
 * Runs an endless polling loop that matches the device's GPS fix to a village, then uses that
 * village's cached forecast or fetches a new one. Each outcome that changes the weather goes
 * through Publish, which replaces the shared snapshot and notifies listeners. Failed fetches fall
 * back to an ageing cache and lengthen the delay before the next attempt. The Effective getters
 * read the same snapshot but apply the switch and staleness first, so consumers need not check
 * either.
 */
#include "Scripts/Location/WeatherService.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tiles/Geodesy.h"
#include "Platform/Host.h"
#include "Scripts/Location/BmkgForecast.h"
#include "Scripts/Location/GPSLocationService.h"

#include <algorithm>

namespace ZuviQuest::Location
{
namespace
{
// Pass returns one of these four as the delay before the next pass, so switching the effects back
// on is noticed within about two seconds.
constexpr float WaitWhileOffSeconds = 2;
constexpr float WaitForFixSeconds = 3;
constexpr float WaitWhileSettledSeconds = 15;
constexpr float WaitAroundFetchSeconds = 10;
constexpr float FetchTimeoutSeconds = 12;
constexpr double SlotReevalSeconds = 60;
/// After the first failure in a row, the second and so on; the last repeats.
constexpr std::array RetrySeconds{60.0, 120.0, 300.0, 480.0, 960.0, 1800.0};

constexpr double MaxFixAgeSeconds = 300;
/// A fix this near to 0° 0° is a device's "unknown".
constexpr double NullFixDegrees = 0.0001;
// Both corners belong to the covered box.
constexpr GeoPoint CoverageSouthWest{0.5, 103.7};
constexpr GeoPoint CoverageNorthEast{1.205, 104.35};

constexpr float CloudCoverWhileOff = 0.15f;
constexpr float CloudCoverWithoutWeather = 0.2f;
constexpr float MinCloudCoverInRain = 0.78f;

// Indexed by RainTier, so the order must follow that enum.
constexpr const char* TierNames[] = {"None", "Light", "Moderate", "Heavy"};

std::string BmkgEndpointPrefix()
{
    return Text::TrimEnd(Settings::Text("weather.host"), "/") + "/publik/prakiraan-cuaca?adm4=";
}

HttpRequest ForecastRequest(const BmkgAreaEntry& area)
{
    return {.Url = BmkgEndpointPrefix() + Url::Escape(area.Adm4),
            .Headers = {{"Accept", "application/json"},
                        {"User-Agent", "PibboGo/" + Service<Platform::Host>().AppVersion()}},
            .TimeoutSeconds = FetchTimeoutSeconds};
}
} // namespace

float WeatherSnapshot::RainStrength() const
{
    return WeatherService::TierToRainStrength(Tier);
}

WeatherService* WeatherService::Instance()
{
    return FindFirst<WeatherService>();
}

void WeatherService::OnAwake()
{
    // Only the first service found stays; a second one removes itself before it reads the stored
    // switch.
    if (Instance() != this)
        return DestroyComponent();
    // Every other stored value, previews included, leaves the default AutoLive in force.
    if (Prefs::GetInt(PrefOverrideMode) == static_cast<int>(WeatherOverrideMode::Off))
        _overrideMode = WeatherOverrideMode::Off;
}

void WeatherService::OnEnable()
{
    Start(Poll());
}

void WeatherService::OnDisable()
{
    // Poll never returns by itself, so it is ended here; OnEnable starts a new one.
    StopAllRoutines();
}

bool WeatherService::IsStale() const
{
    // The age counts from the last Apply that found a slot, whether its forecast was fetched or
    // cached.
    return !_current || Time::RealPrecise() - _lastSuccessTime > CacheStaleMaxSeconds;
}

float WeatherService::EffectiveRainStrength() const
{
    return _overrideMode == WeatherOverrideMode::Off || IsStale() ? 0 : _current->RainStrength();
}

float WeatherService::EffectiveCloudCover01() const
{
    if (_overrideMode == WeatherOverrideMode::Off)
        return CloudCoverWhileOff;
    if (IsStale())
        return CloudCoverWithoutWeather;
    // Rain never falls from a nearly clear sky: 40 percent cover becomes 0.78 while it rains,
    // whereas 90 percent stays 0.9.
    const float least = EffectiveRainStrength() > 0 ? MinCloudCoverInRain : 0;
    return std::min(std::max(least, _current->CloudCoverPercent / 100), 1.0f);
}

float WeatherService::TierToRainStrength(RainTier tier)
{
    constexpr float Strengths[] = {0, 0.30f, 0.58f, 0.92f};
    // Indexed by tier. Each strength lies inside the band that ClassifyTier maps back to the same
    // tier, for example 0.58 to Moderate; change the two together.
    return Strengths[static_cast<int>(tier)];
}

RainTier WeatherService::ClassifyTier(float strength)
{
    if (strength <= 0.02f)
        return RainTier::None;
    if (strength < 0.42f)
        return RainTier::Light;
    return strength < 0.72f ? RainTier::Moderate : RainTier::Heavy;
}

bool WeatherService::IsSwitchedOff()
{
    const auto* service = Instance();
    return service && service->_overrideMode == WeatherOverrideMode::Off;
}

void WeatherService::SetOverrideMode(WeatherOverrideMode mode)
{
    auto* service = Instance();
    if (!service)
        return;
    // Previews are stored as AutoLive, so the field only ever holds AutoLive or Off.
    service->_overrideMode = mode == WeatherOverrideMode::Off ? mode : WeatherOverrideMode::AutoLive;
    Prefs::SetInt(PrefOverrideMode, static_cast<int>(service->_overrideMode));
    Prefs::Save();
    // The snapshot is the same, but the effective rain and cloud depend on the switch, so weather
    // listeners must hear of it too.
    service->OnWeatherChanged.Raise(service->_current);
    service->OnOverrideChanged.Raise();
}

WeatherOverrideMode WeatherService::CycleOverrideMode()
{
    const auto mode = IsSwitchedOff() ? WeatherOverrideMode::AutoLive : WeatherOverrideMode::Off;
    SetOverrideMode(mode);
    return mode;
}

std::optional<GeoPoint> WeatherService::ValidDeviceFix()
{
    const auto* gps = GPSLocationService::Instance();
    if (!gps || !gps->HasRealFix() || gps->FixAgeSeconds() >= MaxFixAgeSeconds)
        return std::nullopt;
    const auto fix = gps->CurrentPosition();
    // Both coordinates must be near zero; a fix on the equator at longitude 104 passes.
    if (std::abs(fix.Latitude) <= NullFixDegrees && std::abs(fix.Longitude) <= NullFixDegrees)
        return std::nullopt;
    return fix;
}

const BmkgAreaEntry* WeatherService::TryResolveNearestBatamArea(double latitude, double longitude)
{
    if (latitude < CoverageSouthWest.Latitude || latitude > CoverageNorthEast.Latitude ||
        longitude < CoverageSouthWest.Longitude || longitude > CoverageNorthEast.Longitude)
        return nullptr;

    const auto distance = [&](const BmkgAreaEntry& area) {
        return DistanceMeters(latitude, longitude, area.Lat, area.Lon);
    };
    // The area table must not be empty, as the result is dereferenced at once. On a tie the
    // earlier entry wins.
    const auto& nearest = *std::ranges::min_element(BatamAreas(), {}, distance);
    // Being inside the box is not enough: the nearest village must also lie within 12 km. The
    // pointer leads into the table, so the caller owns nothing.
    return distance(nearest) <= MaxCoverageMeters ? &nearest : nullptr;
}

double WeatherService::DistanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    return GreatCircleMeters({lat1, lon1}, {lat2, lon2});
}

Routine<> WeatherService::Poll()
{
    // The inner await finishes the whole pass, including its fetch, before the wait begins, so
    // passes never overlap.
    for (;;)
        co_await RealSeconds(co_await Pass());
}

Routine<float> WeatherService::Pass()
{
    if (_overrideMode == WeatherOverrideMode::Off)
    {
        _status = "Weather effects off";
        co_return WaitWhileOffSeconds;
    }

    const auto fix = ValidDeviceFix();
    if (!fix)
    {
        _status = "Waiting for GPS";
        if (_current)
        {
            _isOutsideCoverage = false;
            LeaveArea("Waiting for GPS");
        }
        co_return WaitForFixSeconds;
    }

    const auto* area = TryResolveNearestBatamArea(fix->Latitude, fix->Longitude);
    _isOutsideCoverage = !area;
    if (area)
        co_return co_await Follow(area);
    LeaveArea("Clear (Outside area)");
    co_return WaitWhileSettledSeconds;
}

void WeatherService::LeaveArea(const char* status)
{
    // Forgetting the village makes a return to it count as a change in Follow, which fetches
    // without waiting for the retry time.
    _activeArea = nullptr;
    _status = status;
    // Without this test, listeners would be notified on every pass spent outside the area.
    if (_current)
        Publish(nullptr, false, status);
}

Routine<float> WeatherService::Follow(const BmkgAreaEntry* area)
{
    // Stores the new village and compares it with the previous one in a single step.
    const bool changed = std::exchange(_activeArea, area) != area;
    const auto cached = LoadCache(area->Adm4);
    if (cached && cached->AgeSeconds(DateTime::UtcNow()) < CacheFreshSeconds)
    {
        // A fresh forecast still has to be applied again as time moves from slot to slot. With
        // passes 15 seconds apart, the 60-second limit lets about every fourth one through.
        if (changed || !_current || _current->Adm4 != area->Adm4 || Time::RealPrecise() >= _nextSlotReevalRealtime)
        {
            Apply(*cached, *area, true);
            _nextSlotReevalRealtime = Time::RealPrecise() + SlotReevalSeconds;
        }
        co_return WaitWhileSettledSeconds;
    }

    // A change of village ignores the retry delay earned by earlier failures.
    if (changed || Time::RealPrecise() >= _nextRetryAfterRealtime)
        co_await Fetch(area, cached);
    co_return WaitAroundFetchSeconds;
}

// The fallback is taken by value so that the coroutine keeps the forecast alive while it waits for
// the response.
Routine<> WeatherService::Fetch(const BmkgAreaEntry* area, Forecast fallback)
{
    const auto response = co_await Http::Send(ForecastRequest(*area));
    if (!response.IsSuccess() || response.Status != 200 || response.Body.empty())
    {
        Log::Warning("[WeatherService] BMKG HTTP/net fail adm4={} code={} err={}", area->Adm4, response.Status,
                     response.Error);
        co_return FallBack(*area, fallback);
    }
    auto parsed = BmkgCachedForecast::Parse(response.Body, *area, DateTime::UtcNow());
    if (!parsed)
        co_return FallBack(*area, fallback);

    const auto forecast = std::make_shared<const BmkgCachedForecast>(std::move(*parsed));
    SaveCache(forecast);
    // With the delay cleared, the first pass after this forecast turns three hours old may fetch
    // immediately.
    _consecutiveFailures = 0;
    _nextRetryAfterRealtime = 0;
    _nextSlotReevalRealtime = Time::RealPrecise() + SlotReevalSeconds;
    Apply(*forecast, *area, true);
}

void WeatherService::FallBack(const BmkgAreaEntry& area, const Forecast& fallback)
{
    // The first failure waits 60 seconds, the second 120, and the sixth and later ones 1800. The
    // count is not reset by a change of village, only by a success.
    const auto step = std::min(static_cast<std::size_t>(_consecutiveFailures++), RetrySeconds.size() - 1);
    _nextRetryAfterRealtime = Time::RealPrecise() + RetrySeconds[step];

    // A forecast four hours old, too old to count as fresh, is still shown here but not marked
    // live; beyond six hours the weather is cleared.
    if (fallback && fallback->AgeSeconds(DateTime::UtcNow()) <= CacheStaleMaxSeconds)
        Apply(*fallback, area, false);
    else
        Publish(nullptr, false, "Clear (Offline)");
}

void WeatherService::Apply(const BmkgCachedForecast& forecast, const BmkgAreaEntry& area, bool live)
{
    const auto now = DateTime::UtcNow();
    const auto* slot = forecast.SlotAt(now);
    if (!slot)
    {
        Log::Message(R"([WeatherService] BMKG adm4={} ({}) slot="none" desc="" -> tier=None)", area.Adm4, area.Desa);
        return Publish(nullptr, false, "Clear (No active slot)");
    }

    const auto weather = std::make_shared<const WeatherSnapshot>(forecast.SnapshotOf(*slot, area, now));
    // Set before Publish, since listeners that read the effective values during the event would
    // otherwise find the new snapshot stale.
    _lastSuccessTime = Time::RealPrecise();
    Log::Message(R"([WeatherService] BMKG adm4={} ({}) slot="{}" code={} desc="{}" tp={}mm -> tier={})", weather->Adm4,
                 weather->Desa, weather->ObservedAt, weather->WeatherCode, weather->ConditionDesc,
                 FormatNumber(weather->PrecipitationMm, "F1"), TierNames[static_cast<int>(weather->Tier)]);
    Publish(weather, live, live ? "Live weather (BMKG)" : "Cached weather (BMKG)");
}

void WeatherService::Publish(WeatherSnapshotPtr weather, bool live, const char* status)
{
    // All three fields are updated before the event, so a listener sees a consistent state.
    _current = std::move(weather);
    _isLive = live;
    _status = status;
    OnWeatherChanged.Raise(_current);
}

WeatherService::Forecast WeatherService::LoadCache(const std::string& adm4)
{
    // A miss leaves a null entry, which is not taken as a hit: the stored copy is looked up again
    // on the next call. The reference lets a successful load fill the entry directly.
    auto& cached = _memCache[adm4];
    if (cached)
        return cached;
    auto stored = BmkgCachedForecast::FromStored(Prefs::GetString(PrefBmkgCachePrefix + adm4));
    if (stored)
        cached = std::make_shared<const BmkgCachedForecast>(std::move(*stored));
    return cached;
}

void WeatherService::SaveCache(const Forecast& forecast)
{
    _memCache[forecast->Adm4] = forecast;
    // Written under the key LoadCache reads, which is how a forecast outlives the session.
    Prefs::SetString(PrefBmkgCachePrefix + forecast->Adm4, ToJson(*forecast));
    Prefs::Save();
}
} // namespace ZuviQuest::Location
