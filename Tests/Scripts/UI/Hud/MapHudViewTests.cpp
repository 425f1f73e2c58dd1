/*
 * Tests the map HUD in the running app: figures, dock, ride modes, location state and wallet
 * strip. Each test changes a shared service such as the care system, commerce engine or location
 * service, steps the app so the HUD can pick up the change, and reads the result from the nodes.
 * Some texts belong to the view but are hidden by the theme, so they are read through Hidden,
 * while Shows and ExpectText look at what the player sees.
 */
#include "Engine/Core/Format.h"
#include "Engine/Ui/Slider.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Hud/GpsIndicator.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Shell/CarouselScaleNavBar.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Tests/Scripts/UI/Hud/MapHud.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
class HudView : public MapHud
{
protected:
    static MapHUDView& View() { return *FindFirst<MapHUDView>(); }
    static CarouselScaleNavBar& Dock() { return *FindFirst<CarouselScaleNavBar>(); }
    /// The view's own texts, which the theme keeps hidden.
    template <class T>
    static T& Hidden(std::string_view name)
    {
        // Inactive nodes are included because the theme switches these off. The name and the
        // component type both have to match, and a miss throws, so a renamed node fails with its
        // name.
        for (T* found : View().GetNode().GetAllInChildren<T>(Inactive::Include))
            if (found->GetNode().Name() == name)
                return *found;
        throw std::runtime_error("Not in the HUD: " + std::string(name));
    }
    static std::string TextOf(std::string_view name) { return Hidden<UiLabel>(name).Text(); }
    static float XpBar() { return Hidden<Slider>("XpBar").Value(); }
    static float FillOf(std::string_view bar)
    {
        // A bar is filled by moving the right anchor of its Fill child, so this value is the
        // filled share from 0 to 1.
        const Node* line = FindNodeWhere([&](const Node& node) { return node.Name() == bar; });
        return UiRect::Of(*line->FindDescendant("Fill")).AnchorMax().x;
    }
};
} // namespace

TEST_F(HudView, ShowsTheCareLevelAndExperienceButNotItsPoints)
{
    // The 999 points are handed in only to prove that they do not reach the screen.
    View().RefreshLivePointsAndXp(3, 50, 180, Decimal(999));
    EXPECT_EQ(TextOf("Txt_Level"), "Lv. 3");
    EXPECT_EQ(TextOf("Txt_XpRatio"), "50 / 180 XP");
    EXPECT_FLOAT_EQ(XpBar(), 50.0f / 180);
    EXPECT_FALSE(Shows("999"));

    PlayerData player;
    // With no maximum there is no ratio to form: the text drops its second half and the bar stays
    // empty instead of dividing by zero.
    player.MaxXP = 0;
    player.CurrentXP = 1234;
    View().RefreshAllStats(&player);
    EXPECT_EQ(TextOf("Txt_XpRatio"), "1,234 XP");
    EXPECT_EQ(XpBar(), 0);
    // 1234 / 1000 would be 1.234, so the bar is held at 1.
    player.MaxXP = 1000;
    View().RefreshAllStats(&player);
    EXPECT_EQ(XpBar(), 1);
}

TEST_F(HudView, HearsTheRecordOfTheLatestSignIn)
{
    // Replaces the player record after the view is already up. The step lets the view notice the
    // new record and listen to it; events raised before that would go unheard.
    AppManager::Instance()->Player = std::make_shared<PlayerData>();
    Step();
    AppManager::Instance()->Player->OnLevelChanged.Raise(7);
    EXPECT_EQ(TextOf("Txt_Level"), "Lv. 7");
    AppManager::Instance()->Player->OnXpChanged.Raise(20, 40);
    EXPECT_EQ(TextOf("Txt_XpRatio"), "20 / 40 XP");
}

