#include "Engine/Ui/UiLabel.h"

#include "Engine/Core/SameBits.h"
#include "Engine/Core/Services.h"
#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Text/ShapeCache.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace Engine
{
namespace
{
/// Bit for bit, which is stricter than ==, over the two runs of members that the padding leaves.
bool SameBits(const TextStyle& a, const TextStyle& b)
{
    constexpr std::size_t head = offsetof(TextStyle, strikeThrough) + sizeof(bool);
    constexpr std::size_t tail = offsetof(TextStyle, outlineWidth);
    constexpr std::size_t end = offsetof(TextStyle, autoSizeMin) + sizeof(float);
    static_assert(head + (end - tail) == sizeof(TextStyle::font) + sizeof(TextStyle::size) + sizeof(TextStyle::color) +
                                             sizeof(TextStyle::align) + sizeof(TextStyle::bold) +
                                             sizeof(TextStyle::wrap) + sizeof(TextStyle::ellipsis) +
                                             sizeof(TextStyle::maxLines) + sizeof(TextStyle::lineSpacing) +
                                             sizeof(TextStyle::margin) + sizeof(TextStyle::richText) +
                                             sizeof(TextStyle::strikeThrough) + sizeof(TextStyle::outlineWidth) +
                                             sizeof(TextStyle::outlineColor) + sizeof(TextStyle::autoSizeMin),
                  "every member lies in the two runs, and nothing else does");
    const auto* left = reinterpret_cast<const std::byte*>(&a);
    const auto* right = reinterpret_cast<const std::byte*>(&b);
    return SameBytes<head>(left, right) && SameBytes<end - tail>(left + tail, right + tail);
}

/// How far, in ems, a glyph's ink and its distance field may lie from the glyph's origin.
constexpr float GlyphReachEms = 2;

/// What labels last worked out from the world's shaped texts, so that the rows of a list that show one text in one
/// style and box share a single layout and measure it once. It has a fixed number of places, each taken by the last
/// text whose serial falls there, and holds a layout only while a label does, so it keeps no more however many texts
/// come and go.
class TextReuse
{
public:
    static TextReuse& Get() { return Static<TextReuse>(); }

    std::shared_ptr<const TextLayout> LayOut(const ShapedText& text, const TextStyle& style, const Box2& box)
    {
        if (text.Serial == 0)
            return std::make_shared<const TextLayout>(LayOutText(text, style, box));
        Laid& laid = _laid[text.Serial % Places];
        if (laid.Serial == text.Serial && laid.Box == box && laid.Style == style)
            if (auto layout = laid.Layout.lock())
                return layout;
        // Made apart from its count, so that what is kept here of a layout that no label holds any more is small.
        std::shared_ptr<const TextLayout> layout(new TextLayout(LayOutText(text, style, box)));
        laid = {text.Serial, style, box, layout};
        return layout;
    }

    Vec2 Measure(const ShapedText& text, const TextStyle& style, float width)
    {
        if (text.Serial == 0)
            return MeasureText(text, style, width);
        // A label asks for its unbounded width and then for its height at a width, so each has its own place.
        Measured& measured = _measured[(text.Serial % Places) * 2 + (std::isfinite(width) ? 1 : 0)];
        // Infinite widths compare equal, so the unbounded measure is found again too.
        if (measured.Serial != text.Serial || measured.Width != width || measured.Style != style)
            measured = {text.Serial, style, width, MeasureText(text, style, width)};
        return measured.Size;
    }

private:
    static constexpr std::size_t Places = 1024;

    struct Laid
    {
        std::uint64_t Serial = 0;
        TextStyle Style;
        Box2 Box;
        std::weak_ptr<const TextLayout> Layout;
    };
    struct Measured
    {
        std::uint64_t Serial = 0;
        TextStyle Style;
        float Width = 0;
        Vec2 Size{0, 0};
    };

    std::array<Laid, Places> _laid;
    std::array<Measured, 2 * Places> _measured;
};
} // namespace

Vec2 UiLabel::PreferredSize(float width) const
{
    return TextReuse::Get().Measure(Shaped(), _style, width);
}

UiLabel::UiLabel(std::string_view text, const TextStyle& style) : Graphic(style.color), _text(text), _style(style)
{
    IsHitTarget = false;
}

void UiLabel::TakeOverText(std::string_view text, std::string* made, const TextStyle& style)
{
    TakeOverGraphic(style.color, false);
    _isHandedKept = false;
    // What it worked out holds only for the same text and style.
    if (text != _text)
    {
        KeepHanded();
        if (made != nullptr)
            _text = std::move(*made);
        else
            _text = text;
        _shaped.reset();
        _layout.reset();
    }
    if (!SameBits(style, _style))
    {
        KeepHanded();
        if (style.font != _style.font || style.richText != _style.richText)
            _shaped.reset();
        _style = style;
        _layout.reset();
    }
}

void UiLabel::KeepHanded()
{
    if (IsHandedOn() && !std::exchange(_isHandedKept, true))
    {
        _handedText = _text;
        _handedStyle = _style;
        MarkToSettle();
    }
}

void UiLabel::SettleHandedOn(bool isNodeChanged)
{
    const bool isContentChanged =
        std::exchange(_isHandedKept, false) && (_text != _handedText || _style != _handedStyle);
    _handedText.clear();
    SettleGraphic(isContentChanged, isNodeChanged);
}

void UiLabel::SetText(std::string_view text)
{
    if (text == _text)
        return;
    KeepHanded();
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
    KeepHanded();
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
    const Box2& origins = GlyphOrigins(layout);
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
        _layout = TextReuse::Get().LayOut(Shaped(), _style, box);
        _layoutBox = box;
        _areGlyphsInAtlas = false;
    }
    return *_layout;
}

UiLabel& Ui::Label(NodeArg parent, std::string_view name, std::string_view text, const TextStyle& style,
                   const Slot& slot)
{
    return Box(parent, name, slot).Add<UiLabel>(text, style);
}

template <std::same_as<std::string> Text>
UiLabel& Ui::Label(NodeArg parent, std::string_view name, Text&& text, const TextStyle& style, const Slot& slot)
{
    return Box(parent, name, slot).Add<UiLabel>(std::move(text), style);
}
template UiLabel& Ui::Label<std::string>(NodeArg, std::string_view, std::string&&, const TextStyle&, const Slot&);
} // namespace Engine
