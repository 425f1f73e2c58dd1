/*
 * Opens the radial menu on a bare canvas and checks its geometry, its two ways of choosing and its
 * animation. Options built by the fixture append their index to a shared list when chosen, which
 * lets a test see both what was picked and that nothing else was. A menu that is not sticky is
 * driven by pointer moves and a release, a sticky one by taps. One menu is active at a time, and
 * the helpers that read positions and hints go through it, so they need an open menu.
 */
#include "Engine/Ui/UiLabel.h"
#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Menu = PibboRadialHoldMenu;

class RadialMenu : public DrivenUiTest
{
protected:
    /// An anchor whose centre stands `x` units right of the screen's left edge and 300 above its bottom.
    Node& AnchorAt(float x) { return Ui::Box(*Root, "Anchor", Ui::At(Anchor::BottomLeft, {x, 300}, {194, 194})); }

    std::vector<Menu::Option> Options(int count)
    {
        std::vector<Menu::Option> options;
        // The index is captured by value, so every option reports its own number after the loop
        // has ended.
        for (int i = 0; i < count; ++i)
            options.push_back({"O" + std::to_string(i), "hint " + std::to_string(i), Color::White, NavyInk,
                               [this, i] { Chosen.push_back(i); }});
        return options;
    }

    Menu& OpenMenu(int count, bool sticky, std::string idleHint = "idle", float anchorX = 540)
    {
        Menu* menu = Menu::Open(&AnchorAt(anchorX), Options(count), nullptr, sticky, std::move(idleHint));
        EXPECT_NE(menu, nullptr);
        // One frame lets the menu lay itself out before a test asks for positions.
        Step();
        return *menu;
    }

    static Vec2 CentreOf(int index)
    {
        // Finds the option by the label it got in Options, so it works only for menus built from
        // that list.
        UiRect& item = Ui::RectOf(*Menu::Active()->GetNode().FindChild("Opt_O" + std::to_string(index)));
        return item.LocalToScreen(item.LocalBox().Center());
    }

    static std::string Hint()
    {
        Node* hint = Menu::Active()->GetNode().FindChild("Hint");
        // Reports a hidden hint as a word of its own, so that it cannot be confused with a visible
        // hint that has no text.
        return hint->IsActiveSelf() ? std::string(hint->FindChild("Txt")->Get<UiLabel>()->Text()) : "(hidden)";
    }

    Ref<Node> Root = Ui::RootCanvas("Canvas");
    std::vector<int> Chosen;
};

TEST_F(RadialMenu, FansItsOptionsInASymmetricArcAboveTheAnchor)
{
    // Neighbours are 192 apart sideways and centred on the anchor; the height follows from a
    // circle. Five options lie on a radius of 480, so x = -384 gives y = 288. Two lie on a radius
    // of 420, so x = 96 gives about 408.9.
    struct Case
    {
        int Count, Index;
        Vec2 Offset;
    };
    for (const Case& c : {Case{5, 0, {-384, 288}}, Case{5, 1, {-192, 439.9f}}, Case{5, 2, {0, 480}},
                          Case{5, 4, {384, 288}}, Case{2, 0, {-96, 408.9f}}, Case{2, 1, {96, 408.9f}}})
    {
        const Vec2 offset = Menu::ArcOffset(c.Index, c.Count);
        EXPECT_NEAR(offset.x, c.Offset.x, 0.1f) << c.Count << " options, #" << c.Index;
        EXPECT_NEAR(offset.y, c.Offset.y, 0.1f) << c.Count << " options, #" << c.Index;
    }
}

TEST_F(RadialMenu, ShiftsAnArcNearTheEdgeBackOntoTheScreen)
{
    OpenMenu(5, true, "idle", 100);
    // With the anchor at 100, the first option would be centred at 100 - 384 = -284. The whole arc
    // moves right by 392, so its spacing and its height above the anchor stay the same.
    EXPECT_NEAR(CentreOf(0).x, 108, 0.5f);
    EXPECT_NEAR(CentreOf(4).x - CentreOf(0).x, 4 * Menu::Step, 0.5f);
    EXPECT_NEAR(CentreOf(2).y - 300, 480, 0.5f);
}

