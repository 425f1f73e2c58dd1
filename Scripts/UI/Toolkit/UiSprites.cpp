#include "Scripts/UI/Toolkit/UiSprites.h"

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

struct Sprites
{
    std::unordered_map<std::int64_t, SpritePtr> Cache;
    std::unordered_map<std::string, SpritePtr> GradCache;
    SpritePtr ChevronDown;
};

/// Ties go to even.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::nearbyint(Clamp01(channel) * 255));
}

Color32 ToBytes(Color color)
{
    return {ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A)};
}

std::string HexOf(Color color)
{
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A));
}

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

Color WithSheen(Color color, float height)
{
    if (height <= SheenStart)
        return color;
    return Lerp(color, Color::White, SheenStrength * Lerp(SheenStart, SheenEnd, SmoothStep01(height)));
}
} // namespace

SpritePtr Rounded(int radius, bool topCornersOnly)
{
    SpritePtr& sprite = Static<Sprites>().Cache[std::int64_t(radius) * 2 + (topCornersOnly ? 1 : 0)];
    if (!sprite)
    {
        const RoundedShape shape{2 * radius + 2, 2 * radius + 2, radius, topCornersOnly};
        sprite = shape.Paint(fmt::format("UiRounded_{}{}", radius, topCornersOnly ? "_top" : ""),
                             [](float) { return Color::White; });
    }
    return sprite;
}

SpritePtr RoundedGradient(int radius, Color topColor, Color bottomColor, bool glossyTopSheen, bool topCornersOnly)
{
    const std::string key =
        fmt::format("{}_{}_{}_{:d}_{:d}", radius, HexOf(topColor), HexOf(bottomColor), glossyTopSheen, topCornersOnly);
    SpritePtr& sprite = Static<Sprites>().GradCache[key];
    if (!sprite)
    {
        const RoundedShape shape{std::max(2 * radius + 8, 64), std::max(2 * radius + 16, 84), radius, topCornersOnly};
        sprite = shape.Paint("UiGrad_" + key, [&](float height) {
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
    return Distance(p, lengthSquared < 0.0001f ? a : Lerp(a, b, glm::dot(p - a, ab) / lengthSquared));
}
} // namespace ZuviQuest::UI::UiSprites
