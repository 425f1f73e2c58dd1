#include "Engine/Ui/UiLabel.h"

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Text/ShapeCache.h"

#include <cmath>

namespace Engine
{
namespace
{
/// How far, in ems, a glyph's ink and its distance field may lie from the glyph's origin.
constexpr float GlyphReachEms = 2;

/// The layout of `text` in `box`: the one that the last label of this text made where it was made alike, since a
/// list's rows repeat their texts.
std::shared_ptr<const TextLayout> LayOutShared(const ShapedText& text, const TextStyle& style, const Box2& box)
{
    std::optional<ShapedText::LaidOut>& last = text.LastLaidOut;
    if (!last || last->Box != box || last->Style != style)
        last = {style, box, std::make_shared<const TextLayout>(LayOutText(text, style, box))};
    return last->Layout;
}
} // namespace

Vec2 UiLabel::PreferredSize(float width) const
{
    const ShapedText& text = Shaped();
    std::optional<ShapedText::Measured>& last = text.LastMeasured[std::isfinite(width) ? 1 : 0];
    // Infinite widths compare equal, so the unbounded measure is found again too.
    if (!last || last->Width != width || last->Style != _style)
        last = {_style, width, MeasureText(text, _style, width)};
    return last->Size;
}

UiLabel::UiLabel(std::string text, const TextStyle& style) : _text(std::move(text)), _style(style)
{
    IsHitTarget = false;
    SetColor(style.color);
}

void UiLabel::SetText(std::string_view text)
{
    if (text == _text)
        return;
    _text = text;
    _shaped.reset();
    _layout.reset();
    MarkContentDirty();
}

TextStyle UiLabel::Style() const
{
    TextStyle style = _style;
    style.color = Color();
    return style;
}

void UiLabel::SetStyle(const TextStyle& style)
{
    SetColor(style.color);
    if (style == Style())
        return;
    if (style.font != _style.font || style.richText != _style.richText)
        _shaped.reset();
    _style = style;
    _layout.reset();
    MarkContentDirty();
}

void UiLabel::SetFontSize(float size)
{
    Change(&TextStyle::size, size);
    Change(&TextStyle::autoSizeMin, 0.0f);
}

void UiLabel::SetSingleLine()
{
    SetWrap(false);
    SetEllipsis(true);
}

LayoutSize UiLabel::Measure(UiAxis axis) const
{
    return {.Preferred = axis == Horizontal ? PreferredWidth() : PreferredHeight()};
}

void UiLabel::CopyFrom(const UiLabel& original, const CloneMap&)
{
    CopyGraphic(original);
    _text = original._text;
    _style = original._style;
    _shaped = original._shaped;
    _layout.reset();
}

std::optional<Box2> UiLabel::Reach(const Box2& box) const
{
    const TextLayout& layout = LaidOutIn(box);
    if (layout.Glyphs.empty())
        return box;
    Box2 origins{Vec2(Infinity), Vec2(-Infinity)};
    for (const TextLayout::Glyph& glyph : layout.Glyphs)
    {
        const Vec2 origin = glyph.Pen + Vec2(glyph.Shape.OffsetX, glyph.Shape.OffsetY) * layout.Size;
        const Vec2 end = origin + Vec2(glyph.Advance, 0);
        origins = {glm::min(origins.Min, glm::min(origin, end)), glm::max(origins.Max, glm::max(origin, end))};
    }
    const Vec2 room(GlyphReachEms * layout.Size);
    return Box2{glm::min(box.Min, origins.Min - room), glm::max(box.Max, origins.Max + room)};
}

void UiLabel::BuildMesh(UiMesh& mesh, const Box2& box)
{
    AddTextToMesh(LaidOutIn(box), Style(), mesh);
    _areGlyphsInAtlas = true;
}

const ShapedText& UiLabel::Shaped() const
{
    if (!_shaped)
        _shaped = ShapeCache::Get().Shape(_text, _style);
    return *_shaped;
}

void UiLabel::SkipMesh(const Box2& box)
{
    const TextLayout& layout = LaidOutIn(box);
    if (!std::exchange(_areGlyphsInAtlas, true))
        AddTextToAtlas(layout);
}

const TextLayout& UiLabel::LaidOutIn(const Box2& box) const
{
    if (!_layout || _layoutBox != box)
    {
        _layout = LayOutShared(Shaped(), _style, box);
        _layoutBox = box;
        _areGlyphsInAtlas = false;
    }
    return *_layout;
}

UiLabel& Ui::Label(NodeArg parent, std::string name, std::string text, const TextStyle& style, const Slot& slot)
{
    return Box(parent, std::move(name), slot).Add<UiLabel>(std::move(text), style);
}
} // namespace Engine
