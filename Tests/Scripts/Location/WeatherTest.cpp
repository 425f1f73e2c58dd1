/*
 * Runs the weather service against a sandbox server that answers as the forecast service, and
 * follows a forecast from request to cache to the text the player sees. Some tests enter the map,
 * but most call GoOutside, which wakes just the location and weather services, then let time pass
 * with Skip and Wait. Faults, bad bodies and lost signal are set between those waits, so their
 * order decides which request meets them. The remaining tests build a forecast from JSON through
 * Forecast and check the choice and reading of slots without the network.
 */
#include "Sandbox/Services/Weather.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Location/BmkgForecast.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/WeatherService.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
constexpr auto ForecastPath = "/publik/prakiraan-cuaca";
constexpr double Hour = 3600;

class LiveWeather : public Journey
{
protected:
    // The server starts out with heavy rain, which a default or offline result cannot be mistaken
    // for.
    LiveWeather() { Server().State<Sandbox::Weather>().Condition = "Hujan Lebat"; }

    static WeatherService& Weather() { return *WeatherService::Instance(); }
    std::size_t Fetches() { return Server().Requests("GET", ForecastPath).size(); }

    /// Wakes the two services without the map around them.
    void GoOutside()
    {
        // Without a parent, neither node is held inactive by the map's own nodes any more.
        GPSLocationService::Instance()->GetNode().SetParent(nullptr);
        // The search includes inactive nodes because this service may not have been woken yet.
        FindFirst<WeatherService>(Inactive::Include)->GetNode().SetParent(nullptr);
        Wait(4);
    }

    void Wait(double seconds)
    {
        // Time passes in pieces of two seconds so that the services get to run in between. An odd
        // wait is rounded up: 3 seconds become 4.
        for (; seconds > 0; seconds -= 2)
            Skip(2);
        Step(2);
    }
};

BmkgCachedForecast Forecast(const std::string& slots)
{
    // A null day and a null slot come before the given ones, so each use also checks that nulls
    // are skipped. A text that leaves no forecast makes value() throw.
    return BmkgCachedForecast::Parse(R"({"data":[{"cuaca":[null,[null,)" + slots + "]]}]}", BatamAreas()[0], {})
        .value();
}

TEST_F(LiveWeather, ShowsTheVillagesRainAndKeepsItAcrossARestart)
{
    EnterMap();
    WalkTo(FromStart(20, 0));
    // The location service ignores small moves as jitter, so it may trail the walker slightly.
    EXPECT_LT(GreatCircleMeters(GPSLocationService::Instance()->CurrentPosition(), FromStart(20, 0)), 2.4);
    ASSERT_EQ(Fetches(), 1);
    const auto request = Server().Requests("GET", ForecastPath)[0];
    EXPECT_EQ(request.Query("adm4"), "21.71.10.1003");
    EXPECT_THAT(request.Header("User-Agent"), testing::StartsWith("PibboGo/1"));
    EXPECT_EQ(WeatherService::GetSettingsSubtitle(), "Auto • Teluk Tering: Heavy Rain");
    EXPECT_EQ(Weather().EffectiveRainStrength(), 0.92f);

    // One step on from Auto is Off, as the label after the restart shows: no rain and only light
    // cloud, whatever the forecast says.
    WeatherService::CycleOverrideMode();
    EXPECT_EQ(Weather().EffectiveRainStrength(), 0);
    EXPECT_EQ(Weather().EffectiveCloudCover01(), 0.15f);

    // Both the chosen mode and the forecast must survive this.
    Restart();
    GoOutside();
    EXPECT_EQ(WeatherService::GetShortToastLabel(), "Weather: Off");
    WeatherService::SetOverrideMode(WeatherOverrideMode::HeavyRain);
    Wait(2);
    EXPECT_EQ(Weather().Status(), "Live weather (BMKG)");
    // Still the one request from before the restart, so the live status rests on the stored
    // forecast.
    EXPECT_EQ(Fetches(), 1);
}

