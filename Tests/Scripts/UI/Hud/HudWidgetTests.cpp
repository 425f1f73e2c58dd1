/*
 * Tests the separate HUD widgets without launching the app. Text and spacing rules are called as
 * static functions over tables of cases. The rest hang real widgets on a shared canvas, wire them
 * by hand through their Fields, and then advance time or turn the camera before reading the result
 * back. Fields are passed when the widget is added, so the nodes they refer to have to be made
 * first.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/PlayerProgress.h"
#include "Scripts/UI/Hud/CompassUI.h"
#include "Scripts/UI/Hud/DistanceHUD.h"
#include "Scripts/UI/Hud/HUDNotification.h"
#include "Scripts/UI/Hud/HudEdgeShade.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Hud/ZuviQuestHUD.h"
#include "Scripts/UI/Shell/CarouselScaleNavBar.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
class HudWidgets : public DrivenUiTest
{
protected:
    Node& Root = Ui::RootCanvas("Canvas");
};
} // namespace

TEST(HudTexts, ToastsKeepSixWordsOnOneLine)
{
    // Any run of spaces, tabs or line breaks becomes one space, and the ends are trimmed. A
    // seventh word is replaced by an ellipsis joined to the sixth, and a blank message becomes
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Check-in reward received!", "Check-in reward received!"},
        {"one two three four five six seven", "one two three four five six…"},
        {"  Wallet\n\nconnected  \t now ", "Wallet connected now"},
        {" \t\r\n", ""},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(MapHudPanels::ClampToastWords(raw), shown) << raw;
}

TEST(HudTexts, WeatherReadsTheSkyAndRoundsHalvesToEven)
{
    struct Case
    {
        float Temperature, Rain, Cloud;
        bool Live;
        const char* Label;
    };
    // A reading that is not live gets a leading ~. Rain decides before cloud, so 0.30 rain under
    // 99 cloud is Drizzle and not Cloudy. Cloud of 70 still counts as Clear. Temperatures beyond
    // the range of int stop at its limits instead of overflowing.
    const Case cases[] = {
        {27.4f, 0, 80, false, "~27° Cloudy"},
        {26.5f, 0, 10, true, "26° Clear"},
        {27.5f, 0, 70, true, "28° Clear"},
        {25, 0.7f, 0, true, "25° Heavy"},
        {25, 0.34f, 0, true, "25° Rain"},
        {25, 0.30f, 99, true, "25° Drizzle"},
        {25, 0.92f, 0, false, "~25° Heavy"},
        {9.2e18f, 0, 0, true, "2147483647° Clear"},
        {-9.2e18f, 0, 0, true, "-2147483648° Clear"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapHUDView::WeatherLabel(c.Temperature, c.Rain, c.Cloud, c.Live), c.Label) << c.Label;
    // With no weather at all the label is a placeholder rather than a made-up temperature.
    EXPECT_EQ(MapHUDView::WeatherLabelFor(nullptr), "--");
}

TEST(HudTexts, DistancesTurnToKilometresBeforeRounding)
{
    // The limit is tested on the raw value: 999.6 is below 1000, so it stays in metres and then
    // rounds to 1000 m. Halves go to even, and a negative distance reads as zero.
    const std::pair<float, const char*> cases[] = {{999.6f, "1000 m"}, {1000, "1.0 km"}, {2.5f, "2 m"},
                                                   {3.5f, "4 m"},      {-3, "0 m"},      {12345, "12.3 km"}};
    for (const auto& [meters, text] : cases)
        EXPECT_EQ(DistanceHUD::FormatDistance(meters), text) << meters;
}

TEST(HudTexts, DockSpacingSharesTheViewportWithinLimits)
{
    // The results fit (width - 96) / 5 held between 148 and 198: 984 / 5 = 196.8 here, while 700
    // gives 120.8 and is raised to 148, and 2000 gives 380.8 and is cut to 198. Widths of 0 and
    // 150 are too small to use and give the same spacing as 960 would.
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(1080, 5), 196.8f);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(0, 5), 172.8f);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(150, 5), 172.8f);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(700, 5), 148);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(2000, 5), 198);
}

TEST_F(HudWidgets, EdgeShadeFadesFromTheEdgeItNames)
{
    HudEdgeShade& shade = Ui::Box(Root, "Shade", Ui::Centered({100, 50})).Add<HudEdgeShade>(true);
    shade.SetColor(Color{0, 0, 0, 0.6f});
    Step();
    // Pairs the height of each vertex with its alpha. The box is centred on its origin, so a
    // positive y means the upper edge.
    const auto alphas = [&] {
        std::vector<std::pair<float, float>> heightAndAlpha;
        for (const UiVertex& vertex : shade.MeshFor(UiRect::Of(shade.GetNode()).LocalBox()).Vertices())
            heightAndAlpha.emplace_back(vertex.Position.y, vertex.Color.A);
        return heightAndAlpha;
    };
    for (const auto& [y, alpha] : alphas())
        EXPECT_FLOAT_EQ(alpha, y > 0 ? 0.6f : 0) << y;
    shade.SetTop(false);
    for (const auto& [y, alpha] : alphas())
        EXPECT_FLOAT_EQ(alpha, y > 0 ? 0 : 0.6f) << y;
    // Six indices are two triangles, so the fade is one quad whose corner colours are blended
    // across it.
    EXPECT_EQ(shade.MeshFor(UiRect::Of(shade.GetNode()).LocalBox()).Indices().size(), 6u);
}

TEST_F(HudWidgets, TheOlderNotificationHidesOnGameTime)
{
    Node& box = Ui::Box(Root, "Note");
    UiLabel& text = Ui::Label(box, "Text", {}, {});
    HUDNotification& note = Root.Add<HUDNotification>(HUDNotification::Fields{box, text, box.Add<AlphaGroup>(), 1.5f});
    box.SetActive(false);
    note.Show("+5 XP");
    EXPECT_TRUE(box.IsActiveSelf());
    EXPECT_EQ(text.Text(), "+5 XP");
    // With game time stopped, two seconds of running outlast the 1.5 second display, yet the note
    // has to stay.
    Time::SetScale(0);
    RunFor(2);
    EXPECT_TRUE(box.IsActiveSelf());
    Time::SetScale(1);
    // Just over the 1.5 seconds, counted from when game time moves again.
    RunFor(1.6);
    EXPECT_FALSE(box.IsActiveSelf());
}

TEST_F(HudWidgets, TheOlderHudAddsExperienceAndPassesDistancesOn)
{
    Node& box = Ui::Box(Root, "Note", {});
    UiLabel& note = Ui::Label(box, "Text", {}, {});
    UiLabel& distance = Ui::Label(Root, "Distance", {}, {});
    UiLabel& target = Ui::Label(Root, "Target", {}, {});
    // The HUD is not handed this record in its Fields, yet the experience it adds has to arrive
    // here.
    PlayerProgress& progress = Root.Add<PlayerProgress>();
    ZuviQuestHUD::Fields fields;
    fields.distanceHUD = Root.Add<DistanceHUD>(DistanceHUD::Fields{distance, target});
    fields.notification = Root.Add<HUDNotification>(HUDNotification::Fields{box, note, {}, 1.5f});
    ZuviQuestHUD& hud = Root.Add<ZuviQuestHUD>(fields);

    const int before = progress.CurrentXP();
    // Zero and negative amounts are ignored completely: no change of experience and no message.
    hud.ShowXP(0);
    hud.ShowXP(-5);
    EXPECT_EQ(progress.CurrentXP(), before);
    EXPECT_EQ(note.Text(), "");
    hud.ShowXP(20);
    EXPECT_EQ(progress.CurrentXP(), before + 20);
    EXPECT_EQ(note.Text(), "+20 XP");

    hud.UpdateDistance("Fountain", 1250);
    EXPECT_EQ(target.Text(), "Fountain");
    EXPECT_EQ(distance.Text(), "1.3 km");
}
TEST_F(HudWidgets, TheCompassNeedleTurnsTheShortWayThroughNorth)
{
    Node& eye = Node::Create("Eye");
    Camera& camera = eye.Add<Camera>();
    Node& needle = Ui::Box(Root, "Needle", Ui::Centered({40, 40}));
    CompassUI& compass = Root.Add<CompassUI>(CompassUI::Fields{needle, nullptr, camera, 10});
    eye.SetRotation(Euler(0, 350, 0));
    // The needle eases towards the camera's heading, so it needs time to settle. 350° is then
    // reported as -10.
    RunFor(3);
    EXPECT_NEAR(compass.CurrentHeading(), -10, 0.01f);
    eye.SetRotation(Euler(0, 10, 0));
    // These start outside any possible heading so that the first sample replaces both. Going from
    // -10 to 10 by the short way stays within those two values, while the long way round would
    // break one of the bounds.
    float lowest = 1000, highest = -1000;
    for (int i = 0; i < 180; ++i, Step())
    {
        lowest = std::min(lowest, compass.CurrentHeading());
        highest = std::max(highest, compass.CurrentHeading());
    }
    EXPECT_GE(lowest, -10.01f);
    EXPECT_NEAR(highest, 10, 0.01f);
    // The reset takes effect at once, with no easing and no step in between.
    compass.ResetHeadingToNorth();
    EXPECT_EQ(compass.CurrentHeading(), 0);
}
TEST_F(HudWidgets, TheDockTakesItsTabsFromTheFixedTableWhateverItIsGiven)
{
    Node& dockNode = Ui::Box(Root, "Dock");
    Node& content = Ui::Box(Ui::Box(dockNode, "Viewport"), "Content");
    Node& prototype = Ui::Button(Root, "Tab").GetNode();
    CarouselNavItemUI::Fields parts;
    parts._labelText = Ui::Label(prototype, "Label", {}, {});
    prototype.Add<CarouselNavItemUI>(parts);
    CarouselScaleNavBar& dock = dockNode.Add<CarouselScaleNavBar>();
    EXPECT_EQ(dock.CurrentType(), NavItemType::Map);

    const auto labels = [&] {
        std::vector<std::string> shown;
        for (const Ref<CarouselNavItemUI>& tab : dock.SpawnedItems())
            shown.push_back(tab->LabelText()->Text());
        return shown;
    };
    // Three Shop entries still give MAP, QUEST and RIDE: the list passed in sets how many tabs
    // appear, and the dock's own table sets which ones.
    dock.InitializeItems(std::vector<NavItemData>(3, {.Type = NavItemType::Shop, .Title = "shop"}), &prototype);
    EXPECT_EQ(labels(), (std::vector<std::string>{"MAP", "QUEST", "RIDE"}));
    // Six entries are more than the table holds, so the tabs stop at five.
    dock.InitializeItems(std::vector<NavItemData>(6), &prototype);
    Step();
    EXPECT_EQ(labels(), (std::vector<std::string>{"MAP", "QUEST", "RIDE", "BAG", "PROFILE"}));
    // The content has six children although SpawnedItems gives five tabs; the last child is
    // switched off.
    EXPECT_EQ(content.ChildCount(), 6);
    EXPECT_FALSE(content.Child(5).IsActiveSelf());
    EXPECT_EQ(content.Child(4).Name(), "DockTab_PROFILE");
}

TEST_F(HudWidgets, AHiddenViewComesBackWithItsRadialMenuClosed)
{
    Node& radial = Ui::Box(Root, "Radial");
    MapHUDView::Fields fields;
    fields._radialMenuRoot = radial;
    fields._radialCanvasGroup = radial.Add<AlphaGroup>();
    MapHUDView& view = Ui::Box(Root, "Hud").Add<MapHUDView>(fields);
    // Adding the view is enough to close the menu, even though its node started active.
    EXPECT_FALSE(radial.IsActiveSelf());

    view.ToggleRadialMenu();
    EXPECT_TRUE(radial.IsActiveSelf());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(radial.Get<AlphaGroup>()->Alpha(), 1);
    view.ToggleRadialMenu();
    // Closing fades first and switches the node off afterwards: it is still active at 0.1 s and
    // gone by 0.2 s.
    RunFor(0.1);
    EXPECT_TRUE(radial.IsActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(radial.IsActiveSelf());

    view.OpenRadialMenu();
    // No time passes between hiding and showing, so hiding has to close the menu at once and not
    // leave it to the fade.
    view.Show(false);
    view.Show(true);
    EXPECT_FALSE(radial.IsActiveSelf());
}
} // namespace Testing
