#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
/// One of the day's server quests.
struct ServerQuest
{
    std::string TemplateId;
    std::string Code;
    std::string Title;
    std::string Category;
    /// How completion is proven, such as "POI_TOTEM".
    std::string VerificationType;
    int TargetValue = 0;
    int Progress = 0;
    /// "COMPLETED" (reward not yet claimed), "CLAIMED", or anything else for a quest still open.
    std::string Status;
    int RewardExp = 0;
    /// A decimal number in text.
    std::string RewardZuvi;
    std::string RewardExtraText;
    bool AutoTracked = false;
    JSON_FIELDS(TemplateId, Code, Title, Category, VerificationType, TargetValue, Progress, Status, RewardExp,
                RewardZuvi, RewardExtraText, AutoTracked)
};

struct QuestsTodayResponse
{
    bool Success = false;
    /// The server's quest day, "yyyy-MM-dd".
    std::string Date;
    /// Missing differs from empty: only a list with it is a list at all.
    std::optional<std::vector<ServerQuest>> Quests;
    JSON_FIELDS(Success, Date, Quests)
};

struct QuestClaimRequest
{
    std::string QuestDate;
    JSON_FIELDS(QuestDate)
};

struct QuestClaimResult
{
    bool Success = false;
    bool Claimed = false;
    std::string RewardZuvi;
    int Xp = 0;
    std::string NewBalance;
    JSON_FIELDS(Success, Claimed, RewardZuvi, Xp, NewBalance)
};
} // namespace ZuviQuest::Network
