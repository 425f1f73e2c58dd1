/*
 * Shows the quest card by itself on a HUD and checks how it lists, claims, folds and refreshes.
 * The sandbox server holds the quests and records each request, so a test can prepare a state
 * before the card is built and afterwards read what the client sent. The signed-in user is kept as
 * the server's own record, against which the client's profile is compared. Fold state is checked
 * both on the card and in the preferences, as the two may differ.
 */
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/Ui.h"
#include "Sandbox/Services/Quests.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/QuestClaimManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Hud/QuestTodoList.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/QuestCard.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
// The pattern stands for any quest id, and serves both to find claims and to make them fail.
constexpr auto Claim = "/quests/{id}/claim";

/// The quest card on a HUD of its own, as the map HUD builds it.
class QuestCard : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        User = &EnterMap();
    }

    static QuestTodoList& BuildCard(bool withCare) { return ShowQuestCard(withCare); }

    // A reference into the server's data: changes made before the card is built are part of the
    // first list it receives.
    Sandbox::QuestBook::Day& Quests() { return Sandbox::QuestsOf(Server(), User->Id); }

    // Null until SetUp has entered the map.
    Sandbox::User* User = nullptr;
};

} // namespace

TEST_F(QuestCard, ClaimsACompletedServerQuestAndShowsTheNewBalance)
{
    QuestTodoList& card = BuildCard(false);
    EXPECT_FALSE(card.Expanded()) << "a first start shows it folded";
    Tap("OPEN");
    ExpectText("Ready");
    ExpectText("1,200/5,000");
    ExpectText("Daily  |  +50 XP  +2.5 PTS");
    TakePicture("quest-card");

    // Clears the start-up traffic, so that the list below holds only what followed from the claim.
    Server().ForgetRequests();
    Tap("Check in at a ZuviPoint");
    ExpectText("Check in at a ZuviPoint totem.");
    Tap("Claim reward");
    ASSERT_TRUE(RunUntil([] { return Shows("Quest reward claimed"); }));
    ExpectText("Claimed");
    TakePicture("quest-card-claimed");

    std::vector<std::string> sent;
    for (const Sandbox::Request& request : Server().Requests())
        sent.push_back(request.Method + " " + request.Path);
    // A superset check, as order and additional requests do not matter here.
    EXPECT_THAT(sent, testing::IsSupersetOf(
                          {"GET /api/v1/quests/today", "POST /api/v1/quests/checkin-1/claim", "GET /api/v1/me"}));
    const auto claims = Server().Requests("POST", Claim);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].Body["questDate"].Text(), Sandbox::QuestDay(Server()));
    EXPECT_EQ(claims[0].Header("Idempotency-Key").size(), 32u);
    EXPECT_EQ(AppManager::Instance()->Player->CurrentXP, User->Xp) << "the profile re-read brought the reward";
    EXPECT_EQ(AppManager::Instance()->Player->ZuviTokenBalance, User->Balance);
}

TEST_F(QuestCard, RetriesAnUnconfirmedClaimWithTheSameKey)
{
    BuildCard(false);
    Tap("OPEN");
    Tap("Check in at a ZuviPoint");
    // The client loses the answer to this claim and cannot know whether it took effect.
    Server().Drop("POST", Claim);
    Tap("Claim reward");
    ASSERT_TRUE(RunUntil([] { return Shows("Claim unconfirmed. Retry to verify"); }));
    Tap("Claim reward");
    ASSERT_TRUE(RunUntil([] { return Shows("Quest reward claimed"); }));
    const auto claims = Server().Requests("POST", Claim);
    ASSERT_EQ(claims.size(), 2u);
    // The key must survive the failure: the same one lets the server recognise the retry as the
    // same claim, where a new one could pay twice.
    EXPECT_EQ(claims[0].Header("Idempotency-Key"), claims[1].Header("Idempotency-Key"));
}

