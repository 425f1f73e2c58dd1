#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Text/TextLayout.h"

#include <concepts>
#include <string>
#include <string_view>

namespace Engine
{
/// A text in a rectangle. It takes no hits unless `IsHitTarget` is set. Setting what is already set costs nothing,
/// so a label may be written every frame.
class UiLabel final : public Graphic, public Cloneable<UiLabel>
{
public:
    /// A text that the caller keeps, such as a literal, is copied.
    explicit UiLabel(std::string_view text = {}, const TextStyle& style = {});
    /// A text made for it is moved in.
    template <std::same_as<std::string> Text>
    explicit UiLabel(Text&& text, const TextStyle& style = {}) : UiLabel(std::string_view{}, style)
    {
        _text = std::move(text);
    }

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    /// The text as it reads: without tags.
    const std::string& PlainText() const { return Shaped().Plain; }

    /// Its colour is the graphic's.
    TextStyle Style() const;
    void SetStyle(const TextStyle& style);

    /// Null is the default font.
    void SetFont(const Font* font) { Change(&TextStyle::font, font); }
    /// Also turns auto-sizing off.
    void SetFontSize(float size);
    void SetAlign(Align align) { Change(&TextStyle::align, align); }
    void SetBold(bool bold) { Change(&TextStyle::bold, bold); }
    void SetWrap(bool wrap) { Change(&TextStyle::wrap, wrap); }
    void SetEllipsis(bool ellipsis) { Change(&TextStyle::ellipsis, ellipsis); }
    /// No wrapping, and an ellipsis.
    void SetSingleLine();
    void SetMargin(Insets margin) { Change(&TextStyle::margin, margin); }
    void SetRichText(bool richText) { Change(&TextStyle::richText, richText); }
    void SetStrikeThrough(bool struck) { Change(&TextStyle::strikeThrough, struck); }
    void SetOutlineWidth(float width) { Change(&TextStyle::outlineWidth, width); }
    void SetOutlineColor(Engine::Color color) { Change(&TextStyle::outlineColor, color); }

    /// The room the whole text needs when it may be `width` wide. `MeasureText` measures any other text.
    Vec2 PreferredSize(float width = Infinity) const;
    float PreferredWidth() const { return PreferredSize().x; }
    /// At the rectangle's present width.
    float PreferredHeight() const { return PreferredSize(Rect().Width()).y; }
    /// The text as it lies in the rectangle now, in local coordinates.
    TextLayout Layout() const { return LaidOutIn(Rect().LocalBox()); }

    LayoutSize Measure(UiAxis axis) const override;
    /// Around the glyphs' origins, with room for any glyph that a font draws about its origin.
    std::optional<Box2> Reach(const Box2& box) const override;
    /// Still puts the glyphs into the atlas, as drawing would.
    void SkipMesh(const Box2& box) override;
    void CopyFrom(const UiLabel& original, const CloneMap&);
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    /// An unchanged text is neither copied nor kept again.
    void TakeOver(std::string_view text = {}, const TextStyle& style = {}) { TakeOverText(text, nullptr, style); }
    template <std::same_as<std::string> Text>
    void TakeOver(Text&& text, const TextStyle& style = {})
    {
        TakeOverText(text, &text, style);
    }

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    template <class T>
    void Change(T TextStyle::* member, T value)
    {
        TextStyle style = Style();
        style.*member = value;
        SetStyle(style);
    }

    /// Before its text or style changes: remembers them as they were when a rebuild handed it on, if it was.
    void KeepHanded();
    /// `made`, where given, holds `text` and may be moved from.
    void TakeOverText(std::string_view text, std::string* made, const TextStyle& style);
    void BuildMesh(UiMesh& mesh, const Box2& box) override;
    const ShapedText& Shaped() const;
    /// The text laid out in `box`, kept until the box, the text or the style changes, and shared with the label of
    /// the same text that was laid out last in such a box and style.
    const TextLayout& LaidOutIn(const Box2& box) const;

    std::string _text;
    TextStyle _style;
    /// What it had when a rebuild handed it on, kept only where that changed since; a label handed on unchanged copies
    /// and compares nothing more.
    std::string _handedText;
    TextStyle _handedStyle;
    bool _isHandedKept = false;
    mutable std::shared_ptr<const ShapedText> _shaped;
    mutable std::shared_ptr<const TextLayout> _layout;
    mutable Box2 _layoutBox;                ///< What `_layout` was made for.
    mutable bool _areGlyphsInAtlas = false; ///< Those of `_layout`.
};
} // namespace Engine
