#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
/// One of a user's quests of the day.
struct DailyQuest
{
    std::string TemplateId;
    std::string Code;
    std::string Title;
    std::string Category;
    std::string VerificationType;
    int TargetValue = 1;
    int Progress = 0;
    /// "IN_PROGRESS", "COMPLETED" or "CLAIMED".
    std::string Status = "IN_PROGRESS";
    int RewardExp = 0;
    Decimal RewardZuvi;
    std::string RewardExtraText;
    bool AutoTracked = true;
    JSON_FIELDS(TemplateId, Code, Title, Category, VerificationType, TargetValue, Progress, Status, RewardExp,
                RewardZuvi, RewardExtraText, AutoTracked)
};

/// `server.State<QuestBook>()`: each user's quests, made afresh for each day of the game server (UTC+7).
struct QuestBook
{
    struct Day
    {
        std::string Date;
        std::vector<DailyQuest> Quests;
        bool Shared = false;
        JSON_FIELDS(Date, Quests, Shared)
    };

    std::map<std::string, Day> ByUser;
    JSON_FIELDS(ByUser)
};

/// The user's quests of today, as the server holds them.
QuestBook::Day& QuestsOf(Server& server, const std::string& userId);
/// "yyyy-MM-dd" of the server's day.
std::string QuestDay(const Server& server);
} // namespace Sandbox
