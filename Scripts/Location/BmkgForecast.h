#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"
#include "Scripts/Location/BatamAreas.h"
#include "Scripts/Location/WeatherSnapshot.h"

namespace ZuviQuest::Location
{
/// Three hours of a forecast, in the agency's own words.
struct BmkgSlotDto
{
    std::optional<std::string> Datetime;
    std::optional<std::string> UtcDatetime;
    std::optional<std::string> LocalDatetime;
    std::optional<float> T;   ///< Degrees Celsius.
    std::optional<float> Tcc; ///< Cloud cover, per cent.
    std::optional<float> Tp;  ///< Precipitation, millimetres.
    std::optional<int> Weather;
    std::optional<std::string> WeatherDesc;
    std::optional<std::string> WeatherDescEn;
    std::optional<float> WdDeg; ///< Wind direction.
    std::optional<float> Ws;    ///< Wind speed, kilometres an hour.
    std::optional<float> Hu;    ///< Humidity.
    std::optional<std::string> VsText;
    JSON_FIELDS_SNAKE(Datetime, UtcDatetime, LocalDatetime, T, Tcc, Tp, Weather, WeatherDesc, WeatherDescEn, WdDeg, Ws,
                      Hu, VsText)

    /// Empty when none of the three times can be read.
    std::optional<DateTime> StartTime() const;
    /// False when a number that the slot carries lies outside what the weather can do, such as a temperature of
    /// 1e18 °C; a missing number is fine, it gets its default.
    bool IsPlausible() const;
    RainTier Tier() const;
};

/// One village's forecast, as it is cached.
struct BmkgCachedForecast
{
    std::string Adm4;
    std::string Kecamatan;
    std::string Desa;
    double FetchedUnix = 0;
    std::vector<BmkgSlotDto> Slots;
    JSON_FIELDS(Adm4, Kecamatan, Desa, FetchedUnix, Slots)

    /// Reads a forecast as `ToJson` stored it; empty when it cannot be read or keeps no plausible slot.
    static std::optional<BmkgCachedForecast> FromStored(std::string_view json);

    /// Reads the agency's answer. Empty unless it has a plausible slot; a reader error and implausible slots, which
    /// are dropped, are logged.
    static std::optional<BmkgCachedForecast> Parse(std::string_view body, const BmkgAreaEntry& area, DateTime now);

    /// Infinite when the time of the fetch is not known.
    double AgeSeconds(DateTime now) const;
    /// The slot that covers `now`, else a first slot that starts within three hours, else null.
    const BmkgSlotDto* SlotAt(DateTime now) const;
    WeatherSnapshot SnapshotOf(const BmkgSlotDto& slot, const BmkgAreaEntry& area, DateTime now) const;
};
} // namespace ZuviQuest::Location
