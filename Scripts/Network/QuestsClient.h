#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/QuestDtos.h"

namespace ZuviQuest::Network
{
/// The game server's daily quests: today's list, and the claim of one completed quest's reward.
namespace QuestsClient
{
/// GET /quests/today.
Routine<ApiResult<QuestsTodayResponse>> Today();
/// POST /quests/{templateId}/claim with the quest day of the list in which the quest was seen complete.
Routine<ApiResult<QuestClaimResult>> Claim(std::string templateId, std::string questDate, std::string key);

/// Whether the text is exactly a calendar date written "yyyy-MM-dd".
bool IsQuestDay(std::string_view text);
/// A list that can be shown: a success with data, `Success`, a `Quests` array and a valid quest day.
bool IsUsable(const ApiResult<QuestsTodayResponse>& result);
} // namespace QuestsClient
} // namespace ZuviQuest::Network