TEST_F(LiveWeather, FailuresBackOffAndAnOldForecastStandsInForSixHours)
{
    GoOutside();
    // The forecast fetched by GoOutside is already stored. From here on each request fails.
    Server().Fail("GET", ForecastPath, 503, "DOWN", Sandbox::Always);
    Skip(5 * Hour);
    Wait(4);
    EXPECT_EQ(Weather().Status(), "Cached weather (BMKG)");
    EXPECT_FALSE(Weather().IsLive());

    // The wait after a failure grows from one minute to two and then five.
    for (const double pause : {60, 120, 300})
    {
        const auto before = Fetches();
        const double failedAt = Time::RealPrecise();
        // The one-hour limit ends the loop if no further request ever comes.
        while (Fetches() == before && Time::RealPrecise() < failedAt + Hour)
            Skip(2);
        // A retry can be noticed up to ten seconds late, so the middle of that span, pause + 5, is
        // expected with 10 seconds to either side.
        EXPECT_NEAR(Time::RealPrecise() - failedAt, pause + 5, 10) << "it looks every ten seconds";
    }

    // Five hours, the retries and two more hours put the forecast past the six for which it may
    // stand in.
    Skip(2 * Hour);
    Wait(4);
    EXPECT_EQ(WeatherService::GetSettingsSubtitle(), "Auto • Clear (Offline)");

    Server().ClearFaults();
    // An hour is longer than the longest pause seen above, so a retry is certain to fall within
    // it.
    Skip(Hour);
    Wait(4);
    EXPECT_TRUE(Weather().IsLive());
}

TEST_F(LiveWeather, BadAnswersAndABadCacheMeanNoWeather)
{
    // Broken JSON, nulls, an empty day and numbers out of range: in each case nothing usable is
    // left.
    for (const auto* body : {"{", "null", R"({"data":[null]})", R"({"data":[{"cuaca":[[]]}]})",
                             R"({"data":[{"cuaca":[[{"t":9.2e18}]]}]})", R"({"data":[{"cuaca":[[{"tcc":-5}]]}]})"})
    {
        // The same body goes into the cache and to the server, so neither source can cover for the
        // other. It is stored before the restart so that the new session finds it.
        Prefs::SetString(std::string(WeatherService::PrefBmkgCachePrefix) + "21.71.10.1003", body);
        Restart();
        Server().Answer("GET", ForecastPath, Sandbox::Response::Bytes("application/json", body));
        GoOutside();
        EXPECT_EQ(Weather().Status(), "Clear (Offline)") << body;
    }
}

TEST_F(LiveWeather, ASlotWithImpossibleNumbersIsDroppedAndTheRestKept)
{
    // Slots 1 to 5 each hold one impossible value. Slot 6 sits on the permitted edges, such as
    // 100% cloud and a wind direction of 360, and slot 7 shows that missing values are no reason
    // to drop a slot.
    const auto forecast = Forecast(R"({"weather":1,"t":1e30},{"weather":2,"t":-120},{"weather":3,"tp":-1},
        {"weather":4,"ws":9e18},{"weather":5,"wd_deg":400},{"weather":6,"t":-89.5,"tcc":100,"tp":0,"ws":0,"wd_deg":360},
        {"weather":7})");
    ASSERT_EQ(forecast.Slots.size(), 2);
    EXPECT_EQ(forecast.Slots[0].Weather, 6);
    EXPECT_EQ(forecast.Slots[1].Weather, 7);

    auto stored = forecast;
    stored.Slots[0].T = 5e9f;
    const auto reread = BmkgCachedForecast::FromStored(ToJson(stored));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Slots.size(), 1) << "a stored forecast is checked as it is read back";
    // Only the damaged slot remains. A forecast without a valid slot is no forecast, not an empty
    // one.
    stored.Slots.pop_back();
    EXPECT_FALSE(BmkgCachedForecast::FromStored(ToJson(stored)));
}

