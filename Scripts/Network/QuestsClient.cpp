/*
 * Sends the two daily quest requests and decides whether a returned list can be used. The day that
 * is checked here is the one a claim later sends back.
 */
#include "Scripts/Network/QuestsClient.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network::QuestsClient
{
Routine<ApiResult<QuestsTodayResponse>> Today()
{
    return ApiClient::Request<QuestsTodayResponse>({}, "GET", "/quests/today");
}

Routine<ApiResult<QuestClaimResult>> Claim(std::string templateId, std::string questDate, std::string key)
{
    // The id is escaped because it forms a path segment of its own; the quest day travels in the
    // body.
    std::string path = "/quests/" + Url::Escape(templateId) + "/claim";
    return ApiClient::Request<QuestClaimResult>({}, "POST", std::move(path), QuestClaimRequest{std::move(questDate)},
                                                std::move(key));
}

bool IsQuestDay(std::string_view text)
{
    const auto isDigitAt = [&](std::size_t at) { return Text::IsAsciiDigit(text[at]); };
    // The length is tested first, which keeps this line's and the loop's indexes within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigitAt(at))
            return false;
    // A date that does not exist, such as February 30, does not read back the same.
    const std::optional<DateTime> day = DateTime::Parse(text);
    return day && day->ToString("yyyy-MM-dd") == text;
}

bool IsUsable(const ApiResult<QuestsTodayResponse>& result)
{
    // The tests run from left to right, so Data is read only once it is known to be there.
    return result.IsSuccess && result.Data && result.Data->Success && result.Data->Quests &&
           IsQuestDay(result.Data->Date);
}
} // namespace ZuviQuest::Network::QuestsClient
