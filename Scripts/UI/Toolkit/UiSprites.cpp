/*
 * Paints shapes into bitmaps pixel by pixel and keeps the finished sprites in one Sprites store
 * per world. A request turns its arguments into a slot or key, takes a reference to that entry and
 * paints only while the entry is null, so later calls just look it up. RoundedShape paints both
 * rounded kinds: the caller's function gives the colour at a height, and Coverage the share of the
 * pixel inside the outline. Row 0 is a bitmap's bottom, so heights run from 0 there to 1 at the
 * top.
 */
#include "Scripts/UI/Toolkit/UiSprites.h"

#include <array>
#include <unordered_map>

namespace ZuviQuest::UI::UiSprites
{
namespace
{
constexpr float SheenStart = 0.58f;
constexpr float SheenEnd = 0.96f;
constexpr float SheenStrength = 0.22f;
constexpr int ChevronPixels = 64;
constexpr float ChevronReachPixels = 5.7f;

/// The radii below this find their plain rounded rectangle by index, as nearly every panel's does.
constexpr int IndexedRadii = 128;

/// Ties go to even.
std::uint8_t ToByte(float channel)
{
    // The clamp keeps the cast within a byte's range, which ChevronDown relies on for its alpha.
    // 0.5 gives 127.5 and so 128.
    return static_cast<std::uint8_t>(std::nearbyint(Clamp01(channel) * 255));
}

Color32 ToBytes(Color color)
{
    return {ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A)};
}

std::uint32_t PackedOf(Color32 color)
{
    return std::uint32_t(color.R) << 24 | std::uint32_t(color.G) << 16 | std::uint32_t(color.B) << 8 | color.A;
}

/// What makes two gradients differ: the radius, both colours as bytes and the two switches.
struct GradientKey
{
    bool operator==(const GradientKey&) const = default;

    int Radius;
    std::uint32_t Top;
    std::uint32_t Bottom;
    bool Sheen;
    bool TopCornersOnly;
};

struct GradientKeyHash
{
    std::size_t operator()(const GradientKey& key) const
    {
        const std::uint64_t colours = std::uint64_t(key.Top) << 32 | key.Bottom;
        const std::uint64_t rest = std::uint64_t(std::uint32_t(key.Radius)) << 2 | std::uint64_t(key.Sheen) << 1 |
                                   std::uint64_t(key.TopCornersOnly);
        return std::hash<std::uint64_t>{}(colours * 0x9E3779B97F4A7C15ull ^ rest);
    }
};

/// The texture's name, as it has always read: radius, colours in hex and the switches.
std::string GradientName(const GradientKey& key)
{
    return fmt::format("UiGrad_{}_{:08X}_{:08X}_{:d}_{:d}", key.Radius, key.Top, key.Bottom, key.Sheen,
                       key.TopCornersOnly);
}

struct Sprites
{
    /// Two per radius: all corners round, then only the top ones.
    std::array<SpritePtr, 2 * IndexedRadii> Indexed;
    // For radii outside the index, under the same slot number. A map's entries stay put when it
    // grows, so the references handed out remain valid.
    std::unordered_map<std::int64_t, SpritePtr> Cache;
    std::unordered_map<GradientKey, SpritePtr, GradientKeyHash> GradCache;
    SpritePtr ChevronDown;
};

struct RoundedShape
{
    int Width;
    int Height;
    int Radius;
    bool TopCornersOnly;

    float Coverage(int x, int y) const
    {
        const bool inCornerColumn = x < Radius || x >= Width - Radius;
        const bool inCornerRow = y >= Height - Radius || (y < Radius && !TopCornersOnly);
        if (!inCornerColumn || !inCornerRow)
            return 1;
        // The half pixel makes both sides match: with radius 4 and width 10 the centres are 3.5
        // and 5.5, each 3.5 away from its outermost pixel, 0 or 9.
        const Vec2 center = Vec2(x < Radius ? Radius : Width - Radius, y < Radius ? Radius : Height - Radius) - 0.5f;
        return Clamp01(static_cast<float>(Radius) + 0.5f - Distance(Vec2(x, y), center));
    }