TEST_F(LiveWeather, IsDroppedWithoutAFixAndOutsideTheCity)
{
    GoOutside();
    Walker().HasSignal = false;
    // Long enough for the last position to expire, and the weather is dropped along with it.
    Wait(50);
    EXPECT_FALSE(Weather().Current());
    EXPECT_EQ(WeatherService::GetSettingsSubtitle(), "Auto • Waiting for GPS");

    Walker().HasSignal = true;
    Wait(6);
    EXPECT_TRUE(Weather().Current());
    // A good fix outside the area also drops the weather, but with a different explanation from a
    // missing fix.
    StandAt({1.21, 104.02});
    Wait(16);
    EXPECT_FALSE(Weather().Current());
    EXPECT_EQ(WeatherService::GetSettingsSubtitle(), "Auto • Clear (Outside area)");
    EXPECT_FALSE(WeatherService::TryResolveNearestBatamArea(0.55, 103.75)) << "inside the box, but far out at sea";
}

TEST_F(LiveWeather, TheSlotIsTheOneThatCoversNow)
{
    // The first slot has no readable time and is never chosen. Times without an offset are local,
    // at +07:00. In the last slot the UTC time wins over "datetime": 08:00 UTC is 15:00 local.
    const auto forecast = Forecast(R"({"weather":0,"datetime":"soon"},
        {"weather":1,"local_datetime":"2026-03-10 06:00:00"},
        {"weather":2,"datetime":"2026-03-10T09:00:00+07:00"},
        {"weather":3,"datetime":"2026-03-10T12:00:00"},
        {"weather":4,"utc_datetime":" 2026-03-10 08:00:00 ","datetime":"2030-01-01T00:00:00Z"})");
    // A slot runs until the next one starts, and the last for three hours: 15:00 to 18:00, the end
    // excluded. The first also covers the three hours before it, from 03:00.
    const std::pair<const char*, int> cases[] = {{"02:59", -1}, {"03:00", 1}, {"08:59", 1}, {"09:00", 2},
                                                 {"12:00", 3},  {"17:59", 4}, {"18:00", -1}};
    for (const auto& [time, code] : cases)
    {
        const auto* slot = forecast.SlotAt(DateTime::Parse(std::string("2026-03-10T") + time + "+07:00").value());
        EXPECT_EQ(slot ? slot->Weather : -1, code) << time;
    }
}

TEST_F(LiveWeather, TheIndonesianTextDecidesTheRainAndGapsGetDefaults)
{
    // The Indonesian text sets the tier, trimmed and without regard to case, while the English one
    // is shown. Without it the English text decides, then the weather code, then the cloud cover.
    // A missing temperature becomes 27, and halves go to the even number: 25.5 and 26.5 both give
    // 26.
    const std::tuple<const char*, RainTier, const char*> cases[] = {
        {R"({"weather_desc":" hujan petir ","weather_desc_en":"Sunny"})", RainTier::Heavy, "27° • Sunny"},
        {R"({"weather_desc":"Gerimis","weather_desc_en":"Light Rain","tp":2})", RainTier::None, "27° • Light Rain"},
        {R"({"weather_desc_en":"Local Rain","weather":95,"t":25.5})", RainTier::Light, "26° • Local Rain"},
        {R"({"weather":63,"t":26.5})", RainTier::Moderate, "26° • Moderate Rain"},
        {R"({"tcc":75})", RainTier::None, "27° • Overcast"}};
    for (const auto& [slot, tier, text] : cases)
    {
        const auto forecast = Forecast(slot);
        const auto weather =
            std::make_shared<WeatherSnapshot>(forecast.SnapshotOf(forecast.Slots[0], BatamAreas()[0], {}));
        EXPECT_EQ(weather->Tier, tier) << slot;
        // The second case gives an amount of 2, but its tier is None and so no rain is reported.
        // The others give no amount at all.
        EXPECT_EQ(weather->RainMm, 0) << slot;
        EXPECT_EQ(WeatherService::Describe(weather), text);
    }
}
} // namespace
} // namespace Testing
