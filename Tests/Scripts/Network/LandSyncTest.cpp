/*
 * Exercises the exchange between the local care record and a wallet's profile in the land sandbox.
 * SetUp leaves a linked wallet at the login screen, and SignIn loads its record and lets the first
 * sync pass. A test then changes Land(), acts through Care() or SyncByHand(), and compares
 * balances, experience and requests. The balance can be replaced in two ways: by a sync, or by the
 * reply to an economy action.
 */
#include "Engine/Storage/Preferences.h"
#include "Sandbox/Services/Land.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Network/PibboLandOnlineSync.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
constexpr auto ProfilePath = "/land-api/profile/{wallet}";
constexpr auto PushPath = "/land-api/profile/{wallet}/sync";
constexpr auto ActionPath = "/land-api/economy/action";

/// The wallet link has been restored, and the app waits at the login screen.
class LandSync : public Journey
{
protected:
    void SetUp() override
    {
        // The restart brings the app up with the wallet already stored. Requests are forgotten
        // after it, so that linking and starting do not count in the tests.
        Launch();
        Wallet = LinkWallet();
        Restart();
        Server().ForgetRequests();
        Land().Pts = 900;
    }

    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
    static PibboLandOnlineSync& Client() { return *PibboLandOnlineSync::Instance(); }
    Sandbox::LandProfile& Land() { return Server().State<Sandbox::LandState>().Of(Wallet); }

    static void LoadRecordOf(const std::string& wallet)
    {
        AppManager::Instance()->CurrentWalletAddress = wallet;
        Care().LoadForCurrentAccount();
    }

    void SignIn()
    {
        LoadRecordOf(Wallet);
        RunFor(3);
        Server().ForgetRequests();
    }

    std::string SyncByHand()
    {
        // Cleared so that an old text cannot pass for a new one: a sync that has not answered
        // after the steps gives an empty string.
        Answer.clear();
        Client().TriggerSync(true, [this](bool, const std::string& text) { Answer = text; });
        Step(6);
        return Answer;
    }

    std::string Wallet;
    std::string Answer;
};
} // namespace

TEST_F(LandSync, WaitsForTheWalletsOwnRecord)
{
    Land().Inventory = {"Golden Crown"};
    const std::string guestRecord = Prefs::GetString("PibboCare_Default");
    RunFor(3);
    Client().PostEconomyAction("apk_pet_care", "pet", 10, 15);
    EXPECT_EQ(SyncByHand(), "Loading your Pibbo's care record... Pibbo Land syncs as soon as it is ready.");
    EXPECT_TRUE(Server().Requests("*", "/land-api/*").empty());

    // Makes the wallet's record current, and a sync follows unasked. The crown brings 25
    // experience, which reaches the land too, and the matching wardrobe item is put on.
    AppManager::Instance()->ResumeCachedWalletSession(Wallet);
    ASSERT_TRUE(RunUntil([] { return Client().HasSyncedOnce(); }));
    EXPECT_EQ(Client().LastSyncSummary(), "Pibbo Land Synced! +0 PTS & 1 New Drops!");
    EXPECT_EQ(Care().Points(), 900);
    EXPECT_EQ(Care().EquippedWardrobeId(), "royal_crown");
    EXPECT_EQ(Land().Xp, 25);
    EXPECT_EQ(Prefs::GetString("PibboCare_Default"), guestRecord);

    Care().PetPibbo();
    Step(3);
    EXPECT_EQ(Land().Pts, 910);
}

TEST_F(LandSync, AnswersForARecordThatWasLeftAreDropped)
{
    SignIn();
    // Two requests are held: the sync's read of the profile and the post for the pet.
    Server().Hold("*", "/land-api/*", 2);
    Client().TriggerSync();
    Care().PetPibbo();
    EXPECT_EQ(SyncByHand(), "Sync already in progress...");
    LoadRecordOf("kv1other");
    Server().Release();
    Step(6);
    // 150 is the other record's own balance. Answers meant for the record that was left must not
    // change it, nor lead on to a push.
    EXPECT_EQ(Care().Points(), 150);
    EXPECT_TRUE(Server().Requests("POST", PushPath).empty());
}

TEST_F(LandSync, PtsEarnedInTheLandBringExperience)
{
    SignIn();
    const struct
    {
        int Gain;
        int Xp;
        const char* Summary;
    } cases[] = {{20, 10, "Pibbo Land Synced! +20 PTS & 0 New Drops!"},
                 {600, 200, "Pibbo Land Synced! +600 PTS & 0 New Drops!"},
                 {80'000, 800, "Pibbo Land Synced! +50,000 PTS & 0 New Drops!"},
                 {-100, 0, "Synced Online • 0/6 Quests • 0 Drops"}};
    // Gains build on each other: the land stands at 920, 1,520, 81,520 and 81,420. The 80,000 is
    // announced as 50,000, yet the whole balance is taken over. A loss lowers the balance without
    // costing experience.
    for (const auto& [gain, xp, summary] : cases)
    {
        // At level 50 even 800 experience does not complete a level, so Xp() shows the entire
        // award; at level 1 a hundred would be used up.
        Prefs::SetString("PibboCare_" + Wallet, R"({"Level":50})");
        LoadRecordOf(Wallet);
        Land().Pts += gain;
        EXPECT_EQ(SyncByHand(), summary);
        EXPECT_EQ(Care().Xp(), xp);
        EXPECT_EQ(Care().Points(), Land().Pts);
    }
}

TEST_F(LandSync, EachDropIsRewardedOnce)
{
    SignIn();
    // Six entries give four rewards, as the blank one and the second APK Master are skipped. The
    // later summary counts the raw list and says 6.
    Land().Inventory = {"halo of the CROWN", "Strawberry|Jam", " ", "APK Master", "APK Master", "Pebble"};
    EXPECT_EQ(SyncByHand(), "Pibbo Land Synced! +0 PTS & 4 New Drops!");
    EXPECT_EQ(SyncByHand(), "Synced Online • 0/6 Quests • 6 Drops");
    EXPECT_EQ(Care().GetQuantity("berry_pibbo"), 3);
    EXPECT_EQ(Care().GetNextLockedLegendaryWardrobe(), "quantum_cape");
    // The awards add up to 105; the new level takes 100 and leaves 5. It also brings the 35 points
    // in the final balance.
    EXPECT_EQ(Care().Xp(), 25 + 15 + 50 + 15 - 100);
    // The drops themselves are the land's; only the level they brought is news to it.
    const auto actions = Server().Requests("POST", ActionPath);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0].Body["action"].Text(), "apk_level_up");
    EXPECT_EQ(Care().Points(), 935);
}