TEST_F(HudView, TheThemeDrawsTheCareNeedsWithFloors)
{
    const PibboCareSystem& care = *PibboCareSystem::Instance();
    RunFor(2);
    EXPECT_TRUE(Shows("Lv.1"));
    // The floors keep a sliver visible when a value is near zero: happiness of 3 would draw 0.08
    // and not 0.03. Experience has the higher floor of 0.12.
    EXPECT_NEAR(FillOf("BarXP"), std::max(float(care.Xp()) / float(care.XpForNextLevel()), 0.12f), 0.01f);
    EXPECT_NEAR(FillOf("BarHappy"), std::max(float(care.Happiness()) / 100, 0.08f), 0.01f);
    EXPECT_NEAR(FillOf("BarFeed"), std::max(float(care.Fullness()) / 100, 0.08f), 0.01f);
    // The PTS strip belongs to a linked wallet.
    EXPECT_TRUE(Shows("Connect"));
    EXPECT_FALSE(Shows("PTS"));
}

TEST_F(HudView, TheDockOpensEachTabsTarget)
{
    for (const char* tab : {"MAP", "QUEST", "RIDE", "BAG", "PROFILE"})
        EXPECT_TRUE(Shows(tab)) << tab;
    NavItemType selected = NavItemType::Map;
    Dock().OnItemSelected.Subscribe(this, [&](NavItemType type) { selected = type; });

    Tap("QUEST");
    ExpectText("Daily Quests");
    EXPECT_EQ(selected, NavItemType::Quest);
    EXPECT_EQ(Dock().CurrentType(), NavItemType::Quest);
    Tap("BAG");
    // The bag is a state of the app and not a HUD sheet, so this tab also has to close the quest
    // sheet that was open.
    EXPECT_TRUE(RunUntil([] { return AppManager::Instance()->CurrentState() == AppState::BagModal; }, 2));
    EXPECT_FALSE(Panels().IsOpen());

    // Index 9 is past the end and is held to the last tab, 4.
    Dock().SnapToIndex(9);
    EXPECT_EQ(Dock().CurrentIndex(), 4);
    // The dock has no Shop tab, so the request changes nothing and Profile stays selected.
    Dock().SelectType(NavItemType::Shop);
    EXPECT_EQ(Dock().CurrentType(), NavItemType::Profile);
    Dock().SelectType(NavItemType::Ride);
    EXPECT_EQ(Dock().CurrentIndex(), 2);
}

TEST_F(HudView, TheDockRaisesTheRideTabAndSpacesTheOthers)
{
    Dock().SelectType(NavItemType::Ride);
    Step();
    const auto& tabs = Dock().SpawnedItems();
    ASSERT_EQ(tabs.size(), 5u);
    // Taken from the real viewport width, so the check holds on any screen size.
    const float spacing = CarouselScaleNavBar::SlotSpacing(UiRect::Of(*Dock().ViewportRect()).Width(), 5);
    // Tabs are placed around the middle one: tab 2 sits at 0, and tabs 0 and 4 at two spacings to
    // either side.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(UiRect::Of(tabs[i]->GetNode()).Position().x, spacing * float(i - 2)) << i;
    EXPECT_FLOAT_EQ(UiRect::Of(tabs[2]->GetNode()).Position().y, 18);
    EXPECT_EQ(tabs[2]->GetNode().Name(), "DockTab_RIDE");
    EXPECT_EQ(tabs[2]->BackgroundImage()->Color(), SunnyGold);
    EXPECT_EQ(tabs[2]->GlowRingImage()->Color(), NavyInk);
    // The selected ride tab is enlarged and the others shrunk. The scale is on the Visual child,
    // so the tab's own node keeps its slot.
    EXPECT_FLOAT_EQ(tabs[2]->GetNode().FindChild("Visual")->LocalScale().x, 1.18f);
    EXPECT_FLOAT_EQ(tabs[0]->GetNode().FindChild("Visual")->LocalScale().x, 0.92f);
    EXPECT_FALSE(tabs[0]->GlowRingImage()->GetNode().IsActiveSelf());
}

TEST_F(HudView, TheMapModeButtonFlipsTheCamera)
{
    EXPECT_TRUE(Shows("3D"));
    Tap(Named{"MapModeButton"});
    ExpectText("2D");
    Tap(Named{"MapModeButton"});
    ExpectText("3D");
}

