/*
 * Follows a quest claim to its settled reward, then covers the referral calls and an older client
 * with its own caches. Claims().Act checks today's quests, posts the claim and reads the profile
 * again, keeping its progress in an attempt found by quest id and day. The tests set up a failure,
 * act, wait until the attempt is no longer busy and read its message. Acting again resumes from
 * what the attempt kept, such as its key or a pending profile.
 */
#include "Sandbox/Services/Quests.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/QuestClaimManager.h"
#include "Scripts/Network/QuestsClient.h"
#include "Scripts/Network/ReferralClient.h"
#include "Scripts/Network/ZuviQuestApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
constexpr auto ClaimPath = "/quests/{id}/claim";
constexpr auto Checkin = "checkin-1";

class QuestClaims : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        User = &SignInAsGuest();
        // Taken from the server, because the server decides whether a claim's day is still the
        // current one.
        Day = Sandbox::QuestDay(Server());
        Server().ForgetRequests();
    }

    static QuestClaimManager& Claims() { return QuestClaimManager::Ensure(); }

    /// Acts and waits until the attempt is no longer busy; gives its message.
    std::string ActAndWait(const std::string& id = Checkin)
    {
        Claims().Act(id, Day);
        // Act returns before the work is done. The manager goes on updating this same attempt, so
        // Busy can be watched on it.
        const auto attempt = Claims().State(id, Day);
        EXPECT_TRUE(RunUntil([&] { return !attempt->Busy; }));
        return attempt->Message.value_or("");
    }

    template <class T>
    T Await(Routine<T> routine)
    {
        // Owned by the callback too, so its target lasts as long as the callback may run.
        const auto result = std::make_shared<std::optional<T>>();
        AppManager::Instance()->Start(std::move(routine), [result](T value) { *result = std::move(value); });
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
        return std::move(**result);
    }

    Sandbox::User* User = nullptr;
    std::string Day;
};
} // namespace

TEST(QuestDay, IsExactlyACalendarDate)
{
    EXPECT_TRUE(QuestsClient::IsQuestDay("2026-03-10"));
    EXPECT_TRUE(QuestsClient::IsQuestDay("2024-02-29"));
    // Having the right shape is not enough: 30 February is refused because the date does not
    // exist, while 29 February passes above in a leap year.
    for (const char* refused : {"", "2026-3-10", "2026-03-1", "20260310", "2026-02-30", "2026/03/10", " 2026-03-10"})
        EXPECT_FALSE(QuestsClient::IsQuestDay(refused)) << refused;
}

TEST_F(QuestClaims, TreatsAnAlreadyClaimedAnswerAsAClaim)
{
    Server().Fail("POST", ClaimPath, 409, "ALREADY_CLAIMED");
    EXPECT_EQ(ActAndWait(), "Quest reward claimed");
    const auto attempt = Claims().State(Checkin, Day);
    EXPECT_TRUE(attempt->Claimed);
    EXPECT_FALSE(attempt->ProfilePending);
    Claims().Act(Checkin, Day);
    EXPECT_FALSE(attempt->Busy) << "a settled attempt does nothing";
}

TEST_F(QuestClaims, VerifiesBeforeItClaims)
{
    // The check of today's quests finds the reward already claimed and settles the attempt without
    // a post.
    Sandbox::QuestsOf(Server(), User->Id).Quests[0].Status = "CLAIMED";
    EXPECT_EQ(ActAndWait(), "Quest reward claimed");
    EXPECT_TRUE(Server().Requests("POST", ClaimPath).empty());

    // An unfinished quest and an unknown one get the same message. A failed read gets another that
    // asks for a retry, as it proves nothing about the quest.
    EXPECT_EQ(ActAndWait("walk-5000"), "Quest completion is not verified by the server");
    EXPECT_EQ(ActAndWait("no-such-quest"), "Quest completion is not verified by the server");
    Server().Fail("GET", "/quests/today", 503, "UNAVAILABLE");
    EXPECT_EQ(ActAndWait("walk-5000"), "Quest status unavailable. Retry to verify");

    EXPECT_EQ(Claims().State("", Day), nullptr);
    EXPECT_EQ(Claims().State(Checkin, "2026-3-10"), nullptr);
}

