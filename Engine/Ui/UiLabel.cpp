#include "Engine/Ui/UiLabel.h"

#include "Engine/Ui/Builders.h"

namespace Engine
{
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
}

void UiLabel::BuildMesh(UiMesh& mesh, const Box2& box)
{
    AddTextToMesh(LayOutText(Shaped(), _style, box), Style(), mesh);
}

const ShapedText& UiLabel::Shaped() const
{
    if (!_shaped)
        _shaped = ShapeText(_text, _style);
    return *_shaped;
}

UiLabel& Ui::Label(NodeArg parent, std::string name, std::string text, const TextStyle& style, const Slot& slot)
{
    return Box(parent, std::move(name), slot).Add<UiLabel>(std::move(text), style);
}
} // namespace Engine