TEST_F(HudView, DriverModeHangsAPillUnderTheWalletAndTheStackMakesRoom)
{
    PibboCommerceEngine& commerce = *PibboCommerceEngine::Instance();
    // This is where the stack under the HUD begins without a pill; the pill pushes it from 280 to
    // 284.
    EXPECT_FLOAT_EQ(Panels().LastBelowHudY(), 280);
    commerce.SetDriverModeOn(true);
    Step();
    ExpectText("Driver ON");
    EXPECT_FLOAT_EQ(Panels().LastBelowHudY(), 284);
    EXPECT_FLOAT_EQ(RectNamed("PibboHudDriverPill").Position().y, -204);
    // Two modes share one pill, which then gives their number instead of a name.
    commerce.SetHelperModeOn(true);
    Step();
    ExpectText("2 Modes");
    commerce.SetDriverModeOn(false);
    commerce.SetHelperModeOn(false);
    Step();
    ExpectNoText("2 Modes");
    EXPECT_FLOAT_EQ(Panels().LastBelowHudY(), 280);
}

TEST_F(HudView, TheRideTabPulsesWithADotWhileAnOrderIsUnderWay)
{
    PibboCommerceEngine& commerce = *PibboCommerceEngine::Instance();
    const CarouselNavItemUI& ride = *Dock().SpawnedItems()[2];
    const auto rideScale = [&] { return ride.GetNode().FindChild("Visual")->LocalScale().x; };
    commerce.AdoptActiveOrder(std::make_shared<PibboActiveOrder>());
    // A completed order no longer counts as under way, so the tab keeps its plain selected scale
    // and shows no dot.
    commerce.FixtureOrder()->Stage = PibboEscrowStage::Completed;
    Step();
    EXPECT_FALSE(ride.NotificationDot()->GetNode().IsActiveSelf());
    EXPECT_FLOAT_EQ(rideScale(), 1.18f);

    commerce.FixtureOrder()->Stage = PibboEscrowStage::None;
    // Both start outside the range of the pulse so that the first sample replaces them. Over the
    // 30 steps the scale has to swing about 1.22 by 0.045, from 1.175 to 1.265.
    float least = 2, most = 0;
    for (int i = 0; i < 30; ++i, Step())
    {
        least = std::min(least, rideScale());
        most = std::max(most, rideScale());
    }
    EXPECT_TRUE(ride.NotificationDot()->GetNode().IsActiveSelf());
    EXPECT_NEAR(least, 1.22f - 0.045f, 0.01f);
    EXPECT_NEAR(most, 1.22f + 0.045f, 0.01f);
    commerce.AdoptActiveOrder(nullptr);
}
TEST_F(HudView, WithoutAFixTheRecentreButtonSaysItIsLookingOnce)
{
    Walker().HasSignal = false;
    // The last fix stays valid for a while after the signal goes, so the test waits for it to
    // expire.
    ASSERT_TRUE(RunUntil([] { return !GPSLocationService::Instance()->HasRealFix(); }, 60));
    Step();
    EXPECT_TRUE(Shows("—"));
    EXPECT_FALSE(Shows("±5 m"));
    // Alpha is set to 1 on the sampled colour so that only the hue is compared.
    EXPECT_EQ(FindNode("GpsDot")->Get<UiImage>()->Color().WithAlpha(1), GpsIndicator::Red);

    // Pressed twice on purpose: a second message queued behind the first would still be up after
    // the 2.1 seconds below.
    View().RecenterGpsAndNorth();
    View().RecenterGpsAndNorth();
    ExpectText("Finding your location");
    RunFor(2.1);
    EXPECT_FALSE(Shows("Finding your location"));
}
TEST_F(HudView, ALinkedWalletShowsItsPibboOverTheCarePoints)
{
    EXPECT_TRUE(Shows("Connect"));
    LinkWallet();
    Step(2);
    EXPECT_FALSE(Shows("Connect"));
    EXPECT_TRUE(Shows("PIBBO"));
    // Points are grouped in thousands, so 1234 would read 1,234 PTS.
    EXPECT_TRUE(Shows(Format("{0:N0} PTS", PibboCareSystem::Instance()->Points())));
    EXPECT_TRUE(FindNode("PibboInnerDivider"));
}
} // namespace Testing