TEST_F(QuestCard, FoldsOnAPressOutsideAndRemembersOnlyAToggle)
{
    QuestTodoList& card = BuildCard(false);
    // Merely showing the card folded must not store a choice.
    EXPECT_FALSE(Prefs::HasKey(QuestTodoList::ExpandedPrefKey));
    Tap("OPEN");
    EXPECT_EQ(Prefs::GetInt(QuestTodoList::ExpandedPrefKey), 1);
    RunFor(1);
    EXPECT_FLOAT_EQ(card.Height(), card.OpenHeight());
    TapAt({300, 1100}); // open map, clear of the HUD and the avatar
    EXPECT_FALSE(card.Expanded());
    // Folding by a press elsewhere is stored like a tap on the header.
    EXPECT_EQ(Prefs::GetInt(QuestTodoList::ExpandedPrefKey), 0);
    Tap("OPEN");
    card.CollapseImmediate();
    EXPECT_FLOAT_EQ(card.Height(), QuestTodoList::HeaderHeight);
    // The immediate collapse changes the height at once but leaves the stored choice at open.
    EXPECT_EQ(Prefs::GetInt(QuestTodoList::ExpandedPrefKey), 1);
}

TEST_F(QuestCard, ShowsServerStatesAndHowHighTheOpenCardIs)
{
    // Set before the card is built: the first quest is claimed, the last claimable, so the card
    // has to reverse their order.
    Quests().Quests[0].Status = "CLAIMED";
    Quests().Quests[2].Status = "COMPLETED";
    QuestTodoList& card = BuildCard(false);
    Tap("OPEN");
    ExpectText("Claimed");
    const auto& rows = card.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Id, "daily:merchant-scan") << "claimable first, claimed last";
    EXPECT_EQ(rows[2].Id, "daily:checkin-1");
    EXPECT_TRUE(rows[2].Title->Style().strikeThrough);
    EXPECT_EQ(rows[1].Progress->Text(), "1,200/5,000");
    Tap("Scan a partner shop's QR");
    ExpectText("Visit the partner shop and scan their QR code.  Bonus: A free iced tea.");
    RunFor(1);
    EXPECT_FLOAT_EQ(card.OpenHeight(), 360 + 78 + 14);

    // A list that is no longer usable keeps the last one, marked, and offers no claim.
    Server().Answer("GET", "/quests/today", Sandbox::Response(Json{{"success", true}, {"date", "20260310"}}));
    QuestClaimManager::Ensure().Act("walk-5000", "x"); // not a quest day: nothing happens
    // Long enough for the card to ask again and receive the answer set above.
    RunFor(31);
    EXPECT_FALSE(rows.empty());
    EXPECT_THAT(card.Rows()[0].Extra->Text(), testing::EndsWith("  Server progress unavailable."));
    EXPECT_FALSE(card.Rows()[0].Data.Claimable);
}

TEST_F(QuestCard, ListsTheCareQuestsWhileTheCareEconomyRuns)
{
    QuestTodoList& card = BuildCard(true);
    Tap("OPEN");
    // The header counts all five care quests, although the card lists three rows.
    ExpectText("QUESTS  0/5");
    ASSERT_EQ(card.Rows().size(), 3u);
    EXPECT_TRUE(card.Rows()[0].Id.starts_with("pibbo:"));
    EXPECT_NE(card.Rows()[0].Progress->Text(), "Ready");
}

TEST_F(QuestCard, ShowsAnEmptyCardWithoutAnyList)
{
    // Always makes the failure permanent; otherwise a later request could succeed and fill the
    // card.
    Server().Fail("GET", "/quests/today", 404, "NOT_FOUND", Sandbox::Always);
    QuestTodoList& card = BuildCard(false);
    Tap("OPEN");
    ExpectText("No quests loaded yet.");
    RunFor(1);
    EXPECT_FLOAT_EQ(card.OpenHeight(), 156);
    // Compared with the count so far and not with a fixed number, so only further requests during
    // the next minute would fail the check.
    const std::size_t asked = Server().Requests("GET", "/quests/today").size();
    RunFor(60);
    EXPECT_EQ(Server().Requests("GET", "/quests/today").size(), asked) << "a 404 waits 300 s";
}
} // namespace Testing
