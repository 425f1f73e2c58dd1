/*
 * Draws the icons in code by asking of each pixel whether a shape covers it. Each Make method
 * hands Paint a test put together from the box, circle and ellipse helpers, and Paint turns the
 * answers into a texture and a sprite.
 */
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"

#include "Engine/Render/Bitmap.h"

// The shell's four generated icons: opaque white where the shape covers a pixel, clear elsewhere, without smoothing;
// the image that shows one gives it its colour. Pixel (0, 0) is the bottom-left corner.

namespace ZuviQuest::UI
{
namespace
{
constexpr int GridPixels = 96;
constexpr int MicPixels = 128;
constexpr int ChatPixels = 96;
constexpr int NotePixels = 128;

template <class Covers>
SpritePtr Paint(std::string name, int size, Covers covers)
{
    Bitmap pixels = Bitmap::Generate(size, size, [&](int x, int y) {
        // Clear pixels keep white as their colour, so filtering at an edge does not mix in a dark
        // fringe.
        return covers(x, y) ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, 0};
    });
    return Sprite::Create(Texture::Create(std::move(pixels), {.Name = std::move(name)}));
}

// Both ends are included: columns 59 to 69 are 11 pixels wide.
bool InColumnsAndRows(int x, int y, int x0, int x1, int y0, int y1)
{
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool WithinOf(int x, int y, Vec2 centre, float radius)
{
    return Distance(Vec2(x, y), centre) <= radius;
}

bool InEllipse(int x, int y, Vec2 centre, Vec2 half)
{
    const Vec2 d = (Vec2(x, y) - centre) / half;
    return glm::dot(d, d) <= 1;
}
} // namespace

// Clamps the pixel into the box shrunk by the radius and measures the distance to that point. In
// the box at (12, 52), 32 wide with radius 9, the corner pixel is 12.7 from (21, 61) and stays
// clear. The radius must not exceed half of either side, or the clamp's limits would cross.
bool PibboMainMenuAndQuickHud::InRoundedBox(int x, int y, int bx, int by, int bw, int bh, int rad)
{
    if (x < bx || x >= bx + bw || y < by || y >= by + bh)
        return false;
    const float cx = Clamp(static_cast<float>(x), static_cast<float>(bx + rad), static_cast<float>(bx + bw - rad));
    const float cy = Clamp(static_cast<float>(y), static_cast<float>(by + rad), static_cast<float>(by + bh - rad));
    return Distance(Vec2(x, y), Vec2(cx, cy)) <= static_cast<float>(rad);
}

SpritePtr PibboMainMenuAndQuickHud::MakeGridIcon()
{
    return Paint("MenuGridIcon", GridPixels, [](int x, int y) {
        return InRoundedBox(x, y, 12, 52, 32, 32, 9) || InRoundedBox(x, y, 52, 52, 32, 32, 9) ||
               InRoundedBox(x, y, 12, 12, 32, 32, 9) || InRoundedBox(x, y, 52, 12, 32, 32, 9);
    });
}

SpritePtr PibboMainMenuAndQuickHud::MakeMicIcon()
{
    return Paint("MicIcon", MicPixels, [](int x, int y) {
        // The cradle is a ring from 27 to 36 around this centre, cut off above row 66 to leave a U
        // that meets the stem.
        const float cradle = Distance(Vec2(x, y), Vec2(64, 62));
        return InRoundedBox(x, y, 45, 52, 38, 60, 19) || InRoundedBox(x, y, 42, 12, 44, 10, 5) ||
               InColumnsAndRows(x, y, 59, 69, 16, 35) || (y < 67 && cradle >= 27 && cradle <= 36);
    });
}

SpritePtr PibboMainMenuAndQuickHud::MakeChatBubbleIcon()
{
    return Paint("ChatBubbleIcon", ChatPixels, [](int x, int y) {
        // The second condition cuts the tail to a triangle: column 20 is filled from row 10,
        // column 38 only at row 28.
        const bool tail = InColumnsAndRows(x, y, 20, 38, 10, 28) && y - 10 >= x - 20;
        const bool dot = WithinOf(x, y, {32, 54}, 5) || WithinOf(x, y, {48, 54}, 5) || WithinOf(x, y, {64, 54}, 5);
        return (InRoundedBox(x, y, 10, 26, 76, 56, 20) || tail) && !dot;
    });
}

SpritePtr PibboMainMenuAndQuickHud::MakeMusicNoteIcon()
{
    return Paint("MusicNoteIcon", NotePixels, [](int x, int y) {
        constexpr float BeamSlope = (102.0f - 92.0f) / (103.0f - 44.0f);
        // The beam rises from row 92 at the left stem to row 102 at the right one, and is about 15
        // pixels thick measured vertically.
        const float beamY = 92 + BeamSlope * static_cast<float>(x - 44);
        const bool beam = x >= 44 && x <= 103 && std::abs(static_cast<float>(y) - beamY) <= 7.5f;
        return InColumnsAndRows(x, y, 44, 53, 32, 96) || InColumnsAndRows(x, y, 94, 103, 42, 106) || beam ||
               InEllipse(x, y, {36, 30}, {17, 13}) || InEllipse(x, y, {86, 40}, {17, 13});
    });
}
} // namespace ZuviQuest::UI