TEST_F(QuestClaims, KeepsTheKeyUntilTheServerReportsAnotherDay)
{
    // The answer is lost, so the app cannot know whether the claim went through and has to keep
    // its key for the retry.
    Server().Inject("POST", ClaimPath, {.LoseAnswer = true});
    EXPECT_EQ(ActAndWait(), "Claim unconfirmed. Retry to verify server status");
    const auto attempt = Claims().State(Checkin, Day);
    const std::string key = attempt->Key.value();
    EXPECT_EQ(key.size(), 32u);

    Server().Fail("POST", ClaimPath, 409, "STALE_QUEST_DAY");
    // Left as claimed, the quest would settle in the check before the claim, and the second post
    // with its stale-day answer would not take place.
    Sandbox::QuestsOf(Server(), User->Id).Quests[0].Status = "COMPLETED";
    EXPECT_EQ(ActAndWait(), "Quest day changed. Reload quests");
    EXPECT_FALSE(attempt->Key);
    const auto claims = Server().Requests("POST", ClaimPath);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].Header("Idempotency-Key"), key);
}

TEST_F(QuestClaims, APauseReleasesTheClaimAndKeepsItsKey)
{
    // The server has not acted on the claim when the app goes to the background.
    Server().Inject("POST", ClaimPath, {.Answer = Sandbox::Problem(503, "UNAVAILABLE"), .Hold = true});
    Claims().Act(Checkin, Day);
    // Lets the check finish and the claim go out, so that the pause meets a request in flight.
    Step(3);
    const auto attempt = Claims().State(Checkin, Day);
    ASSERT_TRUE(attempt->Busy);
    const int revision = Claims().Revision();
    Minimise(1);
    EXPECT_FALSE(attempt->Busy);
    EXPECT_GT(Claims().Revision(), revision);
    Server().Release();
    // The retry repeats the key, so a server that had acted on the first post could recognise the
    // second as the same claim.
    EXPECT_EQ(ActAndWait(), "Quest reward claimed");
    const auto claims = Server().Requests("POST", ClaimPath);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].Header("Idempotency-Key"), claims[1].Header("Idempotency-Key"));
}

TEST_F(QuestClaims, WaitsForTheProfileAndDropsEverythingWithTheSession)
{
    // The claim succeeds and the profile read after it fails. The attempt remembers this, so the
    // next Act repeats the read and not the claim.
    Server().Fail("GET", "/me", 503, "UNAVAILABLE");
    EXPECT_EQ(ActAndWait(), "Reward confirmed. Refresh balance");
    const auto attempt = Claims().State(Checkin, Day);
    EXPECT_TRUE(attempt->ProfilePending);
    Server().ForgetRequests();
    EXPECT_EQ(ActAndWait(), "Quest reward claimed");
    EXPECT_TRUE(Server().Requests("POST", ClaimPath).empty()) << "only the profile is read again";
    EXPECT_TRUE(Server().Requests("GET", "/quests/today").empty());

    const int revision = Claims().Revision();
    // Logging out discards the attempts and raises the revision. The next lookup gives a new
    // attempt, not the one held from before.
    AppManager::Instance()->Logout();
    Step();
    EXPECT_GT(Claims().Revision(), revision);
    Claims().Act(Checkin, Day);
    EXPECT_EQ(Claims().State(Checkin, Day)->Message, "Sign in before claiming");
    EXPECT_NE(Claims().State(Checkin, Day), attempt);
}

TEST_F(QuestClaims, EscapesTheTemplateIdIntoOnePathSegment)
{
    // The error code shows that the escaped id reached the claim route as an unknown quest and did
    // not lead to some other path.
    const auto result = Await(QuestsClient::Claim("a/b c", Day, "k"));
    EXPECT_EQ(result.ErrorCode, "QUEST_NOT_FOUND");
    EXPECT_EQ(Server().Requests("POST", ClaimPath).at(0).Path, "/api/v1/quests/a%2Fb%20c/claim");
}

