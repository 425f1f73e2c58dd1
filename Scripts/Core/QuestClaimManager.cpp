/*
 * Takes a quest reward claim through its server steps: read today's list, post the claim, re-read
 * the profile. Act starts one coroutine per attempt, and the shared Attempt carries its flags, key
 * and message from one try to the next, so a retry resumes where the last one got to. Every server
 * reply is checked against the session, account and player that the claim began with before it may
 * change the attempt. Whenever the session generation changes, all routines are stopped and all
 * attempts dropped.
 */
#include "Scripts/Core/QuestClaimManager.h"

#include "Engine/Core/Crypto.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/QuestsClient.h"
#include "Scripts/Network/ServerProfileSync.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr auto Checking = "Checking server quest status...";
constexpr auto Unavailable = "Quest status unavailable. Retry to verify";
constexpr auto DayChanged = "Quest day changed. Reload quests";
constexpr auto Claiming = "Claiming quest reward...";
constexpr auto NotVerified = "Quest completion is not verified by the server";
constexpr auto Unconfirmed = "Claim unconfirmed. Retry to verify server status";
constexpr auto Claimed = "Quest reward claimed";
constexpr auto BalancePending = "Reward confirmed. Refresh balance";
constexpr auto SignInFirst = "Sign in before claiming";

// Without a client this gives -1, which is also the manager's initial generation, so nothing is
// reset until a client reports another value.
std::int64_t CurrentGeneration()
{
    const ApiClient* api = ApiClient::Instance();
    return api ? api->SessionGeneration() : -1;
}

// Both flags go up together: from here on a profile re-read is owed, and it stays owed if the
// routine is interrupted before the re-read succeeds.
void MarkClaimed(QuestClaimManager::Attempt& attempt)
{
    attempt.Claimed = true;
    attempt.ProfilePending = true;
}
} // namespace

QuestClaimManager& QuestClaimManager::Ensure()
{
    QuestClaimManager* existing = Existing();
    return existing ? *existing : Node::Create("[QuestClaims]").Add<QuestClaimManager>();
}

bool QuestClaimManager::IsCurrent(const std::string& account, const std::shared_ptr<PlayerData>& player,
                                  std::int64_t generation)
{
    const ApiClient* api = ApiClient::Instance();
    const AppManager* app = AppManager::Instance();
    // The player is compared by pointer, so a replaced record counts as a different player even if
    // its contents are equal.
    return api && api->IsAuthenticated() && api->SessionGeneration() == generation && app &&
           app->AccountKey == account && app->Player == player;
}

void QuestClaimManager::OnUpdate()
{
    CheckSession();
}

void QuestClaimManager::OnPause(bool paused)
{
    if (!paused)
        return;
    StopAllRoutines();
    // A stopped routine does not reach the end of Claim, where Busy is cleared, so it is cleared
    // here; otherwise Act would refuse the quest from then on. Key and ProfilePending stay, which
    // lets the next Act pick up the same claim.
    for (const auto& [key, attempt] : _attempts)
        attempt->Busy = false;
    ++_revision;
}

void QuestClaimManager::CheckSession()
{
    const std::int64_t generation = CurrentGeneration();
    if (generation == _generation)
        return;
    StopAllRoutines();
    _attempts.clear();
    ++_revision;
    _generation = generation;
}

std::shared_ptr<QuestClaimManager::Attempt> QuestClaimManager::State(const std::string& templateId,
                                                                     const std::string& questDate)
{
    // Checking here as well as in OnUpdate keeps a call that comes before the next update from
    // getting an attempt of the previous session. It also makes _generation current for Act.
    CheckSession();
    if (templateId.empty() || !QuestsClient::IsQuestDay(questDate))
        return nullptr;
    std::shared_ptr<Attempt>& attempt = _attempts[questDate + ":" + templateId];
    if (!attempt)
        attempt = std::make_shared<Attempt>();
    return attempt;
}

void QuestClaimManager::Act(const std::string& templateId, const std::string& questDate)
{
    const std::shared_ptr<Attempt> attempt = State(templateId, questDate);
    // A claimed attempt is let through while its profile re-read is still owed.
    if (!attempt || attempt->Busy || (attempt->Claimed && !attempt->ProfilePending))
        return;
    const AppManager* app = AppManager::Instance();
    const ApiClient* api = ApiClient::Instance();
    if (!app || !app->Player || app->AccountKey.empty() || !api || !api->IsAuthenticated())
    {
        attempt->Message = SignInFirst;
        return;
    }
    // Set before the routine starts, so that a second Act on the same attempt returns early
    // instead of starting a second claim.
    attempt->Busy = true;
    Start(Claim(templateId, questDate, attempt, app->AccountKey, app->Player, _generation));
}

