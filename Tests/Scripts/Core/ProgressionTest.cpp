#include "Engine/Ui/Slider.h"
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/CurrencySystem.h"
#include "Scripts/Core/PlayerProgress.h"
#include "Scripts/Core/PlayerXP.h"
#include "Scripts/UI/Hud/CurrencyHUD.h"
#include "Scripts/UI/Hud/QuestHUD.h"
#include "Scripts/UI/Hud/XPBarUI.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest;
using testing::ElementsAre;

/// The widgets without any session, as in a scene of their own.
class Progression : public WorldTest
{
protected:
    Node& Holder() { return _holder ? *_holder : *(_holder = &Node::Create("Progress")); }

private:
    Node* _holder = nullptr;
};
} // namespace

TEST_F(Progression, TheCurveMatchesTheDemonstrationState)
{
    PlayerProgress& progress = Holder().Add<PlayerProgress>();
    const std::pair<int, int> requirements[] = {{1, 400},   {2, 493},   {3, 608},   {6, 1140},  {10, 2635},
                                                {11, 3249}, {12, 4000}, {13, 4939}, {20, 21397}};
    for (const auto& [level, required] : requirements)
        EXPECT_EQ(progress.RequiredFor(level), required) << level;
    EXPECT_NEAR(progress.Progress01(), 0.62f, 1e-6f);

    PlayerXP& older = Holder().Add<PlayerXP>();
    EXPECT_EQ(older.XPRequired(), 4000);
    older.SetXP(4, 0);
    EXPECT_EQ(older.XPRequired(), 195);
    PlayerXP& broken = Holder().Add<PlayerXP>(PlayerXPOptions{.baseXPRequired = 0});
    broken.SetXP(3, 50); // a requirement of 0 must not loop for ever
    EXPECT_EQ(broken.Level(), 3);
    EXPECT_EQ(broken.XPProgress(), 0);
}

TEST_F(Progression, ExperienceFoldsIntoLevels)
{
    PlayerProgress& progress = Holder().Add<PlayerProgress>(PlayerProgressOptions{.level = 1, .currentXP = 0});
    std::vector<int> levels;
    progress.LevelUp.Subscribe(this, [&](int level) { levels.push_back(level); });
    progress.AddXP(5000);
    EXPECT_THAT(levels, ElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_EQ(progress.CurrentXP(), 684);
    progress.AddXP(-3);
    EXPECT_EQ(progress.CurrentXP(), 684);

    levels.clear();
    progress.SetProgress(0, -5);
    EXPECT_EQ(progress.Level(), 1);
    EXPECT_EQ(progress.CurrentXP(), 0);
    progress.SetProgress(1, 900);
    EXPECT_EQ(progress.Level(), 3);
    EXPECT_TRUE(levels.empty());
}

TEST_F(Progression, CoinsAndGemsRefuseWhatIsNotThere)
{
    CurrencySystem& currency = Holder().Add<CurrencySystem>(40, 5);
    int raised = 0;
    currency.CurrencyChanged.Subscribe(this, [&] { ++raised; });
    EXPECT_FALSE(currency.SpendCoins(50));
    EXPECT_FALSE(currency.SpendGems(0));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(currency.SpendCoins(40));
    EXPECT_EQ(currency.Coins(), 0);
    EXPECT_EQ(CurrencySystem::CoinsOf(Decimal::FromUnits(9999, 2)), 99);
    EXPECT_EQ(CurrencySystem::CoinsOf(*Decimal::Parse("1e20")), std::numeric_limits<int>::max());
}

TEST_F(Progression, TheWidgetsShowTheirSourceOrThePlaceholders)
{
    Node& canvas = Ui::RootCanvas("Canvas");
    XPBarUI& bar = canvas.Add<XPBarUI>();
    bar.levelText = Ui::Label(canvas, "Level", "", {});
    bar.xpText = Ui::Label(canvas, "Xp", "", {});
    CurrencyHUD& counters = canvas.Add<CurrencyHUD>();
    counters.coinText = Ui::Label(canvas, "Coins", "", {});
    counters.gemText = Ui::Label(canvas, "Gems", "", {});
    Step();
    EXPECT_EQ(bar.levelText->Text(), "12");
    EXPECT_EQ(bar.xpText->Text(), "2,480 / 4,000 XP");
    EXPECT_EQ(counters.coinText->Text(), "12,450");

    PlayerProgress& progress = Holder().Add<PlayerProgress>();
    CurrencySystem& currency = Holder().Add<CurrencySystem>();
    Step();
    bar.Bind(&progress);
    counters.Bind(&currency);
    progress.AddXP(1520);
    EXPECT_EQ(bar.levelText->Text(), "13");
    EXPECT_EQ(bar.xpText->Text(), "0 / 4,939 XP");
    currency.AddGems(1000);
    EXPECT_EQ(counters.gemText->Text(), "1,320");

    Slider& slider = Ui::Slider(canvas, "Bar", {.value = 0.2f});
    bar.slider = slider;
    bar.Refresh(62, 100, 1);
    Step(3, 0.02);
    EXPECT_FLOAT_EQ(slider.Value(), 0.62f);

    QuestHUD& quest = canvas.Add<QuestHUD>();
    quest.progressText = bar.xpText;
    quest.rewardText = bar.levelText;
    quest.progressSlider = slider;
    quest.SetQuest("Walk", "Steps", "Keep going", 7, 5, 50, 10);
    EXPECT_EQ(bar.xpText->Text(), "7 / 5");
    EXPECT_EQ(bar.levelText->Text(), "+50 XP   +10");
    EXPECT_FLOAT_EQ(slider.Value(), 5);
}

TEST_F(Journey, TheProgressMirrorsFollowThePlayerWhoSignsIn)
{
    Node& holder = Node::Create("Progress");
    PlayerProgress& progress = holder.Add<PlayerProgress>();
    CurrencySystem& currency = holder.Add<CurrencySystem>();
    Step(2);
    const std::shared_ptr<PlayerData> before = AppManager::Instance()->Player;
    SignInAsGuest();
    ASSERT_NE(AppManager::Instance()->Player, before);
    Step(2);
    AppManager::Instance()->Player->ApplyServerProgress(5, 777, Decimal::FromUnits(9999, 2));
    EXPECT_EQ(progress.Level(), 5);
    EXPECT_EQ(progress.CurrentXP(), 777);
    EXPECT_EQ(currency.Coins(), 99);
    before->ApplyServerProgress(9, 1, Decimal(5));
    EXPECT_EQ(progress.Level(), 5) << "the earlier player's record no longer reaches it";
    progress.AddXP(3);
    EXPECT_EQ(AppManager::Instance()->Player->CurrentXP, 780);
}
} // namespace Testing
