/*
 * Exercises the economy of PibboCareSystem: petting, quests, shopping, levels, decay, wardrobe,
 * migration and walking. Most tests write a JSON record to the preferences with Load, act through
 * the singleton, and compare Progress or the stored JSON. The clock is moved with Skip, since
 * cooldowns, daily limits and decay depend on time. A new account starts with 150 points at level
 * 1, the base of many expected numbers.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
class CareEconomy : public Journey
{
protected:
    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
    static Json Stored(const char* key = "PibboCare_Default") { return Json::ParseOrNull(Prefs::GetString(key)); }
    /// PTS, level and experience.
    static std::array<int, 3> Progress() { return {Care().Points(), Care().Level(), Care().Xp()}; }

    // Writes the record first and then has the running system read it again, which replaces its
    // state in memory. Fields left out take their defaults.
    static void Load(const std::string& record)
    {
        Prefs::SetString("PibboCare_Default", record);
        Care().LoadForCurrentAccount();
    }
};
} // namespace

using testing::ElementsAre;

TEST_F(CareEconomy, ThreePetsADayAreRewardedAndSurviveARestart)
{
    EXPECT_EQ(Care().PetPibbo(), "Petted Pibbo! +10 PTS • +15 XP (1/3)");
    // One second is within the cooldown: the pet raises happiness but earns nothing and does not
    // count for the quest.
    Skip(1);
    EXPECT_EQ(Care().PetPibbo(), "Pibbo is happy! Happy 90%");
    EXPECT_EQ(Care().ClaimQuest("pet_3").Feedback, "Not completed yet (1/3).");
    std::string last;
    // The first two rounds earn the second and third reward. The last finds the daily limit of
    // three reached, so its text names no points.
    for (int i = 0; i < 3; ++i)
    {
        Skip(1.25);
        last = Care().PetPibbo();
    }
    EXPECT_EQ(last, "Pibbo loves it! Happy 100%");
    EXPECT_EQ(Care().CountClaimableQuests(), 1);
    EXPECT_EQ(Care().ClaimQuest("pet_3").Feedback, "Claimed! +50 PTS • +40 XP");

    Prefs::Current().DiscardUnsaved();
    Restart();
    // Points: 150 + 3 * 10 + 50 = 230. Experience: 3 * 15 + 40 = 85. The unsaved preferences were
    // discarded first, so each step must have saved itself.
    EXPECT_THAT(Progress(), ElementsAre(230, 1, 85));
    EXPECT_EQ(Care().ClaimQuest("pet_3").Feedback, "Quest reward already claimed.");
    EXPECT_EQ(Care().CountCompletedQuests(), 1);
}

TEST_F(CareEconomy, DaysTurnAtMidnightUtc)
{
    // The limit of three is already used up for the day on which the test clock starts.
    Load(R"({"LastPetRewardDate":"2026-03-10","DailyPetRewardCount":3})");
    EXPECT_TRUE(Care().ClaimDailyPhotoBonus());
    Skip(20 * 3600);
    EXPECT_FALSE(Care().ClaimDailyPhotoBonus());
    Care().PetPibbo();
    // 150 + 20 for the photo. The pet adds nothing, because 20 hours later it is still the same
    // day.
    EXPECT_EQ(Care().Points(), 170);
    Skip(3600);
    EXPECT_TRUE(Care().ClaimDailyPhotoBonus());
    Care().PetPibbo();
    // One more hour passes midnight UTC, which opens both again: 170 + 20 + 10 = 200.
    EXPECT_EQ(Care().Points(), 200);
}

TEST_F(CareEconomy, ShoppingAndFeedingLeadToTheFirstEvolution)
{
    EXPECT_EQ(Care().BuyItem("quantum_candy").Feedback, "Bought Quantum Candy! Check PIBBO BAG > Items.");
    // The candy took 110 of the 150 points, and the 40 left do not cover 45.
    EXPECT_EQ(Care().BuyItem("matcha_boba").Feedback, "Not enough PTS! Need 45 PTS (Balance: 40 PTS).");
    EXPECT_FALSE(Care().BuyItem("moon"));
    EXPECT_EQ(Care().UseItemFromBag("quantum_candy").Feedback, "Used Quantum Candy! +120 XP • Full 90% • Happy 100%");
    // These were not bought; a new account owns two berries and one ball.
    for (const char* item : {"berry_pibbo", "berry_pibbo", "rainbow_ball"})
        EXPECT_TRUE(Care().UseItemFromBag(item));
    EXPECT_FALSE(Care().UseItemFromBag("rainbow_ball"));
    EXPECT_TRUE(Care().GetOwnedItems().empty());
    // A used-up item stays in the record with quantity 0, while GetOwnedItems leaves it out.
    EXPECT_EQ(Stored()["Bag"][1], (Json{{"ItemId", "rainbow_ball"}, {"Quantity", 0}}));

    EXPECT_EQ(Care().ClaimQuest("feed_1").Feedback, "EVOLUSI TAHAP 2/4! Pibbo Lv.3 -> Explorer Pibbo (+150 PTS)!");
    EXPECT_THAT(Progress(), ElementsAre(320, 3, 25));
    const PlayerData& player = *AppManager::Instance()->Player;
    // The player shows the same level and experience. Level 3 needs 180, which fits 60 + 40 *
    // level, as do the steps of the next test.
    EXPECT_THAT((std::array{player.Level, player.CurrentXP, player.MaxXP}), ElementsAre(3, 25, 180));
}

TEST_F(CareEconomy, AJumpOverAStagePaysOnlyTheHigherBonus)
{
    Load(R"({"Level":5,"Points":0})");
    std::vector<int> stages;
    Care().OnEvolved.Subscribe(this, [&](int stage, const std::string&) { stages.push_back(stage); });
    // The sum is the exact need of levels 5 to 9, so the pet lands on level 10 with 0 left over.
    // The -5 points count as nothing.
    Care().AwardDirectReward(-5, 260 + 300 + 340 + 380 + 420);
    // Five level-ups pay 35 each and the evolution 600, together 775. One event is raised, for the
    // stage reached.
    EXPECT_THAT(Progress(), ElementsAre(5 * 35 + 600, 10, 0));
    EXPECT_THAT(stages, ElementsAre(3));
}

TEST_F(CareEconomy, ValuesFromOutsideSaturate)
{
    // A null bag is accepted, and out-of-range numbers are pulled to the nearest limit: level 0 to
    // 1, fullness 130 to 100, happiness -5 to 0.
    Load(R"({"Level":0,"Fullness":130,"Happiness":-5,"Bag":null,"ComboStreak":2147483647})");
    EXPECT_THAT((std::array{Care().Level(), Care().Fullness(), Care().Happiness()}), ElementsAre(1, 100, 0));
    Care().SetAuthoritativeServerPoints(INT32_MAX - 1);
    // Adding 10 would pass the largest int; the balance stops there instead of wrapping round to a
    // negative number.
    Care().AwardDirectReward(10, INT32_MAX);
    EXPECT_EQ(Care().Points(), INT32_MAX);
    Care().SetAuthoritativeServerPoints(-40);
    EXPECT_EQ(Care().Points(), 0);
    Care().RecordMiniGameResult(true);
    // The huge stored streak is held at 99 even after another win.
    EXPECT_EQ(Care().ComboStreak(), 99);
    Care().RecordMiniGameResult(false);
    EXPECT_FALSE(Care().IsFeverActive());
}

TEST_F(CareEconomy, AnUnreadableRecordStaysUntilTheNextSave)
{
    Load("{broken");
    EXPECT_EQ(Care().Points(), 150);
    // Differs from a new account, which starts with items. The broken text stays in the
    // preferences, as loading does not write.
    EXPECT_TRUE(Care().GetOwnedItems().empty());
    EXPECT_EQ(Prefs::GetString("PibboCare_Default"), "{broken");
    EXPECT_EQ(Logged.Count("[PibboCareSystem] The care record PibboCare_Default cannot be read ("), 1);
}

TEST_F(CareEconomy, NeedsDecayOneStepAtATimeDownToTheirFloors)
{
    Load(R"({"Fullness":17,"Happiness":21})");
    // One second short of a decay step.
    Skip(119);
    EXPECT_EQ(Care().Fullness(), 17);
    Minimise(3600);
    RunFor(1);
    // An hour in the background costs a single step, not thirty.
    EXPECT_EQ(Stored()["Fullness"], 16);
    Skip(120);
    Skip(120);
    // Three steps in all: fullness goes 17, 16, 15 and stops at 15; happiness goes from 21 to 20
    // and stops there.
    EXPECT_THAT((std::array{Care().Fullness(), Care().Happiness()}), ElementsAre(15, 20));
}

TEST_F(CareEconomy, LegendaryWardrobeMustBeWonFirst)
{
    EXPECT_EQ(Care().EquipWardrobe("star_ribbon"), "Equipped: Sunny Star Ribbon!");
    EXPECT_THAT(Care().EquipWardrobe("royal_crown"), testing::StartsWith("Unlock this"));
    // The refused crown leaves the ribbon on.
    EXPECT_EQ(Care().EquippedWardrobeId(), "star_ribbon");
    // The piece is looked up before the grant, which then unlocks and equips it. The next lookup
    // moves on to a piece that is still locked.
    Care().GrantGachaReward(0, 0, "", 0, Care().GetNextLockedLegendaryWardrobe());
    EXPECT_EQ(Stored()["EquippedWardrobeId"], "royal_crown");
    Care().UnlockAndEquipWardrobe("angel_wings");
    EXPECT_EQ(Care().GetNextLockedLegendaryWardrobe(), "quantum_cape");
}

TEST_F(CareEconomy, MigrationCarriesOnlyCosmetics)
{
    Prefs::SetString("PibboCare_old",
                     R"({"Points":9,"EquippedWardrobeId":"angel_wings","UnlockedWardrobes":["angel_wings",""]})");
    // The address is lowered for the record, so this account and the target "kv1used" below are
    // the same one.
    AppManager::Instance()->CurrentWalletAddress = "KV1Used";
    Care().LoadForCurrentAccount();
    Care().EquipWardrobe("star_ribbon");

    EXPECT_TRUE(PibboCareSystem::MigrateLegacyCosmeticsOnly(" OLD ", "kv1used"));
    // Visible without a reload, as the target is the account in use. Its own choice of ribbon is
    // kept.
    EXPECT_TRUE(Care().IsWardrobeUnlocked("angel_wings"));
    EXPECT_EQ(Care().EquippedWardrobeId(), "star_ribbon");
    // False, because the second run has nothing new to bring over.
    EXPECT_FALSE(PibboCareSystem::MigrateLegacyCosmeticsOnly("old", "kv1used"));

    EXPECT_TRUE(PibboCareSystem::MigrateLegacyCosmeticsOnly("old", "new"));
    const Json fresh = Stored("PibboCare_new");
    // A target without a record starts with the usual 150 points, not the 9 of the source, and
    // with an empty bag. The worn piece is taken over, as there is no choice to protect.
    EXPECT_EQ(Json::Array({fresh["Points"], fresh["EquippedWardrobeId"], fresh["Bag"].Size()}),
              Json::Array({150, "angel_wings", 0}));

    Prefs::SetString("PibboCare_bad", "{broken");
    // A target that cannot be read is refused, since writing would destroy its text.
    EXPECT_FALSE(PibboCareSystem::MigrateLegacyCosmeticsOnly("old", "bad"));
    EXPECT_EQ(Prefs::GetString("PibboCare_bad"), "{broken");
}

TEST_F(CareEconomy, WalkingCountsButAJumpDoesNot)
{
    AppManager::Instance()->PerformKorvaneGuestLogin();
    AppManager::Instance()->SetState(AppState::MainMap);
    GPSLocationService::Instance()->GetNode().Parent()->SetActive(true);
    RunFor(5);
    WalkTo(FromStart(0, 60));
    // A jump of 340 m adds no distance, so the 100 m quest is still open with 60 m walked.
    StandAt(FromStart(0, 400));
    EXPECT_FALSE(Care().ClaimQuest("walk_100"));
    WalkTo(FromStart(0, 470));
    // 60 m and 70 m on foot make 0.13 km, within the tolerance; with the jump it would be 0.47.
    EXPECT_NEAR(AppManager::Instance()->Player->TotalDistanceKm, 0.12f, 0.015f);
    EXPECT_TRUE(Care().ClaimQuest("walk_100"));
}
} // namespace Testing
