/*
 * Drives an immediate-mode Gui with simulated taps, drags and wheel turns. Show hangs a Panel on a
 * new node and steps once, so the controls exist before input arrives. Panel then reruns the
 * test's lambda on every OnGui, and results gather in locals that the lambda captures by
 * reference.
 */
#include "Engine/Ui/Immediate/Gui.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
struct Panel : Component, GuiHandler
{
    explicit Panel(std::function<void(Gui&)> draw) : Draw(std::move(draw)) {}
    void OnGui(Gui& gui) override { Draw(gui); }

    std::function<void(Gui&)> Draw;
};

class GuiTest : public DrivenUiTest
{
protected:
    void Show(std::function<void(Gui&)> draw)
    {
        Node::Create("Panel").Add<Panel>(std::move(draw));
        Step();
    }
};

TEST_F(GuiTest, OnlyTheTopmostEnabledControlUnderTheMatrixTakesAClick)
{
    std::string clicks;
    Show([&](Gui& gui) {
        // The matrix and Enabled must start afresh on each OnGui, or later frames would shift the
        // buttons and leave them disabled.
        gui.Translate({100, 200});
        gui.Scale(2);
        clicks += gui.Button({0, 0, 100, 40}, "Under") ? "u" : "";
        clicks += gui.Button({0, 0, 100, 40}, "Over") ? "o" : "";
        gui.Enabled = false;
        clicks += gui.Button({0, 50, 100, 40}, "Off") ? "x" : "";
    });

    // Points count y from the bottom, hence 2400 - y. Scaled and moved, "Over" spans x 100 to 300
    // and y 200 to 280 from the top, so (290, 270) hits it only if both transforms apply.
    TapAt({290, 2400 - 270});
    TapAt({290, 2400 - 370});
    // Released at x = 600, outside the button, so the press adds no second "o".
    DragBetween({290, 2400 - 270}, {600, 2400 - 270});
    EXPECT_EQ(clicks, "o");
    EXPECT_FALSE(CanTap("Under") || CanTap("Off"));
}

TEST_F(GuiTest, AButtonDisabledOnItsOwnIgnoresTapsAndLeavesTheRestEnabled)
{
    std::string clicks;
    Show([&](Gui& gui) {
        clicks += gui.Button({0, 0, 300, 40}, "Greyed", {.size = 30}, false) ? "g" : "";
        clicks += gui.Button({0, 100, 300, 40}, "Live", {.size = 30}, true) ? "l" : "";
        clicks += gui.Button({0, 200, 300, 40}, "After") ? "a" : "";
    });

    Tap("Live");
    Tap("After");
    EXPECT_FALSE(CanTap("Greyed"));
    EXPECT_EQ(clicks, "la");
}

TEST_F(GuiTest, TogglesAndSlidersReturnTheirNewValues)
{
    bool isOn = false;
    float height = 5;
    Show([&](Gui& gui) {
        isOn = gui.Toggle({0, 0, 300, 40}, isOn, "Area clear");
        height = gui.Slider({0, 100, 220, 40}, height, 1, 21);
    });

    Tap("Area clear");
    // The pointer ends well below the slider yet still moves it. 16 is 1 + 0.75 * 20, whereas a
    // plain 160 / 220 would give about 15.5.
    DragBetween({20, 2400 - 120}, {160, 2400 - 300});
    EXPECT_TRUE(isOn);
    EXPECT_NEAR(height, 16, 0.01f);
}

TEST_F(GuiTest, ADragScrollsAColumnWithoutClickingAndStopsAtItsEnd)
{
    float offset = 0;
    std::vector<int> clicked;
    Show([&](Gui& gui) {
        gui.BeginColumn({0, 0, 400, 300});
        gui.BeginScroll(offset);
        for (int row = 0; row < 20; ++row)
        {
            if (gui.Button(gui.Row(46), fmt::format("Row {}", row)))
                clicked.push_back(row);
        }
        gui.EndScroll(offset);
    });

    Drag("Row 4", {0, 120});
    EXPECT_NEAR(offset, 110, 15);
    Tap("Row 19");
    TurnWheel({200, 2300}, -100);
    // The offset stops at content less view, 1000 - 300; the rows take 20 * 46 = 920 and spacing
    // the other 80.
    EXPECT_EQ(offset, 700);
    EXPECT_THAT(clicked, testing::ElementsAre(19));
}
} // namespace
} // namespace Testing