TEST_F(LandSync, PtsEarnedByGrowingUpSurviveTheNextSync)
{
    SignIn();
    SyncByHand();
    ASSERT_EQ(Care().Points(), 900);
    // Two levels and the first evolution, once from a direct reward and once from a pet.
    Care().AwardDirectReward(0, 100 + 140 + 165);
    // The first two levels take 100 and 140, and the 165 left over are not yet enough for level 4.
    // The balance becomes 900 + 70 + 150 = 1,120.
    EXPECT_EQ(Care().Points(), 900 + 2 * 35 + 150);
    Care().PetPibbo();
    EXPECT_EQ(Care().Level(), 4);
    Step(3);
    EXPECT_EQ(Land().Pts, 1120 + 10 + 35);
    EXPECT_EQ(SyncByHand(), "Synced Online • 0/6 Quests • 0 Drops");
    EXPECT_EQ(Care().Points(), 1165);

    std::vector<std::tuple<std::string, std::string, int>> sent;
    for (const auto& action : Server().Requests("POST", ActionPath))
        sent.emplace_back(action.Body["action"].Text(), action.Body["targetId"].Text(), action.Body["hintPts"].Int());
    // Levels gained at one stroke share one action, which names the highest. The level that the
    // pet brings is posted ahead of the pet itself.
    EXPECT_THAT(sent, testing::ElementsAre(
                          std::tuple("apk_level_up", "level_3", 70), std::tuple("apk_evolution", "stage_1", 150),
                          std::tuple("apk_level_up", "level_4", 35), std::tuple("apk_pet_care", "pet", 10)));
}

TEST_F(LandSync, APostInFlightKeepsTheSyncOffTheBalance)
{
    SignIn();
    Land().Pts = 1000;
    Server().Hold("POST", ActionPath);
    // The berry costs 30. While its post is held, the sync must not take the land's 1,000 for a
    // gain; the reply then states 1,000 - 30 = 970.
    Care().BuyItem("berry_pibbo");
    SyncByHand();
    EXPECT_EQ(Care().Points(), 870);
    EXPECT_EQ(Care().Xp(), 0);
    Server().Release();
    Step(3);
    EXPECT_EQ(Care().Points(), 970);
    EXPECT_THAT(Server().Requests("POST", ActionPath).at(0).Body["correlationId"].Text(),
                testing::MatchesRegex("apk_apk_shop_buy_[0-9a-f]{32}"));
}

TEST_F(LandSync, OnlyAStatedBalanceIsTakenOver)
{
    SignIn();
    // No balance, a null one, a refusal with a 0, and no JSON at all. Three answers cover the
    // action and the sync's read and push.
    for (const char* reply :
         {R"({"ok":true})", R"({"ok":true,"profile":{"pts":null}})", R"({"ok":false,"pts":0})", "<p>"})
    {
        Server().Answer("*", "/land-api/*", Sandbox::Response::Bytes("application/json", reply), 3);
        Client().PostEconomyAction("photo_snap", "", 1, 1);
        Step(3);
        SyncByHand();
        EXPECT_EQ(Care().Points(), 900) << reply;
    }
    Land().Pts = 5;
    Care().BuyItem("berry_pibbo");
    Step(3);
    EXPECT_EQ(Care().Points(), 5);
    Land().Pts = 0;
    SyncByHand();
    EXPECT_EQ(Care().Points(), 0);
}

TEST_F(LandSync, FailsWhenNothingWasExchanged)
{
    LoadRecordOf(Wallet);
    Server().Fail("GET", ProfilePath, 503, "DOWN");
    EXPECT_EQ(SyncByHand(), "Pibbo Land server unreachable right now.");
    EXPECT_TRUE(Server().Requests("POST", PushPath).empty());

    // The push stays dropped to the end, while the read is garbled once. In the last sync the read
    // alone works, and that is enough to count as synced.
    Server().Drop("POST", PushPath, Sandbox::Always);
    Server().Inject("GET", ProfilePath, {.Garble = true});
    EXPECT_EQ(SyncByHand(), "Pibbo Land server unreachable right now.");
    EXPECT_FALSE(Client().HasSyncedOnce());
    EXPECT_EQ(SyncByHand(), "Synced Online • 0/6 Quests • 0 Drops");
}

TEST_F(LandSync, RegainedFocusSyncsAtMostEveryFifteenSeconds)
{
    SignIn();
    SyncByHand();
    // Ten seconds after the sync by hand, focus brings no new read; six more pass the limit and
    // bring the second.
    for (const auto& [seconds, reads] : {std::pair(10, 1), std::pair(6, 2)})
    {
        Skip(seconds);
        World::Current().SetFocus(false);
        World::Current().SetFocus(true);
        Step(6);
        EXPECT_THAT(Server().Requests("GET", ProfilePath), testing::SizeIs(reads));
    }
}
} // namespace Testing