Routine<> QuestClaimManager::Claim(std::string templateId, std::string questDate, std::shared_ptr<Attempt> attempt,
                                   std::string account, std::shared_ptr<PlayerData> player, std::int64_t generation)
{
    try
    {
        // With a re-read still owed, the short circuit skips the list and the claim and goes
        // straight to the profile. A false result from VerifyAndClaim ends the routine with the
        // message it left.
        const bool reread = attempt->ProfilePending ||
                            co_await VerifyAndClaim(templateId, questDate, attempt, account, player, generation);
        if (reread)
            co_await RefreshProfile(attempt, account, player, generation);
    }
    catch (const std::exception& error)
    {
        Log::Warning("[QuestClaims] The claim of {} stopped: {}", templateId, error.what());
    }
    // Reached after a normal end and after a caught exception alike, so a failed step leaves the
    // quest ready for another try.
    attempt->Busy = false;
    ++_revision;
}

Routine<bool> QuestClaimManager::VerifyAndClaim(std::string templateId, std::string questDate,
                                                std::shared_ptr<Attempt> attempt, std::string account,
                                                std::shared_ptr<PlayerData> player, std::int64_t generation)
{
    attempt->Message = Checking;
    const ApiResult<QuestsTodayResponse> list = co_await QuestsClient::Today();
    // The session may have changed during the wait; the reply then belongs to someone else's state
    // and is dropped without touching the attempt.
    if (!IsCurrent(account, player, generation))
        co_return false;
    if (!list.IsSuccess || !list.Data || !list.Data->Success || !list.Data->Quests)
    {
        attempt->Message = Unavailable;
        co_return false;
    }
    if (list.Data->Date != questDate)
    {
        // The key belongs to a claim for the old day, so it is not carried further.
        attempt->Key.reset();
        attempt->Message = DayChanged;
        co_return false;
    }
    const auto& quests = *list.Data->Quests;
    const auto quest = std::ranges::find(quests, templateId, &ServerQuest::TemplateId);
    // This also settles an earlier claim that went through although its reply was lost: the list
    // now says so, and no second claim is posted.
    if (quest != quests.end() && quest->Status == "CLAIMED")
    {
        MarkClaimed(*attempt);
        co_return true;
    }
    if (quest == quests.end() || quest->Status != "COMPLETED")
    {
        attempt->Message = NotVerified;
        co_return false;
    }
    // An existing key is reused. If the first post ends unconfirmed, the next Act reads the list
    // again and, when the quest still shows as completed, posts with the same key, so both posts
    // name one and the same claim.
    if (!attempt->Key)
        attempt->Key = NewCompactUuid();
    attempt->Message = Claiming;
    const ApiResult<QuestClaimResult> claim = co_await QuestsClient::Claim(templateId, questDate, *attempt->Key);
    if (!IsCurrent(account, player, generation))
        co_return false;
    // A reply that the reward was already claimed counts as success, because the outcome the
    // player wants is in place.
    if ((claim.IsSuccess && claim.Data && claim.Data->Success && claim.Data->Claimed) ||
        claim.ErrorCode == "ALREADY_CLAIMED")
    {
        MarkClaimed(*attempt);
        co_return true;
    }
    if (claim.ErrorCode == "STALE_QUEST_DAY")
    {
        attempt->Key.reset();
        attempt->Message = DayChanged;
    }
    else
        attempt->Message = Unconfirmed;
    co_return false;
}

Routine<> QuestClaimManager::RefreshProfile(std::shared_ptr<Attempt> attempt, std::string account,
                                            std::shared_ptr<PlayerData> player, std::int64_t generation)
{
    const bool synced = co_await ServerProfileSync::Refresh(account, player);
    if (!IsCurrent(account, player, generation))
        co_return;
    // After a failed re-read the flag stays up, so the next Act repeats only this step.
    attempt->ProfilePending = !synced;
    attempt->Message = synced ? Claimed : BalancePending;
}
} // namespace ZuviQuest::Core
