#include "Scripts/UI/Toolkit/Theme.h"

#include "Engine/Ui/Text/Font.h"
#include "Scripts/UI/Toolkit/PibboButtonBounce.h"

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
};
} // namespace

const Font* HeadingFont()
{
    const Fonts& fonts = Static<Fonts>();
    return fonts.Heading ? fonts.Heading : fonts.Body;
}

const Font* BodyFont()
{
    const Fonts& fonts = Static<Fonts>();
    return fonts.Body ? fonts.Body : fonts.Heading;
}

TextStyle HeadingStyle(float size, Color color, Align align)
{
    return {.font = HeadingFont(), .size = size, .color = color, .align = align};
}

TextStyle BodyStyle(float size, Color color, Align align)
{
    return {.font = BodyFont(), .size = size, .color = color, .align = align};
}

TextStyle Bold(TextStyle style)
{
    style.bold = true;
    return style;
}

TextStyle Ellipsis(TextStyle style)
{
    style.ellipsis = true;
    return style;
}

TextStyle SingleLine(TextStyle style)
{
    style.wrap = false;
    return Ellipsis(style);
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

void SetPlushLip(Ui::NodeArg node, Color bgColor, float lipDepth)
{
    Ui::SetShadow(node, GetPlushLipColor(bgColor).WithAlpha(LipAlpha), {0, lipDepth});
}

void StylePlushButton(Ui::NodeArg node, Color bgColor, float outlineWidth, float lipDepth)
{
    EnsureCartoonOutline(node, NavyInk, outlineWidth);
    SetPlushLip(node, bgColor, lipDepth);
    node->GetOrAdd<PibboButtonBounce>();
}
} // namespace ZuviQuest::UI
