/*
 * Turns the weather agency's JSON, or a stored copy of a forecast, into a flat list of three-hour
 * slots, and answers which slot fits a given moment. Both ways in drop slots with impossible
 * numbers and give nothing when no slot is left. `SlotAt` works out each slot's start from
 * whichever of its time fields can be read, and `SnapshotOf` turns the chosen slot into the
 * weather the game uses, with defaults for missing values.
 */
#include "Scripts/Location/BmkgForecast.h"

#include "Engine/Core/Text.h"

#include <map>

namespace ZuviQuest::Location
{
namespace
{
constexpr double SlotSeconds = 3 * 3600;
constexpr int BatamUtcOffsetSeconds = 7 * 3600;
constexpr int FirstDayHour = 6;
constexpr int FirstNightHour = 18;
constexpr auto ExactTimePattern = "yyyy-MM-dd HH:mm:ss";

// What the weather can do anywhere on Earth, with room to spare; a number outside is a garbled answer.
constexpr float LowestTemperatureC = -90;
constexpr float HighestTemperatureC = 60;
constexpr float HighestPercent = 100;
constexpr float HighestPrecipitationMm = 2000; // three hours of the wettest rain ever measured
constexpr float HighestWindKmh = 500;
constexpr float FullTurnDegrees = 360;

struct BmkgLokasiDto
{
    std::string Adm4;
    std::string Kecamatan;
    std::string Desa;
    std::optional<double> Lat;
    std::optional<double> Lon;
    JSON_FIELDS(Adm4, Kecamatan, Desa, Lat, Lon)
};

struct BmkgDataDto
{
    std::vector<std::vector<BmkgSlotDto>> Cuaca;
    JSON_FIELDS(Cuaca)
};

struct BmkgApiResponse
{
    BmkgLokasiDto Lokasi;
    // An entry may be absent, so `Parse` checks the first one before reading it.
    std::vector<std::optional<BmkgDataDto>> Data;
    JSON_FIELDS(Lokasi, Data)
};

using TierMap = std::map<std::string_view, RainTier, Text::LessIgnoreCase>;

// Both list the rainy conditions only: any other text, known or not, is dry.
const TierMap& DescIdMap()
{
    // The keys are views of string literals, which live as long as the program; keys built at run
    // time would dangle.
    static const TierMap map{{"Hujan Lokal", RainTier::Light},
                             {"Hujan Ringan", RainTier::Light},
                             {"Hujan Sedang", RainTier::Moderate},
                             {"Hujan Lebat", RainTier::Heavy},
                             {"Hujan Petir", RainTier::Heavy}};
    return map;
}

const TierMap& DescEnMap()
{
    static const TierMap map{{"Isolated Rain", RainTier::Light},      {"Local Rain", RainTier::Light},
                             {"Light Rain", RainTier::Light},         {"Moderate Rain", RainTier::Moderate},
                             {"Heavy Rain", RainTier::Heavy},         {"Thunderstorm", RainTier::Heavy},
                             {"Severe Thunderstorm", RainTier::Heavy}};
    return map;
}

// The whole text must match, apart from case; part of a listed condition is not enough.
RainTier TierIn(const TierMap& map, std::string_view condition)
{
    const auto found = map.find(condition);
    return found == map.end() ? RainTier::None : found->second;
}

/// A missing value passes; NaN fails every comparison and so never does.
bool Within(const std::optional<float>& value, float lowest, float highest)
{
    return !value || (*value >= lowest && *value <= highest);
}

/// Keeps the plausible slots, and says how many went.
std::size_t DropImplausible(std::vector<BmkgSlotDto>& slots)
{
    // One value out of range drops the whole slot: a `Tcc` of 101 removes its temperature as well.
    return std::erase_if(slots, [](const BmkgSlotDto& slot) { return !slot.IsPlausible(); });
}

std::string Trimmed(const std::optional<std::string>& text)
{
    return Text::Trim(text.value_or(""));
}

std::optional<DateTime> ParseExact(const std::optional<std::string>& field)
{
    const auto text = Trimmed(field);
    const auto time = DateTime::Parse(text);
    // Formatting the parsed time again and comparing it admits only the exact pattern. "13:00"
    // without seconds would come back as "13:00:00" and is refused.
    return time && time->ToString(ExactTimePattern) == text ? time : std::nullopt;
}

/// A time without an offset is the device's local time.
std::optional<DateTime> ParseGeneral(const std::optional<std::string>& field)
{
    constexpr std::size_t DateLength = 10;
    const auto text = Trimmed(field);
    const auto time = DateTime::Parse(text);
    // The search starts after the ten characters of "yyyy-MM-dd", whose own hyphens would
    // otherwise look like an offset. On a shorter text it simply finds nothing.
    if (!time || text.find_first_of("Zz+-", DateLength) != std::string::npos)
        return time;
    // On a device seven hours ahead of UTC, 13:00 becomes 06:00 UTC.
    return time->AddSeconds(-static_cast<double>(Time::LocalOffset().count()));
}
} // namespace

std::optional<DateTime> BmkgSlotDto::StartTime() const
{
    // The UTC field comes first because it needs no shift. The last resort, the local field, is
    // shifted by Batam's fixed seven hours and not by the device's offset, so it holds wherever
    // the device is.
    if (const auto utc = ParseExact(UtcDatetime))
        return utc;
    if (const auto general = ParseGeneral(Datetime))
        return general;
    if (const auto local = ParseExact(LocalDatetime))
        return local->AddSeconds(-BatamUtcOffsetSeconds);
    return std::nullopt;
}

bool BmkgSlotDto::IsPlausible() const
{
    return Within(T, LowestTemperatureC, HighestTemperatureC) && Within(Tcc, 0, HighestPercent) &&
           Within(Tp, 0, HighestPrecipitationMm) && Within(Ws, 0, HighestWindKmh) && Within(WdDeg, 0, FullTurnDegrees);
}

RainTier BmkgSlotDto::Tier() const
{
    // The first text that is not empty settles the tier, even when it is not listed: an unlisted
    // Indonesian text with code 61 gives None, not Light.
    if (const auto indonesian = Trimmed(WeatherDesc); !indonesian.empty())
        return TierIn(DescIdMap(), indonesian);
    if (const auto english = Trimmed(WeatherDescEn); !english.empty())
        return TierIn(DescEnMap(), english);

    // A missing code becomes -1, which falls to the default.
    switch (Weather.value_or(-1))
    {
    case 61: return RainTier::Light;
    case 63: return RainTier::Moderate;
    case 95: return RainTier::Heavy;
    default: return RainTier::None;
    }
}

std::optional<BmkgCachedForecast> BmkgCachedForecast::Parse(std::string_view body, const BmkgAreaEntry& area,
                                                            DateTime now)
{
    const auto response = FromJson<BmkgApiResponse>(body);
    if (!response)
        Log::Warning("[WeatherService] BMKG JSON parse err adm4={}: {}", area.Adm4, response.Error);
    // The tests run in this order so that `Data[0]` is read only when it exists. Just the first
    // entry is used.
    if (!response || response->Data.empty() || !response->Data[0])
        return std::nullopt;

    // The code is that of the area asked for, not the one in the answer; the answer's names win
    // unless they are empty.
    BmkgCachedForecast forecast{area.Adm4,
                                Text::OrIfEmpty(response->Lokasi.Kecamatan, area.Kecamatan),
                                Text::OrIfEmpty(response->Lokasi.Desa, area.Desa),
                                static_cast<double>(now.UnixSeconds()),
                                {}};
    for (const auto& group : response->Data[0]->Cuaca)
        forecast.Slots.insert(forecast.Slots.end(), group.begin(), group.end());
    if (const std::size_t dropped = DropImplausible(forecast.Slots))
        Log::Warning("[WeatherService] BMKG answer adm4={} has {} slot(s) with impossible numbers; they are ignored.",
                     area.Adm4, dropped);
    return forecast.Slots.empty() ? std::nullopt : std::optional(std::move(forecast));
}

std::optional<BmkgCachedForecast> BmkgCachedForecast::FromStored(std::string_view json)
{
    auto stored = FromJson<BmkgCachedForecast>(json);
    if (!stored)
        return std::nullopt;
    // The same filter as for a fresh answer, but without a warning. The stored fetch time is kept,
    // so the age still counts from the original download.
    DropImplausible(stored->Slots);
    return stored->Slots.empty() ? std::nullopt : std::optional(std::move(*stored));
}

double BmkgCachedForecast::AgeSeconds(DateTime now) const
{
    // A forecast without a fetch time is infinitely old. The age turns negative when the clock has
    // been set back since the fetch.
    return FetchedUnix > 0 ? static_cast<double>(now.UnixSeconds()) - FetchedUnix : Infinity;
}

// Returns the slot that covers the moment, or else the first slot when it begins within three
// hours. The pointer leads into `Slots` and is valid only while that list stays unchanged.
const BmkgSlotDto* BmkgCachedForecast::SlotAt(DateTime now) const
{
    const BmkgSlotDto* covering = nullptr;
    const BmkgSlotDto* earliest = nullptr;
    double coveringAge = 0;
    double earliestAge = 0;
    for (const auto& slot : Slots)
    {
        const auto start = slot.StartTime();
        if (!start)
            continue;
        const double age = now.SecondsSince(*start);
        // With slots at 06:00 and 09:00, 08:30 gives ages of 9000 and -1800 seconds, so the first
        // one covers it; at 09:00 sharp its age is 10800 and the second takes over. Where slots
        // overlap the latest start wins, and of equal starts the later listed.
        if (age >= 0 && age < SlotSeconds && (!covering || age <= coveringAge))
            std::tie(covering, coveringAge) = std::pair(&slot, age);
        if (!earliest || age > earliestAge)
            std::tie(earliest, earliestAge) = std::pair(&slot, age);
    }
    if (covering)
        return covering;
    // With the first slot at 09:00, 07:00 gives an age of -7200 and that slot is used. Past the
    // last slot, or in a gap, the age is not negative and the answer is null, as it is when no
    // start could be read.
    return earliestAge < 0 && earliestAge >= -SlotSeconds ? earliest : nullptr;
}

WeatherSnapshot BmkgCachedForecast::SnapshotOf(const BmkgSlotDto& slot, const BmkgAreaEntry& area, DateTime now) const
{
    const auto tier = slot.Tier();
    // Without a readable local time the hour comes from the present moment in Batam: 23:30 UTC is
    // 06:30 there, which is day.
    const int hour = ParseExact(slot.LocalDatetime).value_or(now.AddSeconds(BatamUtcOffsetSeconds)).Hour();
    // Missing values become defaults that cannot be told from measured ones. Rain follows the
    // tier: a dry condition with 0.4 mm keeps 0.4 as precipitation but reports no rain.
    return {.TemperatureC = slot.T.value_or(27),
            .PrecipitationMm = slot.Tp.value_or(0),
            .RainMm = tier == RainTier::None ? 0 : slot.Tp.value_or(0),
            .CloudCoverPercent = slot.Tcc.value_or(50),
            .WeatherCode = slot.Weather.value_or(-1),
            .WindSpeedKmh = slot.Ws.value_or(0),
            .WindDirDeg = slot.WdDeg.value_or(0),
            .ConditionDesc = Trimmed(slot.WeatherDesc),
            .ConditionDescEn = Trimmed(slot.WeatherDescEn),
            .Adm4 = Adm4,
            .Kecamatan = Text::OrIfEmpty(Kecamatan, area.Kecamatan),
            .Desa = Text::OrIfEmpty(Desa, area.Desa),
            .IsDay = hour >= FirstDayHour && hour < FirstNightHour,
            .UtcOffsetSeconds = BatamUtcOffsetSeconds,
            .ObservedAt = slot.LocalDatetime.value_or(""),
            .Source = "BMKG",
            .Tier = tier};
}
} // namespace ZuviQuest::Location
