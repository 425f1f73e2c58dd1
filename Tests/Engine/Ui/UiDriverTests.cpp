/*
 * Checks that the UI test driver finds buttons by their label text, scrolls a far row into view
 * before tapping it, and refuses a button that is disabled or covered.
 */
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiLabel.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
using UiDriverTest = DrivenUiTest;

TEST_F(UiDriverTest, ScrollsToItsTargetButNeverTapsThroughACover)
{
    Node& canvas = Ui::RootCanvas("Canvas");
    Node& rows = Ui::Scroll(canvas, "List", {}, Ui::Centered({800, 600})).Content();
    std::vector<int> clicked;
    for (int row = 0; row < 30; ++row)
    {
        Button& button = Ui::Button(rows, "Row", {}, {.height = 144});
        Ui::Label(button, "Label", fmt::format("Row {}", row), {});
        button.OnClick.Subscribe(this, [&, row] { clicked.push_back(row); });
        button.SetInteractable(row != 3);
    }

    // Rows of height 144 in a list 600 high put row 27 well below the view, and row 2 then needs a
    // scroll back.
    Tap("Row 27");
    Tap("Row 2");
    EXPECT_THAT(clicked, testing::ElementsAre(27, 2));
    EXPECT_FALSE(CanTap("Row 3"));

    // Added after the list, the image lies over it: taps are blocked, yet the row still counts as
    // shown until the canvas alpha is 0.
    Ui::Image(canvas, "Scrim");
    EXPECT_FALSE(CanTap("Row 2"));
    EXPECT_TRUE(Shows("Row 2"));
    canvas.Add<AlphaGroup>().SetAlpha(0);
    EXPECT_FALSE(Shows("Row 2"));
}
} // namespace
} // namespace Testing
