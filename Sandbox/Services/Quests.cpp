// Daily quests and their claims, sharing the game, invite codes and rewards held back until enough check-ins.
#include "Sandbox/Services/Quests.h"

#include "Engine/Core/Text.h"

namespace Sandbox
{
namespace
{
// Shifts the clock before a date is formatted. With a UTC clock the quest day turns over at 17:00:
// 16:59 on the 4th is still the 4th, a minute later it is the 5th.
constexpr int ServerOffsetHours = 7;
constexpr int ShareRewardExp = 20;
constexpr int LockedRewardDays = 30;

// A new list for one user and one day. The check-in quest starts out "COMPLETED" at 1 of 1, so it
// can be claimed at once; the walk stands at 1,200 of 5,000 steps.
std::vector<DailyQuest> FreshQuests()
{
    // Values are matched to DailyQuest's fields by position, so a field added or moved there must
    // be added or moved in each row here.
    return {
        {"checkin-1", "CHECKIN_1", "Check in at a ZuviPoint", "explore", "POI_TOTEM", 1, 1, "COMPLETED", 50,
         Decimal::FromUnits(25, 1), "", true},
        {"walk-5000", "WALK_5000", "Walk 5,000 steps", "move", "PEDOMETER_GPS", 5000, 1200, "IN_PROGRESS", 80,
         Decimal(5), "", true},
        {"merchant-scan", "MERCHANT_SCAN", "Scan a partner shop's QR", "shop", "MERCHANT_QR", 1, 0, "IN_PROGRESS", 60,
         Decimal(3), "A free iced tea", false},
    };
}

// Reading can write too: QuestsOf replaces a stale day before it is shown.
Response Today(Server& server, const Request& request)
{
    const QuestBook::Day& day = QuestsOf(server, request.Caller().Id);
    return Json{{"success", true}, {"date", day.Date}, {"quests", ToDocument(day.Quests)}};
}

// All checks come before the first change, so a refused claim leaves quest, XP and balance as they
// were.
Response Claim(Server& server, const Request& request)
{
    User& user = request.Caller();
    QuestBook::Day& day = QuestsOf(server, user.Id);
    // The client names the day it saw. Template ids repeat daily, so a claim sent just before
    // midnight and handled just after would otherwise hit the new day's quest.
    if (request.RequireText("questDate") != day.Date)
        return Problem(409, "STALE_QUEST_DAY", "The quest day has moved on.");
    const auto quest = std::ranges::find(day.Quests, request.Segment("id"), &DailyQuest::TemplateId);
    if (quest == day.Quests.end())
        return Problem(404, "QUEST_NOT_FOUND");
    // Tested ahead of the next check, which a claimed quest would also fail, so that a repeat gets
    // its own error code.
    if (quest->Status == "CLAIMED")
        return Problem(409, "ALREADY_CLAIMED");
    if (quest->Status != "COMPLETED")
        return Problem(409, "QUEST_NOT_COMPLETED");
    quest->Status = "CLAIMED";
    user.Xp += quest->RewardExp;
    user.Balance += quest->RewardZuvi;
    return Json{{"success", true},
                {"claimed", true},
                {"rewardZuvi", quest->RewardZuvi.ToString()},
                {"xp", quest->RewardExp},
                {"newBalance", user.Balance.ToString()}};
}

Response Share(Server& server, const Request& request)
{
    User& user = request.Caller();
    // Exchange sets the flag and hands back its old value: false on the day's first share, true
    // after that. The flag falls back to false when QuestsOf starts a new day.
    const bool isFirst = !std::exchange(QuestsOf(server, user.Id).Shared, true);
    const int granted = isFirst ? ShareRewardExp : 0;
    user.Xp += granted;
    return Json{{"success", true},
                {"rewardExp", granted},
                {"currentExp", user.Xp},
                {"message", isFirst ? "Thanks for sharing!" : "Already rewarded today."}};
}

// Derived from the id each time and not stored: "3f2a-9bc1" loses its dash, is cut to "3f2a9b" and
// gives "PIBBO-3F2A9B".
std::string InviteCodeOf(const User& user)
{
    return "PIBBO-" + Text::ToUpper(Text::Left(Text::Replace(user.Id, "-", ""), 6));
}

Response MyReferral(Server&, const Request& request)
{
    return Json{{"success", true},    {"referralCode", InviteCodeOf(request.Caller())},
                {"totalReferred", 2}, {"qualifiedCount", 1},
                {"rewardedCount", 1}, {"rewardPerQualifiedZuvi", "5"}};
}

Response ClaimReferral(Server& server, const Request& request)
{
    const User& user = request.Caller();
    if (!request.Body.Has("code") || !request.Body["code"].IsText())
        return Problem(400, "VALIDATION_FAILED", "code is required.");
    const std::string code = request.Body["code"].Text();
    // Must precede the search, since the caller is among the users and would match there.
    if (code == InviteCodeOf(user))
        return Problem(409, "SELF_REFERRAL");
    // With no stored codes to look up, each user's code is worked out again and compared exactly,
    // upper case included.
    for (const auto& [id, other] : server.Users().Users)
        if (InviteCodeOf(other) == code)
            return Json{{"success", true}, {"message", "Invite accepted."}};
    return Problem(404, "REFERRAL_CODE_NOT_FOUND");
}

Response LockedRewards(Server&, const Request& request)
{
    const User& user = request.Caller();
    // Id and dates follow from the user alone, so repeated calls describe the same reward,
    // expiring 30 days after the account was created.
    const Json reward = {{"id", "locked-" + user.Id},
                         {"amount", "12.50"},
                         {"source", "referral"},
                         {"status", "locked"},
                         {"requiredCheckins", 3},
                         {"completedCheckins", 1},
                         {"expiresAt", user.CreatedAt.AddDays(LockedRewardDays).ToIso()},
                         {"createdAt", user.CreatedAt.ToIso()}};
    return Json{{"success", true}, {"rewards", Json::Array({reward})}, {"blockedBy", Json::Array({"CHECKIN_DAYS"})}};
}
} // namespace

std::string QuestDay(const Server& server)
{
    return server.Now().AddHours(ServerOffsetHours).ToString("yyyy-MM-dd");
}

QuestBook::Day& QuestsOf(Server& server, const std::string& userId)
{
    // A user not seen before gets an empty Day here. Its blank date differs from today's, so first
    // use and a new day take the same path below.
    QuestBook::Day& day = server.State<QuestBook>().ByUser[userId];
    // The whole Day is replaced: unclaimed quests of the old day are gone, and Shared, not named
    // here, returns to false.
    if (day.Date != QuestDay(server))
        day = {QuestDay(server), FreshQuests()};
    return day;
}

void InstallQuests(Server& server)
{
    server.Api("GET", "/quests/today", Today);
    server.Api("POST", "/quests/{id}/claim", Claim).Idempotent();
    server.Api("POST", "/quests/share", Share);
    server.Api("GET", "/referrals/me", MyReferral);
    server.Api("POST", "/referrals/claim", ClaimReferral);
    server.Api("GET", "/me/rewards/locked", LockedRewards);
}
} // namespace Sandbox