TEST_F(QuestClaims, ReadsReferralsSharesAndLockedRewards)
{
    const auto mine = Await(ReferralClient::GetMyReferral());
    ASSERT_TRUE(mine.IsSuccess && mine.Data);
    EXPECT_THAT(mine.Data->ReferralCode, testing::StartsWith("PIBBO-"));
    EXPECT_EQ(mine.Data->QualifiedCount, 1);

    const auto shared = Await(ReferralClient::ShareZuviQuest());
    EXPECT_EQ(shared.Data.value().RewardExp, 20);
    EXPECT_EQ(Await(ReferralClient::ShareZuviQuest()).Data.value().RewardExp, 0);

    // An empty code is not stopped in the app: it is sent, and the error code comes back as the
    // result.
    EXPECT_EQ(Await(ReferralClient::ClaimReferral("")).ErrorCode, "REFERRAL_CODE_NOT_FOUND");
    EXPECT_EQ(Server().Requests("POST", "/referrals/claim").at(0).Body, Json({{"code", ""}}));

    // The locked 0.1 and 0.2 give 0.3. The released entry is left out, and the amount that is no
    // number adds nothing to the sum.
    Server().Answer("GET", "/me/rewards/locked",
                    Sandbox::Response(Json::ParseOrNull(R"({"success":true,"blockedBy":["ACCOUNT_TOO_NEW"],"rewards":[
                        {"id":"a","amount":"0.1","status":"locked","requiredCheckins":3},
                        {"id":"b","amount":"0.2","status":"released"},
                        {"id":"c","amount":"0.2","status":"locked"},
                        {"id":"d","amount":"lots","status":"locked"}]})")));
    const auto locked = Await(ReferralClient::GetLockedRewards());
    ASSERT_TRUE(locked.Data);
    EXPECT_EQ(locked.Data->LockedTotal(), Decimal::FromUnits(3, 1)) << "exactly, not 0.30000000000000004";
    EXPECT_EQ(locked.Data->FirstLocked()->RequiredCheckins, 3);
    EXPECT_EQ(LockedRewardsResponse{}.LockedTotal(), Decimal());
}

TEST_F(Journey, TheOlderClientKeepsItsListsThroughFailures)
{
    // Adding the client to a node is enough to start its loading. Quests and NPCs come through
    // separate requests, so both are waited for.
    ZuviQuestApiClient& client = Node::Create("WorldData").Add<ZuviQuestApiClient>();
    ASSERT_TRUE(RunUntil([&] { return client.LastQuestFetchSucceeded() && !client.CachedNpcs.empty(); }));
    EXPECT_EQ(client.CachedDailyQuests.size(), 3u);
    EXPECT_EQ(client.CachedBillboards.size(), 1u);
    EXPECT_EQ(Logged.Count("[ZuviQuestAPI] Roaming NPCs Loaded: 1 promotional AR promoters."), 1);
    for (const Sandbox::Request& request : Server().Requests("GET", "/daily-quests"))
        EXPECT_EQ(request.Header("Authorization"), "");

    // With success false the empty list does not replace the cache. The routine answers with the
    // three quests it had, and the flag tells the caller that the fetch failed.
    Server().Answer("GET", "/daily-quests", Sandbox::Response(Json{{"success", false}, {"missions", Json::Array()}}));
    std::optional<std::vector<DailyQuestDto>> answered;
    client.Start(client.FetchDailyQuestsRoutine(), [&](std::vector<DailyQuestDto> quests) { answered = quests; });
    ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }));
    EXPECT_EQ(answered->size(), 3u) << "the old cache answers";
    EXPECT_FALSE(client.LastQuestFetchSucceeded());

    Server().Answer("GET", "/npcs", Sandbox::Response(Json{{"success", false}, {"npcs", Json::Array()}}));
    bool done = false;
    client.Start(client.FetchNpcsRoutine(), [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(client.CachedNpcs.empty()) << "an array replaces the cache whatever success says";

    // The reward may come as a number, as a text or not at all; a missing one reads as 0.
    const auto point = [](std::string_view reward) {
        return FromJson<ZuviPointDto>(reward.empty() ? "{}" : "{\"reward_zuvi\":" + std::string(reward) + "}")
            ->RewardZuviString();
    };
    EXPECT_EQ(point("12.5"), "12.5");
    EXPECT_EQ(point("\"7\""), "7");
    EXPECT_EQ(point(""), "0");
}
} // namespace Testing