    template <class RowColor>
    SpritePtr Paint(std::string name, RowColor rowColor) const
    {
        Bitmap pixels = Bitmap::Generate(Width, Height, [&](int x, int y) {
            const Color color = rowColor(static_cast<float>(y) / static_cast<float>(Height - 1));
            return ToBytes(color.WithAlpha(color.A * Coverage(x, y)));
        });
        return Sprite::Create(Texture::Create(std::move(pixels), {.Name = std::move(name)}),
                              SpriteBorder::All(static_cast<float>(Radius)));
    }
};

// Rounded finds a sprite by index; these two, for a radius beyond the index and for a sprite not yet made, are out of
// its way.

[[gnu::noinline]] SpritePtr& UnindexedRounded(Sprites& sprites, std::int64_t slot)
{
    return sprites.Cache[slot];
}

[[gnu::noinline]] void PaintRounded(SpritePtr& sprite, int radius, bool topCornersOnly)
{
    // Two pixels stay between the borders to be stretched; they also keep Height - 1 above zero at
    // radius 0.
    const RoundedShape shape{2 * radius + 2, 2 * radius + 2, radius, topCornersOnly};
    sprite = shape.Paint(fmt::format("UiRounded_{}{}", radius, topCornersOnly ? "_top" : ""),
                         [](float) { return Color::White; });
}

Color WithSheen(Color color, float height)
{
    if (height <= SheenStart)
        return color;
    // SheenStart is both the height where the sheen begins and the low end of its factor. At the
    // very top the mix towards white is 0.22 * 0.96, about 0.21.
    return Lerp(color, Color::White, SheenStrength * Lerp(SheenStart, SheenEnd, SmoothStep01(height)));
}
} // namespace

const SpritePtr& Rounded(int radius, bool topCornersOnly)
{
    Sprites& sprites = Static<Sprites>();
    const std::int64_t slot = std::int64_t(radius) * 2 + (topCornersOnly ? 1 : 0);
    SpritePtr& sprite =
        radius >= 0 && radius < IndexedRadii ? sprites.Indexed[std::size_t(slot)] : UnindexedRounded(sprites, slot);
    if (!sprite)
        PaintRounded(sprite, radius, topCornersOnly);
    return sprite;
}

const SpritePtr& RoundedGradient(int radius, Color topColor, Color bottomColor, bool glossyTopSheen,
                                 bool topCornersOnly)
{
    // The key holds rounded bytes, while the painting below uses the first caller's exact colours.
    const GradientKey key{radius, PackedOf(ToBytes(topColor)), PackedOf(ToBytes(bottomColor)), glossyTopSheen,
                          topCornersOnly};
    SpritePtr& sprite = Static<Sprites>().GradCache[key];
    if (!sprite)
    {
        // At radius 28 this is 64 by 84, at 44 it is 96 by 104, so rows are left between the
        // borders for the gradient.
        const RoundedShape shape{std::max(2 * radius + 8, 64), std::max(2 * radius + 16, 84), radius, topCornersOnly};
        sprite = shape.Paint(GradientName(key), [&](float height) {
            const Color color = Lerp(bottomColor, topColor, height);
            return glossyTopSheen ? WithSheen(color, height) : color;
        });
    }
    return sprite;
}

SpritePtr ChevronDown()
{
    SpritePtr& sprite = Static<Sprites>().ChevronDown;
    if (!sprite)
    {
        Bitmap pixels = Bitmap::Generate(ChevronPixels, ChevronPixels, [](int x, int y) {
            const Vec2 p(x, y);
            const float distance = std::min(DistToSegment(p, {14, 41}, {32, 22}), DistToSegment(p, {32, 22}, {50, 41}));
            // Solid up to 4.7 pixels from the strokes' centre line, then fading to nothing at 5.7;
            // ToByte does the clamping.
            return ToBytes(Color::White.WithAlpha(ChevronReachPixels - distance));
        });
        sprite = Sprite::Create(Texture::Create(std::move(pixels), {.Name = "UiChevronDown"}));
    }
    return sprite;
}

float DistToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const float lengthSquared = LengthSquared(ab);
    // Projects p on the line through a and b, where the factor is 0 at a and 1 at b; past the ends
    // the result rests on Lerp holding it to that range. A segment shorter than 0.01 counts as the
    // point a, which avoids dividing by zero.
    return Distance(p, lengthSquared < 0.0001f ? a : Lerp(a, b, glm::dot(p - a, ab) / lengthSquared));
}
} // namespace ZuviQuest::UI::UiSprites
