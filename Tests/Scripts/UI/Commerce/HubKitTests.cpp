/*
 * Calls the hub's widget builders one by one and reads back the sizes, styles, anchors and colours
 * they produce. Each test builds into a column 900 wide on a shown hub, and a frame must pass
 * before sizes are read, because layout runs with the frame.
 */
#include "Engine/Core/Format.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Hub = PibboCommerceHubModal;

/// A hub on a bare canvas, without the commerce engine, and a column to build into.
class HubKit : public DrivenUiTest
{
protected:
    HubKit()
    {
        PibboModalCoordinator::Bootstrap();
        Hub::Show(PibboServiceType::Ride);
        Step();
        Column = Ui::Column(*Hub::Active(), "TestColumn", {.spacing = 0}, Ui::Centered({900, 1600}));
    }

    static Hub& TheHub() { return *Hub::Active(); }
    // Steps one frame first, so the rectangle read is the one after layout.
    Vec2 SizeOf(Ui::NodeArg node)
    {
        Step();
        return Ui::RectOf(node).Size();
    }

    // Member initialisers run before the constructor body, so the canvas already exists when the
    // hub is shown.
    Ref<Node> Root = Ui::RootCanvas("Canvas");
    Ref<Node> Column;
};

TEST_F(HubKit, TextsAndButtonsNeverFallBelowTheirMinimums)
{
    // Asks for size 30 and gets the minimum of 36.
    UiLabel& text = TheHub().MakeBlockText(*Column, "Small", "tiny", 30, nullptr, NavyInk, 56, Align::Center);
    EXPECT_EQ(text.Style().size, 36);

    Node& row = Hub::MakeHRow(*Column, "Row", 200, 24, false);
    // Both buttons ask for less than the minimum of 144: this one for a height of 100, the next
    // for 120 by 100.
    Button& flex = TheHub().MakeFlexBtn(row, "Flex", "Go", MintAccent, NavyInk, 20, 100, {});
    Button& fixed = TheHub().MakeFixedBtn(row, "Fixed", "X", CoralPop, Color::White, 48, 120, 100, {});
    EXPECT_EQ(SizeOf(flex).y, 144);
    EXPECT_EQ(SizeOf(fixed), Vec2(144, 144));
    // Of the 900 across, the fixed button takes 144, so a limit of 600 still leaves room for the
    // gap between them.
    EXPECT_GT(SizeOf(flex).x, 600) << "the flexible button takes the free width, the fixed one does not";
    EXPECT_EQ(LabelOf(flex)->Style().size, 36);
}

TEST_F(HubKit, AFullWidthCallToActionGoesIntoTheFooterAboveTheToastLine)
{
    // No parent is passed: the builder picks the footer itself and must insert the button before
    // the toast line, which stays last.
    Button& cta = TheHub().MakeFullCta("Book", MintAccent, NavyInk, {});
    Node* footer = FindNode("PinnedFooter");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(cta.GetNode().Parent(), footer);
    EXPECT_EQ(footer->Children().back()->Name(), "ToastLine");
}

TEST_F(HubKit, ATallInputShowsItsPlaceholderOnlyWhenEmpty)
{
    InputField& filled = TheHub().MakeTallInput(*Column, "Filled", "Mega Mall", "Shop name", 100, true);
    InputField& empty = TheHub().MakeTallInput(*Column, "Empty", {}, "Store", 100, false);
    Step();
    EXPECT_EQ(filled.Text(), "Mega Mall");
    EXPECT_TRUE(Shows("Mega Mall"));
    EXPECT_FALSE(Shows("Shop name"));
    EXPECT_TRUE(Shows("Store"));
    EXPECT_EQ(SizeOf(empty).y, 144);
}

TEST_F(HubKit, ALineImageNeverRunsBackwards)
{
    // The end, 0.2, lies before the start, 0.6. It is raised to the start, which gives a bar of no
    // width instead of a negative one.
    UiImage& bar = TheHub().MakeLineImage(*Column, "Bar", MintAccent, 0.6f, 0.2f);
    EXPECT_EQ(Ui::RectOf(bar).Placement().AnchorMin.x, 0.6f);
    EXPECT_EQ(Ui::RectOf(bar).Placement().AnchorMax.x, 0.6f);
}

// One state of the line and what it must look like. The scooter stands at the middle of its step's
// fifth, 0.1 + 0.2 * step, so step 2 gives 0.5; step -1, before the first, is held at 0.1.
struct ProgressCase
{
    int Step;
    bool Failed;
    float ScooterX;
    std::array<Color, 5> Dots;
};

TEST_F(HubKit, TheProgressLinePlacesTheScooterAndColoursTheSteps)
{
    constexpr Color done{0.7f, 0.95f, 0.87f, 1};
    const Color white = Color::White;
    // Dots before the current step are done, the current one is mint, or coral after a failure,
    // and later ones stay white.
    const std::vector<ProgressCase> cases{
        {-1, false, 0.1f, {white, white, white, white, white}},
        {4, false, 0.9f, {done, done, done, done, MintAccent}},
        {2, true, 0.5f, {done, done, CoralPop, white, white}},
    };
    for (const ProgressCase& c : cases)
    {
        SCOPED_TRACE(c.Step);
        // A key of its own: a key seen before glides from its old place.
        Node& line = TheHub().BuildProgressLine(*Column, c.Step, c.Failed, true, Format("order-{0}", c.Step));
        EXPECT_EQ(line.FindChild("FailRibbon") != nullptr, c.Failed);
        EXPECT_FLOAT_EQ(Ui::RectOf(*line.FindChild("ScooterLane/Scooter")).Placement().AnchorMin.x, c.ScooterX);
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(line.FindChild(Format("Dots/Cell{0}/Dot", n))->Get<UiImage>()->Color(), c.Dots[n]) << n;
        const Color fill = line.FindChild("Dots/FillBackground")->Get<UiImage>()->Color();
        EXPECT_EQ(fill, c.Failed ? CoralPop : MintAccent);
        // Removed so that the lines of earlier cases do not pile up in the column.
        line.Destroy();
    }
}
} // namespace
} // namespace Testing
