/*
 * Checks picture fingerprints against generated screens: one must survive its text form, ignore
 * stray pixels, and notice and locate small moves and recolourings. Malformed text must be
 * refused.
 */
#include "Tests/Support/PictureFingerprint.h"

#include <gtest/gtest.h>

namespace Testing
{
namespace
{
using Engine::Bitmap;
using Engine::Color32;

constexpr Color32 Cream{250, 244, 230};
constexpr Color32 Teal{40, 200, 170};

/// A cream screen of 540 x 1200 with a teal button whose top left corner is `left`, `top` from the top left.
Bitmap Screen(int left = 100, int top = 300, Color32 button = Teal)
{
    return Bitmap::Generate(540, 1200, [&](int x, int y) {
        // Bitmap rows count from the bottom, so y = 1199 is 0 from the top.
        const int fromTop = 1199 - y;
        const bool onButton = x >= left && x < left + 200 && fromTop >= top && fromTop < top + 80;
        return onButton ? button : Cream;
    });
}

TEST(PictureFingerprint, SurvivesItsTextAndIgnoresAFewStrayPixels)
{
    const auto kept = PictureFingerprint::Parse(PictureFingerprint::Of(Screen()).ToText());
    ASSERT_TRUE(kept);
    // 540 / 27 and 1200 / 60 make a cell 20 x 20 pixels.
    EXPECT_EQ(kept->Columns(), 27);
    EXPECT_EQ(kept->Rows(), 60);

    Bitmap noisy = Screen();
    // The eight pixels fall in different cells, so each is one of 400 in its cell.
    for (int i = 0; i < 8; ++i)
        noisy.At(i * 61, i * 137) = Color32(0, 0, 0);
    EXPECT_EQ(PictureFingerprint::Of(noisy).Compare(*kept).Cells, 0);
}

TEST(PictureFingerprint, CatchesAMovedOrRecolouredWidget)
{
    // The button's edges lie on cell borders, so moving it 4 pixels alters only a fifth of each
    // cell along them.
    const PictureFingerprint kept = PictureFingerprint::Of(Screen());
    struct Case
    {
        const char* What;
        Bitmap Picture;
    } cases[] = {
        {"moved 4 pixels right", Screen(104)},
        {"moved 4 pixels down", Screen(100, 304)},
        {"a little greener", Screen(100, 300, Color32(40, 220, 170))},
    };
    for (const Case& change : cases)
    {
        const auto difference = PictureFingerprint::Of(change.Picture).Compare(kept);
        EXPECT_GT(difference.Cells, 0) << change.What;
        // The box of the difference lies around the button, in the picture's pixels from the top left.
        EXPECT_GE(difference.Left, 80) << change.What;
        // Moved right, the button ends at 304, inside the cell that ends at 320.
        EXPECT_LE(difference.Right, 320) << change.What;
        EXPECT_GE(difference.Top, 280) << change.What;
        EXPECT_LE(difference.Bottom, 400) << change.What;
    }
    // With another picture size every cell of the new picture counts, even where both are cream.
    EXPECT_EQ(PictureFingerprint::Of(Bitmap(540, 960, Cream)).Compare(kept).Cells, 27 * 48);
}

TEST(PictureFingerprint, RefusesTextThatIsNoFingerprint)
{
    // A cell takes six hex digits, so "2 1" needs twelve in its one row.
    for (const char* text : {"", "2", "2 1", "2 x\nffffffffffff\n", "2 1\nffffff\n", "2 1\nffffffgggggg\n",
                             "1 2\nffffff\n", "0 0\n", "-1 1\nffffff\n"})
        EXPECT_FALSE(PictureFingerprint::Parse(text)) << text;
    EXPECT_TRUE(PictureFingerprint::Parse("2 1\nffffff000000\n"));
}
} // namespace
} // namespace Testing
