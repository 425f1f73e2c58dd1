#include "Scripts/UI/Toolkit/Theme.h"

#include "Engine/Ui/Text/Font.h"
#include "Scripts/UI/Toolkit/PibboButtonBounce.h"

#include <array>
#include <bit>
#include <cstdint>

namespace ZuviQuest::UI
{
namespace
{
constexpr float LipSaturation = 1.18f;
constexpr float LipValue = 0.76f;
constexpr float LipAlpha = 0.96f;

struct Fonts
{
    // The face's Latin kerning moves a capital V 150 units toward any glyph before it, into the stem of an I, R or M
    // ("LIVE" would read "LVE"); its other pairs are sound.
    const Font* Heading = Font::Load("PibboGo/Fonts/Fredoka-Bold SDF", {.UnkernedBefore = U"V"});
    const Font* Body = Font::Load("PibboGo/Fonts/Nunito-Bold SDF");
    /// Each with the other standing in for it where it is missing, chosen once.
    const Font* HeadingOrBody = Heading ? Heading : Body;
    const Font* BodyOrHeading = Body ? Body : Heading;
};

/// Equal bits give equal results, whatever the floats compare as.
bool IsSameBits(Color a, Color b)
{
    using Bits = std::array<std::uint32_t, 4>;
    const auto x = std::bit_cast<Bits>(a);
    const auto y = std::bit_cast<Bits>(b);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

/// The lip shades of the last few button colours: a screen uses a handful, and each would cost two colour-space
/// conversions per button.
struct LipShades
{
    std::array<std::pair<Color, Color>, 8> Known{};
    std::size_t Count = 0;
    std::size_t Next = 0;
};

/// A colour's lip shade, worked out and remembered: out of the way of finding one known already.
[[gnu::noinline]] Color RememberLipShade(LipShades& shades, Color bgColor)
{
    const Color shade = GetPlushLipColor(bgColor).WithAlpha(LipAlpha);
    shades.Known[shades.Next] = {bgColor, shade};
    shades.Next = (shades.Next + 1) % shades.Known.size();
    shades.Count = std::min(shades.Count + 1, shades.Known.size());
    return shade;
}
} // namespace

const Font* HeadingFont()
{
    return Static<Fonts>().HeadingOrBody;
}

const Font* BodyFont()
{
    return Static<Fonts>().BodyOrHeading;
}

TextStyle HeadingStyle(float size, Color color, Align align)
{
    return {.font = Static<Fonts>().HeadingOrBody, .size = size, .color = color, .align = align};
}

TextStyle BodyStyle(float size, Color color, Align align)
{
    return {.font = Static<Fonts>().BodyOrHeading, .size = size, .color = color, .align = align};
}

void ShowArtwork(UiImage& image, const SpritePtr& sprite, bool keepAspect)
{
    if (!sprite)
        return;
    image.SetSprite(sprite);
    image.SetColor(Color::White);
    image.SetKeepAspect(keepAspect);
}

void EnsureCartoonOutline(Ui::NodeArg node, Color color, float thickness)
{
    Ui::SetOutline(node, color, thickness);
}

void EnsureCartoonBevelShadow(Ui::NodeArg node, float yOffset)
{
    Ui::SetShadow(node, {0.08f, 0.13f, 0.22f, 0.45f}, {0, yOffset});
}

void AddCartoonTextShadow(Ui::NodeArg node)
{
    Ui::SetShadow(node, {0.06f, 0.11f, 0.20f, 0.72f}, {0, -3});
}

Color GetPlushLipColor(Color bgColor)
{
    const Hsv hsv = bgColor.ToHsv();
    return Color::FromHsv({hsv.H, Clamp01(hsv.S * LipSaturation), Clamp01(hsv.V * LipValue)});
}

Color PlushLipShadowColor(Color bgColor)
{
    LipShades& shades = Static<LipShades>();
    for (std::size_t i = 0; i < shades.Count; ++i)
        if (IsSameBits(shades.Known[i].first, bgColor))
            return shades.Known[i].second;
    return RememberLipShade(shades, bgColor);
}

void SetPlushLip(Ui::NodeArg node, Color bgColor, float lipDepth)
{
    Ui::SetShadow(node, PlushLipShadowColor(bgColor), {0, lipDepth});
}

void StylePlushButton(Ui::NodeArg node, Color bgColor, float outlineWidth, float lipDepth)
{
    EnsureCartoonOutline(node, NavyInk, outlineWidth);
    SetPlushLip(node, bgColor, lipDepth);
    node->GetOrAdd<PibboButtonBounce>();
}
} // namespace ZuviQuest::UI
