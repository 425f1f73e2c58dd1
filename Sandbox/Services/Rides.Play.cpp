// The ride game: trips, coins, daily XP, the streak of days and the badges.

#include "Sandbox/Services/Rides.Internal.h"

#include <algorithm>

namespace Sandbox::RideService
{
namespace
{
constexpr double DayOffsetHours = 7;
constexpr int TripXp = 20;
constexpr int CoinXp = 5;
constexpr int XpDailyCap = 200;

// Creates the record on first use and zeroes the day's XP when the date has changed; totals and
// ride days stay. Reading a record without coming through here could show yesterday's XP as
// today's.
RidePlay& PlayOf(Server& server, const std::string& userId)
{
    RidePlay& play = server.State<RidesState>().Plays[userId];
    const std::string today = server.Now().AddHours(DayOffsetHours).ToString("yyyy-MM-dd");
    if (play.LastDay != today)
    {
        play.LastDay = today;
        play.XpToday = 0;
    }
    return play;
}

/// Days in a row with a ride, up to today.
int StreakOf(const RidePlay& play, DateTime today)
{
    int streak = 0;
    // The count doubles as the number of days to go back. With rides on the 1st, 3rd and 4th, on
    // the 4th the 4th and 3rd match, then the 1st is compared with the 2nd and the loop stops at
    // 2. It needs days in ascending order without repeats; with no ride today the result is 0.
    for (auto day = play.RideDays.rbegin(); day != play.RideDays.rend(); ++day, ++streak)
        if (*day != today.AddDays(-streak).ToString("yyyy-MM-dd"))
            break;
    return streak;
}

// Progress shown stops at the goal while `earned` tests the real figure: 63 coins towards 50 shows
// 50, earned.
Json Badge(std::string_view code, std::string_view en, std::string_view id, int goal, int progress)
{
    return Json{{"code", code},
                {"nameEn", en},
                {"nameId", id},
                {"goal", goal},
                {"progress", std::min(progress, goal)},
                {"earned", progress >= goal}};
}
} // namespace

// Adds to running totals and does not check whether the trip was counted before, so it must run
// once per trip; Finish calls it.
void CountTrip(Server& server, const Ride& ride)
{
    const int coins = static_cast<int>(std::ranges::count(ride.Coins, true, &Ride::Coin::Collected));
    // Rider and driver are each credited with all the trip's coins and the same XP; they are not
    // shared out.
    for (const std::string& user : {ride.RiderId, ride.DriverId})
    {
        RidePlay& play = PlayOf(server, user);
        (user == ride.RiderId ? play.RidesAsRider : play.RidesAsDriver) += 1;
        play.CoinsTotal += coins;
        // Four coins make 20 + 4 * 5 = 40 XP. A player at 185 ends at 200, and the other 25 are
        // lost.
        play.XpToday = std::min(XpDailyCap, play.XpToday + TripXp + coins * CoinXp);
        // PlayOf has just set LastDay to today. Adding it once a day, at the end, keeps the list
        // in the order StreakOf relies on.
        if (play.RideDays.empty() || play.RideDays.back() != play.LastDay)
            play.RideDays.push_back(play.LastDay);
        if (user == ride.DriverId && ride.ArrivedAt && ride.AcceptedAt &&
            ride.ArrivedAt->SecondsSince(*ride.AcceptedAt) <= ride.DurationS + NoShowSeconds)
            play.OnTimePickups += 1;
    }
}

Response Play(Server& server, const Request& request)
{
    const User& caller = request.Caller();
    RidePlay& play = PlayOf(server, caller.Id);
    // The date is shifted by the same seven hours as the stored days; otherwise the streak would
    // read as broken for part of each day.
    Json answer{
        {"streakDays", StreakOf(play, server.Now().AddHours(DayOffsetHours))},
        {"ridesAsRider", play.RidesAsRider},
        {"ridesAsDriver", play.RidesAsDriver},
        {"onTimePickups", play.OnTimePickups},
        {"coinsTotal", play.CoinsTotal},
        {"xpToday", play.XpToday},
        {"xpDailyCap", XpDailyCap},
        {"coinXp", CoinXp},
        {"badges", Json::Array({Badge("first_ride", "First Ride", "Perjalanan Pertama", 1,
                                      play.RidesAsRider + play.RidesAsDriver),
                                Badge("coin_collector", "Coin Collector", "Pengumpul Koin", 50, play.CoinsTotal)})}};
    if (const std::string id = request.Query("orderId"); !id.empty())
    {
        const Ride* ride = server.State<RidesState>().Find(id);
        // An unknown order and somebody else's get the same answer.
        if (!ride || (ride->RiderId != caller.Id && ride->DriverId != caller.Id))
            throw Problem(404, "RIDE_NOT_FOUND", "Order tidak ditemukan.");
        const int coins = static_cast<int>(std::ranges::count(ride->Coins, true, &Ride::Coin::Collected));
        // XP here is what the trip is worth before the daily cap, so it can exceed what was added
        // to xpToday.
        answer.Set("lastTrip", Json{{"orderId", ride->Id},
                                    {"role", ride->RiderId == caller.Id ? "rider" : "driver"},
                                    {"coins", coins},
                                    {"xp", TripXp + coins * CoinXp},
                                    {"zuvi", std::to_string(coins) + ".00"},
                                    {"onTime", true}});
    }
    return answer;
}
} // namespace Sandbox::RideService
