/*
 * Checks shared dialog parts on the running app: the info popup, the toggle switch, the safe area
 * components and the language picker. The tests put a part on an overlay root or open it by its
 * static Show, then find its nodes by name and compare sizes and places on a screen 2400 high.
 * Animated parts are read after time has run, and the language choice is read again after a
 * restart.
 */
#include "Engine/Core/Text.h"
#include "Scripts/UI/Shell/PibboLanguagePickerModal.h"
#include "Scripts/UI/Toolkit/FullBleedSafeAreaElement.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"
#include "Scripts/UI/Toolkit/SafeAreaFitter.h"
#include "Scripts/UI/Toolkit/SafeAreaHandler.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using DialogTest = Journey;

// Needs a node of that name to exist, since the result of the search is dereferenced.
UiRect& RectNamed(std::string_view name)
{
    return UiRect::Of(*FindNode(name));
}

TEST_F(DialogTest, TheInfoPopupGrowsThenScrollsAndClosesOnATapButNotADrag)
{
    PibboInfoPopup::CreateCircleButton(*CreateOverlayRoot("Host", 100), "Info", "About", "One line", HeaderCorner());
    Tap(Named{"Info"});
    // A short text gets the smallest card, 560, and its body does not scroll. The 80 lines below
    // stop at the screen height less 340, which is 2060, and the rest has to be scrolled.
    EXPECT_EQ(RectNamed("InfoCard").Height(), 560);
    EXPECT_FALSE(FindNode("BodyViewport")->Get<ScrollView>()->IsEnabled());

    PibboInfoPopup::Show("Long", Text::Repeat("line\n", 80));
    EXPECT_FALSE(Shows("One line"));
    EXPECT_EQ(RectNamed("InfoCard").Height(), 2400 - 340);
    Drag(Named{"BodyViewport"}, {0, 300});
    EXPECT_GT(FindNode("BodyViewport")->Get<ScrollView>()->Offset(), 200);
    EXPECT_TRUE(PibboInfoPopup::IsOpen());

    Tap("Long");
    ExpectNoText("Long");
}

TEST_F(DialogTest, TheSwitchReportsAtOnceAndItsKnobFollows)
{
    std::vector<bool> reports;
    auto& toggle = PibboToggleSwitch::Create(
        *CreateOverlayRoot("Host", 100), "Switch", false, [&](bool on) { reports.push_back(on); },
        Ui::Centered({102, 54}));
    // The touch area is 144 square, larger than the 102 by 54 asked for, so size alone does not
    // tell how big the switch looks.
    EXPECT_EQ(RectNamed("Switch").Size(), Vec2(144, 144));
    EXPECT_EQ(RectNamed("Knob").Position().x, -29);

    Tap(Named{"Switch"});
    RunFor(0.2);
    EXPECT_EQ(RectNamed("Knob").Position().x, 29);
    // With false as the second argument the knob moves but no report is sent, which is why the
    // list below holds just the tap.
    toggle.SetValue(false, false);
    RunFor(0.2);
    EXPECT_EQ(RectNamed("Knob").Position().x, -29);
    EXPECT_THAT(reports, testing::ElementsAre(true));
}

TEST_F(DialogTest, SafeAreaComponentsFollowTheInsets)
{
    Node& root = *CreateOverlayRoot("Host", 100);
    Ui::Box(root, "Sideways").Add<SafeAreaFitter>(true, false);
    Ui::Box(root, "Fitted").Add<SafeAreaFitter>();
    Node& handled = Ui::Box(root, "Handled");
    handled.Add<SafeAreaHandler>();
    Ui::Box(handled, "Nested").Add<SafeAreaFitter>();
    Ui::Box(handled, "Bleed").Add<FullBleedSafeAreaElement>();
    // Set after the components were added, so they must react to the change. With 84 at the top
    // and 63 at the bottom, a fitted box runs from 63 to 2400 - 84 = 2316.
    Screen::SetSafeInsets(84, 63);
    Step();

    // "Sideways" ignores the vertical insets. "Nested" sits in a parent that is already inset and
    // must not add them again, which would give 126 and 2232. "Bleed" reaches back out of the same
    // parent to the full height.
    for (const auto& [name, bottom, top] :
         {std::tuple("Sideways", 0, 2400), {"Fitted", 63, 2316}, {"Nested", 63, 2316}, {"Bleed", 0, 2400}})
    {
        EXPECT_NEAR(RectNamed(name).ScreenBox().Min.y, bottom, 0.01) << name;
        EXPECT_NEAR(RectNamed(name).ScreenBox().Max.y, top, 0.01) << name;
    }
}

TEST_F(DialogTest, APickedLanguageIsUsedAtOnceAndAfterARestart)
{
    std::vector<PibboLanguage> picked;
    PibboLanguagePickerModal::Show([&](PibboLanguage language) { picked.push_back(language); });
    Tap("Deutsch");
    EXPECT_FALSE(PibboLanguagePickerModal::IsOpen());
    EXPECT_THAT(picked, testing::ElementsAre(PibboLanguage::German));
    ExpectNoText("Deutsch");

    Restart();
    PibboLanguagePickerModal::Show();
    PressBack();
    // The question in German shows that the choice outlived the restart. The back key asks about
    // leaving the app and keeps the picker open.
    ExpectText("PibboGo beenden?");
    EXPECT_TRUE(PibboLanguagePickerModal::IsOpen());
    EXPECT_THAT(FindNode("Lang_DE")->FindChild("Sub")->Get<UiLabel>()->Text(), testing::StartsWith("• "));
}
} // namespace
} // namespace Testing
