// The weather agency's public forecast: three-hour slots from the present one on, the same for every village.

#include "Sandbox/Services/Weather.h"

#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
// TypicalDay is sized by the slots of a day, so another slot length needs a matching number of
// names there.
constexpr int SlotHours = 3;
constexpr int SlotsPerDay = 24 / SlotHours;
constexpr int ForecastDays = 2;
// Forecast adds these hours to read the clock as local time, and Slot takes them off again for the
// UTC fields.
constexpr int UtcOffsetHours = 7;
constexpr auto TimePattern = "yyyy-MM-dd HH:mm:ss";

struct Condition
{
    std::string_view Indonesian;
    std::string_view English;
    int Code;
    int CloudPercent;
    float RainMm;
    int Celsius;
};

// The first entry also serves any name that is not in the table, so keep the clear sky in front.
constexpr Condition Conditions[] = {
    {"Cerah", "Sunny", 0, 8, 0, 30},
    {"Cerah Berawan", "Partly Cloudy", 1, 35, 0, 29},
    {"Berawan", "Mostly Cloudy", 3, 70, 0, 27},
    {"Hujan Ringan", "Light Rain", 61, 85, 1.2f, 27},
    {"Hujan Sedang", "Moderate Rain", 63, 95, 6.5f, 26},
    {"Hujan Lebat", "Heavy Rain", 65, 100, 18, 25},
    {"Hujan Petir", "Thunderstorm", 95, 100, 24, 25},
};

/// From midnight, local time.
constexpr std::string_view TypicalDay[SlotsPerDay] = {"Cerah Berawan", "Berawan",      "Cerah",         "Cerah Berawan",
                                                      "Cerah",         "Hujan Ringan", "Cerah Berawan", "Cerah"};

// The requested name goes out as `weather_desc` even when the table lacks it; the numbers and the
// English name are then those of "Cerah".
Json Slot(DateTime local, std::string_view name)
{
    const auto* found = std::ranges::find(Conditions, name, &Condition::Indonesian);
    const auto& condition = found == std::end(Conditions) ? Conditions[0] : *found;
    // A local slot of 06:00 becomes 23:00 UTC on the day before.
    const auto utc = local.AddHours(-UtcOffsetHours);
    return {{"datetime", utc.ToIso()},
            {"t", condition.Celsius},
            {"tcc", condition.CloudPercent},
            {"tp", condition.RainMm},
            {"weather", condition.Code},
            {"weather_desc", name},
            {"weather_desc_en", condition.English},
            {"wd_deg", 40},
            {"ws", 9.5},
            {"hu", 80},
            {"vs_text", "> 10 km"},
            {"utc_datetime", utc.ToString(TimePattern)},
            {"local_datetime", local.ToString(TimePattern)}};
}

Response Forecast(Server& server, const Request& request)
{
    if (request.Query("adm4").empty())
        return {404, Json{{"message", "Data not found"}}};

    const auto& fixed = server.State<Weather>().Condition;
    // Shifted by seven hours so that Hour and Date read as local ones.
    const auto now = server.Now().AddHours(UtcOffsetHours);
    Json days = Json::Array();
    for (int day = 0; day < ForecastDays; ++day)
    {
        Json slots = Json::Array();
        // Today starts with the slot already running: at 14:20 local, 14 / 3 gives slot 4, which
        // began at 12:00, so today has four slots and tomorrow all eight.
        for (int slot = day == 0 ? now.Hour() / SlotHours : 0; slot < SlotsPerDay; ++slot)
            slots.Add(Slot(now.Date().AddDays(day).AddHours(slot * SlotHours),
                           fixed.empty() ? TypicalDay[slot] : std::string_view(fixed)));
        days.Add(std::move(slots));
    }
    // The slots are nested as `data[0].cuaca[day][slot]`, with today as day 0.
    return Json{{"lokasi", {{"adm4", request.Query("adm4")}}}, {"data", Json::Array({Json{{"cuaca", days}}})}};
}
} // namespace

void InstallWeather(Server& server)
{
    server.Web("GET", "/publik/prakiraan-cuaca", Forecast);
}
} // namespace Sandbox
