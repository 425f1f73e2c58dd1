/*
 * Runs the theme pass over the login screen and over small hand-built views, then reads back the
 * texts, colours and sprites it leaves. Names and sibling order are the input, so each test builds
 * its nodes first and calls Restyle afterwards.
 */
#include "Scripts/UI/Bag/BagModalView.h"
#include "Scripts/UI/Creation/CharacterCreationView.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
class RestylingTest : public Journey
{
protected:
    static void Restyle() { PibboThemeSystem::Instance()->ApplyAllThemes(); }

    /// A view that never wakes, and that the theme finds before the scene's own.
    template <class View>
    static Node& FirstView()
    {
        // Created inactive, so adding the view does not wake it.
        Node& root = Ui::RootCanvas("View", 0, false);
        root.SetAsFirstSibling();
        root.Add<View>();
        return root;
    }
};

TEST_F(RestylingTest, DressesTheLoginScreenOnceHoweverOftenItRuns)
{
    Node& login = *FindNode("Screen_Login");
    Button& back = Ui::Button(login, "Btn_GuestBack", {.color = SunnyGold});
    RunFor(1);
    // Counted after a second of running, so nodes the screen builds at its start are not mistaken
    // for ones the second pass adds.
    const auto nodes = login.Subtree().size();
    Restyle();

    EXPECT_EQ(login.Subtree().size(), nodes);
    ExpectText("Bounce  •  Explore  •  Collect");
    ExpectText("Built on  Korvane");
    EXPECT_EQ(FindNode("Btn_Guest")->Get<UiImage>()->Color(), CoralPop);
    // Btn_GuestBack begins like Btn_Guest but keeps its gold: the guest button's rule must not
    // match by prefix.
    EXPECT_EQ(back.TargetGraphic()->Color(), SunnyGold);

    const UiRect& logo = UiRect::Of(*FindNode("PibboGo_LoginLogo"));
    const float y = logo.Position().y;
    RunFor(0.5);
    EXPECT_NE(logo.Position().y, y);
    // The logo keeps moving, but within 10 units of -185, so between -195 and -175.
    EXPECT_NEAR(logo.Position().y, -185, 10);
}

TEST_F(RestylingTest, RewordsAndPaintsTheCreationViewByName)
{
    Node& view = FirstView<CharacterCreationView>();
    const UiImage& background = Ui::Image(view, "BG");
    const UiImage& panel = Ui::Image(view, "bg_panel");
    for (const char* text : {"CHOOSE YOUR AVATAR NOW", "START ADVENTURE", "Hi ZuviExplorer, this is ZUVIQUEST"})
        Ui::Label(view, "Text", text, {});
    Restyle();

    EXPECT_TRUE(background.Sprite() && !panel.Sprite());
    std::vector<std::string> texts;
    // The view's root is inactive, so a search without Inactive::Include could miss the labels.
    for (const UiLabel* label : view.GetAllInChildren<UiLabel>(Inactive::Include))
        texts.push_back(label->Text());
    EXPECT_THAT(texts, testing::ElementsAre("PICK YOUR PIBBO!", "LET'S BOUNCE!  >", "Hi PibboPal, this is PIBBOGO"));
}

TEST_F(RestylingTest, TheFirstMatchingRuleStylesEachPieceOfTheBag)
{
    Node& view = FirstView<BagModalView>();
    // ClosePanelFrame also contains Close, yet must end cream and not coral, so the order of the
    // rules matters.
    const std::pair<const char*, Color> images[] = {
        {"ClosePanelFrame", CreamCard}, {"Close", CoralPop}, {"Tab_Items", SoftRowBg}, {"TabBar", Color::White}};
    for (const auto& [name, color] : images)
        Ui::Image(view, name);
    const UiLabel& title = Ui::Label(view, "Title", "Ransel saya", {});
    const UiLabel& cross = Ui::Label(*view.FindChild("Close"), "Label", "X", {.color = SunnyGold});
    Restyle();

    for (const auto& [name, color] : images)
        EXPECT_EQ(view.FindChild(name)->Get<UiImage>()->Color(), color) << name;
    EXPECT_EQ(title.Text(), "PIBBO BAG");
    EXPECT_EQ(title.Color(), NavyInk);
    EXPECT_EQ(cross.Color(), Color::White);
}
} // namespace
} // namespace Testing