TEST_F(RadialMenu, AReleaseWithinTheHitRadiusChoosesAndOneJustOutsideCancels)
{
    OpenMenu(3, false);
    // The hit radius is 104 and includes its edge; a tenth more already counts as a miss and is
    // logged as a cancel.
    Menu::Active()->Release(CentreOf(1) + Vec2(0, 104));
    EXPECT_FALSE(Menu::IsOpen());
    EXPECT_THAT(Chosen, testing::ElementsAre(1));

    OpenMenu(3, false);
    Menu::Active()->Release(CentreOf(1) + Vec2(0, 104.1f));
    EXPECT_FALSE(Menu::IsOpen());
    EXPECT_THAT(Chosen, testing::ElementsAre(1));
    EXPECT_EQ(Logged.Count("[RadialMenu] cancelled (released outside the options)"), 1);
}

TEST_F(RadialMenu, OnlyAStickyMenuClosesOnABackdropTap)
{
    OpenMenu(3, false);
    TapAt({540, 1500});
    EXPECT_TRUE(Menu::IsOpen());

    // Opened while the first menu is still up, which it replaces.
    OpenMenu(3, true);
    TapAt({540, 1500});
    EXPECT_FALSE(Menu::IsOpen());
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(RadialMenu, AStickyTapOnAnOptionChoosesItAfterTheMenuHasGone)
{
    std::vector<Menu::Option> options = Options(2);
    options[0].OnSelect = [this] {
        // Records -1 if the menu is still open when the choice is reported, so the expected 0
        // proves that it closed first. The callback then opens a new menu, which a later closing
        // step would take down again.
        Chosen.push_back(Menu::IsOpen() ? -1 : 0);
        Menu::Open(Root->FindChild("Anchor"), Options(2), nullptr, true);
    };
    Menu::Open(&AnchorAt(540), options, nullptr, true);
    RunFor(0.5);
    TapAt(CentreOf(0));
    EXPECT_THAT(Chosen, testing::ElementsAre(0));
    EXPECT_TRUE(Menu::IsOpen());
}

TEST_F(RadialMenu, HoveringSwapsTheHintAndLeavingRestoresTheIdleOne)
{
    Menu& menu = OpenMenu(3, false);
    EXPECT_EQ(Hint(), "idle");
    menu.PointerMoved(CentreOf(0));
    EXPECT_EQ(Hint(), "hint 0");
    menu.PointerMoved(CentreOf(2));
    EXPECT_EQ(menu.HoveredIndex(), 2);
    EXPECT_EQ(Hint(), "hint 2");
    // Far from every option, so the hover ends and the idle text returns.
    menu.PointerMoved({540, 2000});
    EXPECT_EQ(Hint(), "idle");

    Menu& quiet = OpenMenu(3, false, "");
    EXPECT_EQ(Hint(), "(hidden)");
    quiet.PointerMoved(CentreOf(1));
    EXPECT_EQ(Hint(), "hint 1");
    // The hovered option grows over time, so its full scale is checked only after half a second.
    RunFor(0.5);
    EXPECT_NEAR(Ui::RectOf(*quiet.GetNode().FindChild("Opt_O1")).Scale().x, Menu::HoverScale, 0.01f);
}

TEST_F(RadialMenu, OptionsGrowInOneAfterAnother)
{
    OpenMenu(5, false);
    const auto scaleOf = [](int index) {
        return Ui::RectOf(*Menu::Active()->GetNode().FindChild("Opt_O" + std::to_string(index))).Scale().x;
    };
    // The start is staggered: at 0.1 s the first option is past half size and the last has not
    // begun. At 0.2 s the last is on its way, and at 0.4 s it is full size.
    RunFor(0.1);
    EXPECT_FLOAT_EQ(scaleOf(4), 0);
    EXPECT_GT(scaleOf(0), 0.5f);
    RunFor(0.1);
    EXPECT_GT(scaleOf(4), 0);
    EXPECT_LT(scaleOf(4), 1);
    RunFor(0.2);
    EXPECT_NEAR(scaleOf(4), 1, 1e-3f);
}

TEST_F(RadialMenu, OpeningWithoutOptionsOrAnchorClosesTheOpenMenuAndOpensNothing)
{
    OpenMenu(3, true);
    // Whatever was open is closed before the arguments are judged, so even a call that opens
    // nothing ends the old menu.
    EXPECT_EQ(Menu::Open(Root->FindChild("Anchor"), {}, nullptr, true), nullptr);
    EXPECT_FALSE(Menu::IsOpen());
    EXPECT_EQ(Menu::Open(nullptr, Options(2), nullptr, true), nullptr);
    // This anchor has a rectangle but no canvas above it, and that is refused as well.
    Node& loose = Node::Create("Loose");
    loose.Add<UiRect>();
    EXPECT_EQ(Menu::Open(&loose, Options(2), nullptr, true), nullptr);
}
} // namespace
} // namespace Testing
