/*
 * Checks pictures from the pixels up: encoding, decoding and scaling of bitmaps, loading of
 * sprites and textures from the resources, and the fitting of the virtual screen into a window.
 * Row 0 of a bitmap is the bottom one, which the red and blue test picture makes visible.
 */
#include "Engine/Render/Resources.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{

constexpr Color32 Red{255, 0, 0}, Blue{0, 0, 255};

Bitmap RedBelowBlue()
{
    return Bitmap::Generate(48, 32, [](int, int y) { return y < 16 ? Red : Blue; });
}

TEST(Bitmap, KeepsItsBottomRowThroughBothFileFormats)
{
    auto picture = RedBelowBlue();
    // One translucent pixel in the top right corner would show a flip or a lost alpha in the PNG;
    // the JPEG is lossy and has no alpha, so it is compared loosely, in plain areas.
    picture.At(47, 31) = {10, 20, 30, 40};

    const auto png = Bitmap::Decode(picture.EncodePng()).value();
    EXPECT_TRUE(std::ranges::equal(png.Pixels(), picture.Pixels()));

    const auto jpeg = Bitmap::Decode(picture.EncodeJpeg()).value();
    EXPECT_EQ(jpeg.Width(), 48);
    EXPECT_GT(jpeg.At(5, 2).R, 240);
    EXPECT_GT(jpeg.At(5, 29).B, 240);
}

TEST(Bitmap, RefusesBrokenAndOversizedFiles)
{
    for (const auto& file : {RedBelowBlue().EncodePng(), RedBelowBlue().EncodeJpeg()})
    {
        for (const size_t length : {size_t(0), size_t(3), size_t(30), file.size() - 20})
            EXPECT_FALSE(Bitmap::Decode(file.substr(0, length))) << length;
        EXPECT_FALSE(Bitmap::Decode(file, 48 * 32 - 1));
        EXPECT_EQ(Bitmap::ReadSize(file), (std::array{48, 32}));
        EXPECT_FALSE(Bitmap::ReadSize(file, 48 * 32 - 1));
        EXPECT_FALSE(Bitmap::ReadSize(file.substr(0, 3)));
        for (size_t i = 0; i < file.size(); ++i)
        {
            auto garbled = file;
            garbled[i] ^= 0x5A;
            // The result doesn't matter here; decoding a file with one byte changed just has to
            // return, and the limit of 65,536 pixels bounds what a garbled size can ask for.
            Bitmap::Decode(garbled, 1 << 16);
        }
    }
    EXPECT_FALSE(Bitmap::Decode(Bitmap(Bitmap::MaxSide + 1, 1).EncodePng()));
    EXPECT_FALSE(Bitmap::ReadSize(Bitmap(Bitmap::MaxSide + 1, 1).EncodePng()));
}

TEST(Bitmap, ScalesWithoutAliasingOrDarkFringes)
{
    const auto stripes = Bitmap::Generate(64, 8, [](int x, int) { return x % 2 ? Red : Color32(); });
    // A small pixel covers four red and four transparent columns: alpha falls to about 128, while
    // red stays 255 because transparent pixels carry no weight in the colour.
    const Color32 pixel = stripes.Scaled(8, 2).At(3, 1);
    EXPECT_EQ(pixel.R, 255);
    EXPECT_NEAR(pixel.A, 128, 2);
    EXPECT_EQ(RedBelowBlue().Scaled(100, 100).At(99, 0), Red);
}

using Pictures = WorldTest;

TEST_F(Pictures, LoadOnceByPathAndOnlyFromTheResources)
{
    const auto logo = Sprite::Load("PibboGo/PibboGo_Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo, Sprite::Load("PibboGo/PibboGo_Logo"));
    EXPECT_EQ(logo->Name, "PibboGo_Logo");
    // Sized from the header at once, decoded when read.
    EXPECT_EQ(logo->Texture->Width(), 820);
    EXPECT_EQ(logo->Texture->Pixels().Width(), 820);
    EXPECT_EQ(logo->Texture->Pixels().Height(), logo->Texture->Height());
    EXPECT_FALSE(Sprite::Load("PibboGo/Missing"));
    EXPECT_FALSE(Resources::Find("../build.ninja"));
    EXPECT_FALSE(Resources::Find("/etc/passwd"));
}

TEST_F(Pictures, TakeOverWhatWasDecodedAheadAsIfLoadedThen)
{
    Texture::Prefetch({"PibboGo/Korvane_Logo", "PibboGo/Missing"});
    const TexturePtr early = Texture::Load("PibboGo/Korvane_Logo");
    ASSERT_TRUE(early);
    EXPECT_EQ(early, Texture::Load("PibboGo/Korvane_Logo"));
    EXPECT_EQ(early->Name(), "Korvane_Logo");
    const auto file = Bitmap::Decode(Resources::Read("PibboGo/Korvane_Logo", {".png"}).value()).value();
    EXPECT_EQ(early->Width(), file.Width());
    EXPECT_TRUE(std::ranges::equal(early->Pixels().Pixels(), file.Pixels()));
    EXPECT_FALSE(Texture::Load("PibboGo/Missing"));
}

using VirtualScreen = WorldTest;

TEST_F(VirtualScreen, FollowsPortraitWindowsAndLetterboxesOthers)
{
    // The screen is 1080 wide. 500 by 1000 gives 1080 × 2 = 2160; 1600 by 800 is held at 1920, so
    // the picture is 450 wide with (1600 - 450) / 2 = 575 on either side; 360 by 1000 is held at
    // 2400, so it is 800 high with 100 above and below.
    const struct
    {
        int WindowWidth, WindowHeight, Height;
        Rect Viewport;
    } cases[] = {{500, 1000, 2160, {0, 0, 500, 1000}},
                 {1600, 800, 1920, {575, 0, 450, 800}},
                 {360, 1000, 2400, {0, 100, 360, 800}}};
    for (const auto& [width, height, screenHeight, viewport] : cases)
    {
        Screen::FitWindow(width, height);
        EXPECT_EQ(Screen::Height(), screenHeight);
        EXPECT_EQ(Screen::Viewport(), viewport);
        // Window y runs down and screen y runs up, so the viewport's first corner is the top left
        // of the screen.
        EXPECT_EQ(Screen::FromWindow(viewport.Min()), Vec2(0, screenHeight));
        EXPECT_EQ(Screen::FromWindow(viewport.Max()), Vec2(1080, 0));
    }
}

} // namespace
} // namespace Testing
