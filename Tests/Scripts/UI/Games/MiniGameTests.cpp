/*
 * Plays the mystery drop's mini games and the gacha machine that follows a win, first through the
 * app and then as plain rules. A test opens a game with a callback that counts how often the drop
 * has ended; a win passes that callback on to the gacha, a loss or an early close calls it
 * directly. PibboCareSystem keeps points, level, streak and pulls across both modals, and the
 * modal coordinator lets one of them open at a time. The rule tests fix the limits on which wins,
 * rewards, tiers and prizes turn.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Map/PibboMysteryDropSpawner.h"
#include "Scripts/UI/Games/PibboGachaModal.h"
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/ScreenReader.h"
#include "Tests/Support/WorldTest.h"

#include <charconv>

namespace Testing
{
namespace
{
using Game = PibboMiniGameModal;
using Kind = Game::GameKind;
using Gacha = PibboGachaModal;

// Base of the tests that run the app. Finished must end at 1 for a drop that is over: 0 would
// leave the map waiting, 2 would end the drop twice.
class MiniGames : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
        // Subscribed after the launch and the way to the map, so the sounds of those are not in
        // the list.
        Audio::Get().Output()->OnOneShot.Subscribe(this, [this](const std::string& clip) { Sounds.push_back(clip); });
    }

    void Play(Kind kind, std::string name = "Rainbow Capsule")
    {
        Game::Show(kind, name, [this] { ++Finished; });
        Step();
    }

    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
    static Game& Running() { return *Game::Active(); }

    /// The sum that the quick-math question asks, read off the screen.
    static int Answer()
    {
        const std::string text = FindNode("Question")->Get<UiLabel>()->Text();
        // The sum stands on the line after the break. If there were no break, npos + 1 would wrap
        // to 0 and the whole text would be read.
        const std::string sum = text.substr(text.find('\n') + 1);
        int a = 0;
        int b = 0;
        const char* end = std::from_chars(sum.data(), sum.data() + sum.size(), a).ptr;
        // Two characters are expected on either side of the sign, so it stands 2 past the first
        // number and the second number starts 5 past it. In "12  +  7" that gives 12, + and 7, and
        // the answer 19. Change the offsets together with the layout of the question.
        const char sign = end[2];
        std::from_chars(end + 5, sum.data() + sum.size(), b);
        // Any sign other than + and - is taken as a multiplication.
        return sign == '+' ? a + b : sign == '-' ? a - b : a * b;
    }

    // Finds the button by its label, so the right answer must be among the options shown.
    void AnswerRight() { Tap(std::to_string(Answer())); }

    int Count(std::string_view clip) const { return int(std::ranges::count(Sounds, clip)); }

    int Finished = 0;
    std::vector<std::string> Sounds;
};

TEST_F(MiniGames, FourRightSumsWinAndHandTheDropOverToTheGacha)
{
    Play(Kind::QuickMath);
    ExpectText("PIBBO QUICK MATH!");
    ExpectText("Round 1/4");
    const int pts = Care().Points();
    const int level = Care().Level();
    const int xp = Care().Xp();
    TakePicture("minigame_quick_math");
    for (int round = 0; round < 4; ++round)
        AnswerRight();
    ExpectText("AWESOME! Score 100 — Opening GACHA MACHINE!");
    // A score of 100 is worth 20 points and 25 xp. Each level gained on the way adds 35 points,
    // and the xp is compared only if no level was gained.
    EXPECT_EQ(Care().Points(), pts + 20 + 35 * (Care().Level() - level));
    if (Care().Level() == level)
        EXPECT_EQ(Care().Xp(), xp + 25);
    EXPECT_EQ(Care().ComboStreak(), 1);
    EXPECT_EQ(Count("SFX_Correct"), 4);

    // Answers after the result change nothing.
    Running().FinishMiniGame(false);
    EXPECT_EQ(Running().Score(), 100);
    EXPECT_EQ(Care().ComboStreak(), 1);

    // The result stays for a moment before the gacha replaces the game.
    RunFor(0.7);
    EXPECT_FALSE(Game::IsOpen());
    ASSERT_TRUE(Gacha::IsOpen());
    ExpectText("Rainbow Capsule Cleared! Score: 100 • Boosted Rare/Epic Odds!");
    ExpectText("COMBO STREAK x1");
    // The drop is not over yet: its callback has gone to the gacha, which calls it after the
    // reward is collected.
    EXPECT_EQ(Finished, 0);
    TakePicture("gacha_ready");

    const int pulls = Care().TotalGachaPulls();
    Tap("SPIN GACHA MACHINE!");
    ExpectText("Crank... Turning the Gacha lever!");
    EXPECT_FALSE(CanTap("SPINNING CAPSULE..."));
    // The pull is counted when the lever stops, between 1.3 and 1.6 s after the tap, and not at
    // the tap itself.
    RunFor(1.3);
    EXPECT_EQ(Care().TotalGachaPulls(), pulls);
    RunFor(0.3);
    EXPECT_EQ(Care().TotalGachaPulls(), pulls + 1);
    EXPECT_EQ(Count("SFX_GachaCrank"), 1);
    ExpectText("COLLECT REWARD & CONTINUE");
    RunFor(0.5);
    TakePicture("gacha_result");
    Tap("COLLECT REWARD & CONTINUE");
    RunFor(0.3);
    EXPECT_FALSE(Gacha::IsOpen());
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST_F(MiniGames, TheBackKeyDuringTheHandOffEndsTheDropOnceWithoutTheGacha)
{
    Play(Kind::QuickMath);
    for (int round = 0; round < 4; ++round)
        AnswerRight();
    // 0.3 s is after the win but before the gacha opens, the gap in which no modal has yet taken
    // over the callback. The full second that follows would reveal a gacha that still opens late.
    RunFor(0.3);
    PressBack();
    RunFor(1);
    EXPECT_FALSE(Game::IsOpen());
    EXPECT_FALSE(Gacha::IsOpen());
    EXPECT_EQ(Finished, 1);
}

TEST_F(MiniGames, AnIdleMemoryGameIsLostAndTheNextDropStillOpens)
{
    PibboMysteryDropSpawner& drops = *PibboMysteryDropSpawner::Instance();
    // A streak of 1 is set up first, so that its fall to 0 after the loss can be seen.
    Care().RecordMiniGameResult(true);
    Play(Kind::MemoryMatch);
    ExpectText("Match all 6 Pibbo face pairs!");
    TakePicture("minigame_memory");
    RunFor(28.2);
    ExpectText("NOT QUITE!");
    ExpectText("Win Target: 5 Card Pairs", 1);
    EXPECT_EQ(Care().ComboStreak(), 0);
    TakePicture("minigame_try_again");
    // The card covers the game and its close button.
    EXPECT_FALSE(CanTap(Named{"CloseX"}));
    Tap("TRY AGAIN LATER");
    RunFor(0.3);
    EXPECT_EQ(Finished, 1);

    // This drop goes through the spawner, which keeps its own flag for a running challenge.
    // Closing by the button must clear that flag as well, not just the modal.
    drops.TriggerNearestDrop();
    Step();
    EXPECT_TRUE(drops.IsPlayingChallenge());
    EXPECT_TRUE(Game::IsOpen());
    Tap(Named{"CloseX"});
    RunFor(0.3);
    EXPECT_FALSE(drops.IsPlayingChallenge());
}

TEST_F(MiniGames, AMismatchTurnsBackAndLocksPicksWhileItShows)
{
    Play(Kind::MemoryMatch);
    // Cards of one pair share a face; the deal is seeded, so find two that differ by tapping.
    Tap(Named{"Card0"});
    Tap(Named{"Card1"});
    // One matched pair scores 20, so the score tells whether the first two cards happened to be
    // alike.
    const bool matched = Running().Score() == 20;
    if (!matched)
    {
        // Two different cards lie open, and the third tap must be ignored: the count of flips
        // stays at 2. After 0.7 s they have turned back and picks count again.
        Tap(Named{"Card2"});
        EXPECT_EQ(Count("SFX_CardFlip"), 2);
        RunFor(0.7);
    }
    Tap(Named{"Card0"});
    // A matched card stays open and cannot be flipped, so the count remains 2. After a mismatch
    // Card0 is face down again and its flip is the third.
    EXPECT_EQ(Count("SFX_CardFlip"), matched ? 2 : 3);
}

TEST_F(MiniGames, TheBasketFollowsTheFingerButStaysInTheArenaAndTheRunEndsAtSixteenSeconds)
{
    Play(Kind::CatchPibbo);
    ExpectText("<<  SLIDE TO CATCH PIBBO!  >>");
    const int opened = Care().TotalDropsOpened();
    UiRect& arena = UiRect::Of(*FindNode("Arena"));
    UiRect& basket = UiRect::Of(*FindNode("Basket"));
    const float limit = Game::BasketLimit(arena.Size().x);
    const Vec2 middle = arena.LocalToScreen({0, 0});
    // The finger goes far beyond the arena, and the basket must stop at the limit.
    DragBetween(middle, middle + Vec2(2000, 0));
    RunFor(0.5);
    EXPECT_NEAR(basket.Position().x, limit, 1);
    PointerDown(arena.LocalToScreen({-300, 0}));
    RunFor(0.5);
    // On an arena whose limit is under 300 the basket stops at that limit, for example at -280,
    // and not under the finger.
    EXPECT_NEAR(basket.Position().x, -std::min(300.0f, limit), 1);
    PointerUp(arena.LocalToScreen({-300, 0}));
    TakePicture("minigame_catch");
    // Held as a Ref, so the test can ask whether the modal still lives instead of relying on an
    // active one.
    const Ref<Game> game = &Running();
    // 0.5 + 0.5 + 15.2 = 16.2 s have now run, just past the end of the game. The drop counts as
    // opened whether the run was won or lost.
    RunFor(15.2);
    ASSERT_TRUE(game.IsAlive());
    EXPECT_TRUE(game->HasEnded());
    EXPECT_GE(game->Score(), 0);
    EXPECT_EQ(Care().TotalDropsOpened(), opened + 1);
}

TEST_F(MiniGames, ATapWhileAnotherModalIsOpenWaitsForItToClose)
{
    // Registers a modal under the key "other" with the coordinator, so the game finds the place
    // taken.
    PibboModalCoordinator::PrepareExclusiveOpen("other", [] { PibboModalCoordinator::NotifyClosed("other"); });
    Play(Kind::QuickMath, "");
    EXPECT_FALSE(Game::IsOpen());
    // The waiting game opens by itself shortly after the other modal reports that it closed; no
    // second tap is needed.
    PibboModalCoordinator::NotifyClosed("other");
    RunFor(0.2);
    ASSERT_TRUE(Game::IsOpen());
    EXPECT_EQ(Running().Kind(), Kind::QuickMath);
    for (int round = 0; round < 4; ++round)
        AnswerRight();
    RunFor(0.7);
    ExpectText("Mystery Drop Cleared! Score: 100 • Boosted Rare/Epic Odds!");
}

TEST_F(MiniGames, TheThirdWinInARowSpinsInFever)
{
    // Two wins are recorded by hand and the game played below brings the third, which turns the
    // fever on.
    Care().RecordMiniGameResult(true);
    Care().RecordMiniGameResult(true);
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    Play(Kind::QuickMath);
    ExpectText("HITUNG CEPAT PIBBO!");
    TakePicture("minigame_quick_math_id");
    for (int round = 0; round < 4; ++round)
        AnswerRight();
    ExpectText("HEBAT! Skor 100 — Membuka MESIN GACHA!");
    RunFor(0.7);
    ExpectText("FEVER MODE x3  •  LUCKY BOOST!");
    // The odds add up to 100 and match the fever lines of TierOf: 0.13, then 0.35 - 0.13 = 0.22,
    // 0.70 - 0.35 = 0.35, and 0.30 for the rest.
    ExpectText("Peluang FEVER: Common 30% • Rare 35% • Epic 22% • LEGENDARY 13%!");
    TakePicture("gacha_fever_id");
    Tap("PUTAR MESIN GACHA!");
    // Back during the spin closes the machine. The 2 s that follow outlast the spin, so a result
    // that still came in late would show up as a second call of the callback.
    PressBack();
    RunFor(2);
    EXPECT_FALSE(Gacha::IsOpen());
    EXPECT_EQ(Finished, 1);
}

TEST_F(MiniGames, TheGachaTextsKeepClearOfTheStageAndTheSpinButton)
{
    for (int wins = 0; wins < 3; ++wins) // the third win adds the fever badge and the longer odds line
        Care().RecordMiniGameResult(true);
    for (const PibboLanguage language : {PibboLanguage::English, PibboLanguage::Indonesian})
    {
        PibboLocale::SetLanguage(language);
        Gacha::Show("Rainbow Capsule", 100, {});
        RunFor(0.5);
        const Box2 card = UiRect::Of(*FindNode("GachaCard")).ScreenBox();
        const Box2 stage = UiRect::Of(*FindNode("Stage")).ScreenBox();
        const Box2 spin = UiRect::Of(*FindNode("Spin")).ScreenBox();
        for (const char* name : {"Header", "Cleared", "Status", "Hint"})
        {
            const auto places = PlacesOfText(FindNode(name)->Get<UiLabel>()->PlainText());
            // Exactly one place is required, because a text drawn twice or not at all would make
            // the box below meaningless.
            ASSERT_EQ(places.size(), 1) << name;
            // The drawn glyphs are measured, not the label's box, which may be larger than its
            // text.
            const Box2 glyphs = places[0].Glyphs;
            EXPECT_TRUE(glyphs.Intersection(stage).IsEmpty()) << name;
            EXPECT_TRUE(glyphs.Intersection(spin).IsEmpty()) << name;
            // A box that equals its own intersection with the card lies wholly inside it.
            EXPECT_EQ(glyphs.Intersection(card), glyphs) << name;
        }
        // Closed and given time to go, so that the next language opens a fresh machine.
        Gacha::CloseActive();
        RunFor(0.5);
    }
}

TEST(MiniGameRules, WinsAndRewards)
{
    // The catch game needs a score of 60. The memory game looks at the pairs in the last argument
    // and not at the score: 5 pairs win with 0 points, 4 lose with 200.
    EXPECT_FALSE(Game::IsWin(Kind::CatchPibbo, 59, 0));
    EXPECT_TRUE(Game::IsWin(Kind::CatchPibbo, 60, 0));
    EXPECT_TRUE(Game::IsWin(Kind::MemoryMatch, 0, 5));
    EXPECT_FALSE(Game::IsWin(Kind::MemoryMatch, 200, 4));
    EXPECT_FALSE(Game::IsWin(Kind::QuickMath, 49, 0));
    // The numbers fit a fifth of the score held between 10 and 40 for points, and a quarter held
    // between 15 and 50 for xp: 100 gives 20 and 25, while 300 would give 60 and 75 and is cut to
    // 40 and 50.
    for (const auto& [score, pts, xp] : {std::tuple{50, 10, 15}, {100, 20, 25}, {300, 40, 50}, {0, 10, 15}})
    {
        EXPECT_EQ(Game::WinReward(score).Pts, pts) << score;
        EXPECT_EQ(Game::WinReward(score).Xp, xp) << score;
    }
}

TEST(MiniGameRules, GeometryAndBonus)
{
    EXPECT_EQ(Game::BasketLimit(900), 340);
    // A width of 900 leaves 340 to each side. At 700 and at 100 the result is 280, the least the
    // basket is allowed.
    EXPECT_EQ(Game::BasketLimit(700), 280);
    EXPECT_EQ(Game::BasketLimit(100), 280);
    // Two points for each second left, without the fraction: 12.6 gives 25.2 and so 25, 12.25
    // gives 24.5 and so 24. Time below zero gives nothing.
    EXPECT_EQ(Game::MemoryTimeBonus(12.6f), 25);
    EXPECT_EQ(Game::MemoryTimeBonus(12.25f), 24);
    EXPECT_EQ(Game::MemoryTimeBonus(-1), 0);
}

TEST(MiniGameRules, AnswerOptionsAreFourDifferentNumbersFromOne)
{
    World world;
    // The wrong options vary from call to call, hence the 50 runs. Small answers such as 1 and 2
    // are the tight cases, as hardly any number from 1 up lies below them.
    for (const int answer : {1, 2, 4, 7, 41, 64})
        for (int run = 0; run < 50; ++run)
        {
            std::vector<int> options = Game::AnswerOptions(answer);
            ASSERT_EQ(options.size(), 4u);
            EXPECT_EQ(options.front(), answer);
            // Done after the check that the right answer comes first. Sorting puts equal numbers
            // side by side and the smallest in front for the two checks that follow.
            std::ranges::sort(options);
            EXPECT_EQ(std::ranges::adjacent_find(options), options.end());
            EXPECT_GE(options.front(), 1);
        }
}

TEST(GachaRules, TiersFollowTheCumulativeLines)
{
    using enum Gacha::Rarity;
    // The draw is compared with rising limits: 0.07, 0.23 and 0.55 normally, 0.13, 0.35 and 0.70
    // in fever. A draw that falls on a limit belongs to the next, more common tier, so 0.07 is
    // Epic and 0.0699 still Legendary.
    for (const auto& [draw, fever, tier] : {std::tuple{0.0f, false, Legendary},
                                            {0.0699f, false, Legendary},
                                            {0.07f, false, Epic},
                                            {0.2299f, false, Epic},
                                            {0.23f, false, Rare},
                                            {0.55f, false, Common},
                                            {0.1299f, true, Legendary},
                                            {0.13f, true, Epic},
                                            {0.35f, true, Rare},
                                            {0.6999f, true, Rare},
                                            {0.70f, true, Common},
                                            {0.999f, true, Common}})
        EXPECT_EQ(Gacha::TierOf(draw, fever), tier) << draw << " " << fever;
}

TEST_F(MiniGames, LegendaryPullsUnlockTheThreeAccessoriesAndThenTheJackpot)
{
    for (const std::string title : {"Golden Royal Crown 3D!", "Angel Star Wings 3D!", "Quantum Star Cape 3D!"})
    {
        // The arguments are the same on each pass, yet the prize changes, because PrizeOf skips
        // the accessories already owned. The grant must therefore come before the next call;
        // without it the crown would come up again.
        const Gacha::GachaPrize prize = Gacha::PrizeOf(Gacha::Rarity::Legendary, 0, 0);
        EXPECT_EQ(prize.Title, title);
        Care().GrantGachaReward(prize.BonusPts, prize.BonusXp, prize.ItemId, prize.ItemQty, prize.WardrobeId, false);
        EXPECT_EQ(Care().EquippedWardrobeId(), prize.WardrobeId);
    }
    const Gacha::GachaPrize jackpot = Gacha::PrizeOf(Gacha::Rarity::Legendary, 0, 0);
    EXPECT_EQ(jackpot.Title, "JACKPOT +650 PIBBO PTS!");
    EXPECT_EQ(jackpot.BonusPts, 650);
    EXPECT_EQ(jackpot.ItemId, "quantum_candy");
    EXPECT_EQ(jackpot.ItemQty, 2);
    // The second argument chooses within the tier and the third sets the points of the pack. For
    // Common 0.5 still gives the berry and 0.55 the boba; for Rare the item changes between 0.64
    // and 0.65.
    const Gacha::GachaPrize pack = Gacha::PrizeOf(Gacha::Rarity::Common, 0.5f, 61);
    EXPECT_EQ(pack.Title, "PIBBO FOOD PACK (+61 PTS)");
    EXPECT_EQ(pack.ItemId, "berry_pibbo");
    EXPECT_EQ(Gacha::PrizeOf(Gacha::Rarity::Common, 0.55f, 45).ItemId, "matcha_boba");
    EXPECT_EQ(Gacha::PrizeOf(Gacha::Rarity::Rare, 0.64f, 0).ItemQty, 2);
    EXPECT_EQ(Gacha::PrizeOf(Gacha::Rarity::Rare, 0.65f, 0).ItemId, "batam_sunset");
}
} // namespace
} // namespace Testing

namespace Testing
{
namespace
{
// Uses the bare world, so there is no canvas for a modal to stand on.
class GamesWithoutCanvas : public WorldTest
{
protected:
    // No app is launched here, so the coordinator has to be started by hand before a modal asks it
    // for its turn.
    GamesWithoutCanvas() { PibboModalCoordinator::Bootstrap(); }
};

TEST_F(GamesWithoutCanvas, NothingIsLeftWaitingWhenThereIsNoCanvas)
{
    int finished = 0;
    Game::Show(Kind::QuickMath, "Drop", [&finished] { ++finished; });
    Gacha::Show("Drop", 100, [&finished] { ++finished; });
    // Both callbacks have run before any frame passes. A drop whose modal cannot open must end at
    // once, or its caller would wait for good, and no modal may stay registered as open.
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Game::IsOpen());
    EXPECT_FALSE(Gacha::IsOpen());
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}
} // namespace
} // namespace Testing
