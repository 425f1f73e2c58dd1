// The older public lists of the game server: daily quests, billboards and roaming characters, without credentials.
#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
// Shared by the two terms of the countdown in DailyQuests: the wrap of the clock and the length it
// is taken from.
constexpr int DaySeconds = 86400;
// Added to Unix time so that the quest day turns at midnight of UTC+7 rather than of UTC.
constexpr int ServerOffsetSeconds = 7 * 3600;

Response DailyQuests(Server& server, const Request&)
{
    // The remainder is the time since local midnight. Unix time 0 is 07:00 there, so 25200 seconds
    // have passed and 61200 are left, shown as "17h 0m". At midnight exactly the result is a full
    // 86400, not 0.
    const int left = DaySeconds - int((server.Now().UnixSeconds() + ServerOffsetSeconds) % DaySeconds);
    // The entries differ in shape on purpose of no shared default: only the check-in carries
    // `reward_extra_text` and `daily_completion_count`, and the chat quest has no
    // `target_parameter`. `reward_zuvi` is text, while `reward_exp` is a number.
    const Json missions = Json::Array({
        {{"id", "dq-checkin"},
         {"code", "CHECKIN_1"},
         {"title", "Check in at a ZuviPoint"},
         {"category", "explore"},
         {"verification_type", "POI_TOTEM"},
         {"target_parameter", "checkins"},
         {"target_value", 1},
         {"reward_exp", 50},
         {"reward_zuvi", "2.5"},
         {"reward_extra_text", ""},
         {"is_active_today", true},
         {"daily_completion_count", 0}},
        {{"id", "dq-walk"},
         {"code", "WALK_5000"},
         {"title", "Walk 5,000 steps"},
         {"category", "move"},
         {"verification_type", "PEDOMETER_GPS"},
         {"target_parameter", "steps"},
         {"target_value", 5000},
         {"reward_exp", 80},
         {"reward_zuvi", "5"},
         {"is_active_today", true}},
        {{"id", "dq-chat"},
         {"code", "CHAT_1"},
         {"title", "Say hi in Geo-Chat"},
         {"category", "social"},
         {"verification_type", "SOCIAL_CHAT"},
         {"target_value", 1},
         {"reward_exp", 20},
         {"reward_zuvi", "0"},
         {"is_active_today", false}},
    });
    // Hours and minutes are rounded down, so 3659 seconds read "1h 0m", while `reset_in_seconds`
    // keeps the exact value. The mission count follows the list by itself.
    return Json{{"success", true},
                {"reset_in_seconds", left},
                {"reset_countdown_text", std::to_string(left / 3600) + "h " + std::to_string(left % 3600 / 60) + "m"},
                {"missions_count", int(missions.Size())},
                {"missions", missions}};
}

Response Billboards(Server&, const Request&)
{
    // An empty `land_owner_wallet` is still sent as a key, so a reader finds text there rather
    // than a missing field.
    const Json billboards = Json::Array({{{"id", "bb-harbour"},
                                          {"spot_code", "HB-01"},
                                          {"name", "Harbour Bay Screen"},
                                          {"latitude", 1.1265},
                                          {"longitude", 104.0468},
                                          {"media_format", "landscape"},
                                          {"current_sponsor_name", "Kopi Senja"},
                                          {"land_owner_wallet", ""},
                                          {"is_broadcasting", true}}});
    // Unlike the mission count, this one is written by hand and must change together with the list
    // above.
    return Json{{"success", true}, {"count", 1}, {"billboards", billboards}};
}

Response Npcs(Server&, const Request&)
{
    const Json npcs = Json::Array({{{"id", "npc-rina"},
                                    {"npc_code", "PROMO_RINA"},
                                    {"npc_name", "Rina"},
                                    {"latitude", 1.1259},
                                    {"longitude", 104.0461},
                                    {"patrol_radius_meter", 40},
                                    {"dialogue_greeting", "Hai, explorer!"},
                                    {"dialogue_promo", "Show this for a free topping."},
                                    {"voucher_code", "RINA10"}}});
    // The count is a literal here too: a second character needs a 2.
    return Json{{"success", true}, {"count", 1}, {"npcs", npcs}};
}
} // namespace

void InstallWorldData(Server& server)
{
    // These routes go through Web with the API root written out, whereas the routes that WorldLoot
    // registers through Api are given without it.
    server.Web("GET", std::string(Server::ApiRoot) + "/daily-quests", DailyQuests);
    server.Web("GET", std::string(Server::ApiRoot) + "/billboards", Billboards);
    server.Web("GET", std::string(Server::ApiRoot) + "/npcs", Npcs);
}
} // namespace Sandbox
