/*
 * Turns a weather snapshot and the service's state into the short texts the player reads. Where
 * the forecast gives no description, a name is chosen from the rain tier and cloud cover. The
 * snapshot texts depend on their argument alone, while the mode labels and the settings subtitle
 * look up the running service.
 */
#include "Scripts/Location/WeatherService.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboLocale.h"

namespace ZuviQuest::Location
{
namespace
{
constexpr float OvercastPercent = 75;

/// What a slot without a description is called.
struct ConditionNames
{
    const char* Long;
    const char* English;
    const char* Indonesian;
};

// Rain wins over cloud: a Light tier at 90 percent cover is "Light Rain", and only a dry slot is
// judged by its cover, with exactly 75 counting as overcast.
ConditionNames NamesOf(const WeatherSnapshot& weather)
{
    switch (weather.Tier)
    {
    case RainTier::Light: return {"Light Rain", "Light Rain", "Hujan Ringan"};
    case RainTier::Moderate: return {"Moderate Rain", "Moderate Rain", "Hujan Sedang"};
    case RainTier::Heavy: return {"Heavy Rain", "Heavy Rain", "Hujan Lebat"};
    case RainTier::None: break;
    }
    if (weather.CloudCoverPercent >= OvercastPercent)
        return {"Overcast", "Cloudy", "Berawan"};
    return {"Clear Sky", "Clear", "Cerah"};
}

// With 27.4 degrees, the unit "°C", an empty condition and the fallback "Clear", this gives "27°C
// Clear".
std::string Line(const WeatherSnapshot& weather, const char* unit, const std::string& condition, const char* fallback)
{
    return Format("{0}{1} {2}", RoundToInt64(weather.TemperatureC), unit, Text::OrIfEmpty(condition, fallback));
}
} // namespace

std::string WeatherService::Describe(const WeatherSnapshotPtr& weather)
{
    return weather ? Line(*weather, "° •", weather->ConditionDescEn, NamesOf(*weather).Long) : "--";
}

std::string WeatherService::DescribeShortEn(const WeatherSnapshotPtr& weather)
{
    return weather ? Line(*weather, "°C", weather->ConditionDescEn, NamesOf(*weather).English) : "--";
}

std::string WeatherService::DescribeShortId(const WeatherSnapshotPtr& weather)
{
    return weather ? Line(*weather, "°C", weather->ConditionDesc, NamesOf(*weather).Indonesian) : "--";
}

std::string WeatherService::GetModeButtonLabel()
{
    return IsSwitchedOff() ? T("Off", "Mati") : "Auto";
}

std::string WeatherService::GetShortToastLabel()
{
    return IsSwitchedOff() ? T("Weather: Off", "Cuaca: Mati") : T("Weather: Auto", "Cuaca: Auto");
}

std::string WeatherService::GetAttributionLabel()
{
    return T("Weather data: BMKG", "Data cuaca: BMKG");
}

std::string WeatherService::GetSettingsSubtitle()
{
    const auto* service = Instance();
    if (IsSwitchedOff())
        return T("Weather effects: Off", "Efek cuaca: Mati");
    if (!service || !ValidDeviceFix())
        return T("Auto • Waiting for GPS", "Auto • Menunggu GPS");
    // Must precede the stale test: leaving the covered area clears the snapshot, which also makes
    // it stale, so the other order would report "Offline".
    if (service->IsOutsideCoverage())
        return T("Auto • Clear (Outside area)", "Auto • Cerah (Luar area)");
    if (service->IsStale())
        return T("Auto • Clear (Offline)", "Auto • Cerah (Offline)");

    // The snapshot cannot be null here, because IsStale is true without one.
    const auto& weather = service->Current();
    const auto place = "Auto • " + Text::OrIfEmpty(weather->Desa, "Batam") + ": ";
    // A description stands without the temperature; only when it is empty does the short text,
    // such as "27°C Cloudy", take its place.
    return T(place + Text::OrIfEmpty(weather->ConditionDescEn, DescribeShortEn(weather)),
             place + Text::OrIfEmpty(weather->ConditionDesc, DescribeShortId(weather)));
}
} // namespace ZuviQuest::Location
