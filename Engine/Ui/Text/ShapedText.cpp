/*
 * Turns a text into glyphs in a single pass. `ShapeText` lets `Markup` take tags off the front and
 * hands each remaining character to `Shaper`, along with the bold and colour state in force.
 * `Shaper` gathers characters in `_run` and their traits in `_traits`, index for index, until the
 * font or direction changes. `EndRun` then shapes them and joins each glyph with the traits of its
 * character.
 */
#include "Engine/Ui/Text/ShapedText.h"

#include "Engine/Core/Text.h"
#include "Engine/Ui/Text/Font.h"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>

namespace Engine
{
namespace
{
constexpr char32_t MissingCharacterBox = U'\u25A1';
constexpr char32_t ZeroWidthSpace = U'\u200B';
constexpr std::u32string_view Dashes = U"-\u2013\u2014";

/// Follows the tags of a rich text.
class Markup
{
public:
    /// Takes a tag off the front of `text`; false if none is there.
    bool Read(std::string_view& text)
    {
        // Bold tags nest by depth. An end tag with nothing to close is still taken off the text
        // but changes nothing.
        if (Skip(text, "<b>"))
            ++_boldDepth;
        else if (Skip(text, "</b>"))
            _boldDepth = std::max(_boldDepth - 1, 0);
        else if (Skip(text, "</color>"))
            _colors.resize(_colors.empty() ? 0 : _colors.size() - 1);
        else
            return ReadColor(text);
        return true;
    }

    bool IsBold() const { return _boldDepth > 0; }
    std::optional<std::uint32_t> Rgba() const { return _colors.empty() ? std::nullopt : std::optional(_colors.back()); }

private:
    static bool Skip(std::string_view& text, std::string_view prefix)
    {
        const bool found = text.starts_with(prefix);
        text.remove_prefix(found ? prefix.size() : 0);
        return found;
    }

    bool ReadColor(std::string_view& text)
    {
        // Works on a copy, so a malformed tag leaves `text` untouched and its "<" is shown like
        // any other character.
        std::string_view rest = text;
        if (!Skip(rest, "<color=#"))
            return false;

        std::uint32_t value = 0;
        const auto digits = std::from_chars(rest.data(), rest.data() + rest.size(), value, 16).ptr - rest.data();
        rest.remove_prefix(static_cast<std::size_t>(digits));
        // The number of digits read decides, so 7 digits, or more than 8, make no tag.
        if ((digits != 6 && digits != 8) || !Skip(rest, ">"))
            return false;

        // Six digits get full opacity: FF8000 becomes 0xFF8000FF.
        _colors.push_back(digits == 6 ? value << 8 | 0xFF : value);
        text = rest;
        return true;
    }

    int _boldDepth = 0;
    std::vector<std::uint32_t> _colors;
};

/// Collects characters into runs of one font and direction, and shapes each run when it ends.
class Shaper
{
public:
    explicit Shaper(ShapedText& text) : _text(text) {}

    void Add(char32_t character, const Markup& markup)
    {
        ShapedGlyph traits;
        // Taken before the character is appended, so it is the offset of its first byte.
        traits.Byte = static_cast<std::uint32_t>(_text.Plain.size());
        traits.Rgba = markup.Rgba();
        traits.IsBold = markup.IsBold();
        traits.IsNewline = character == U'\n';
        traits.IsBlank = character <= U' ' || character == ZeroWidthSpace;
        // `FollowsWord` looks at the previous character, so this must run before the new one is
        // pushed. "well-known" may break after its dash; the dash in "a -5" or at the start of a
        // text allows no break.
        traits.AllowsBreakAfter = traits.IsBlank || (Dashes.find(character) != Dashes.npos && FollowsWord());
        Text::Append(_text.Plain, character);

        const char32_t shown = ChooseFont(character, traits);
        // The first character's traits stand for the whole run. Colour and bold do not end it, so
        // kerning reaches across their tags.
        if (!_run.empty() && (traits.Font != _traits[0].Font || traits.IsRightToLeft != _traits[0].IsRightToLeft))
            EndRun();
        _run.push_back(shown);
        _traits.push_back(traits);
    }

    void EndRun()
    {
        if (_run.empty())
            return;
        _traits[0].Font->Shape(_run, _traits[0].IsRightToLeft, _glyphs);
        for (const Font::Glyph& glyph : _glyphs)
        {
            // Several glyphs can come from one character and several characters can share one
            // glyph, so traits are found by index and not by counting along.
            ShapedGlyph& shaped = _text.Glyphs.emplace_back(_traits[glyph.Character]);
            shaped.Id = glyph.Id;
            shaped.Advance = glyph.Advance;
            shaped.OffsetX = glyph.OffsetX;
            shaped.OffsetY = glyph.OffsetY;
        }
        _run.clear();
        _traits.clear();
    }

private:
    /// A dash after a blank is a minus sign, which stays with its number.
    bool FollowsWord() const { return !_traits.empty() && !_traits.back().IsBlank; }

    /// Sets the font and direction, and returns the character to ask that font for.
    char32_t ChooseFont(char32_t character, ShapedGlyph& traits) const
    {
        // Only the shaped character is replaced; `Plain` has already received the real one. Tabs
        // and newlines take the width of a space, other control characters none.
        if (character < U' ' || character == U'\x7F')
            character = character == U'\t' || character == U'\n' ? U' ' : ZeroWidthSpace;

        const utf8proc_property_t& kind = *utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
        // A blank stays in a right-to-left run, so that its words are shaped together; after a
        // left-to-right run it returns to the text's own font. A nonspacing mark follows its base
        // character, since it can only be placed on it within the same run.
        const bool continuesRun =
            !_traits.empty() && (traits.IsBlank ? _traits[0].IsRightToLeft : kind.category == UTF8PROC_CATEGORY_MN);
        traits.IsRightToLeft =
            continuesRun ? _traits[0].IsRightToLeft
                         : kind.bidi_class == UTF8PROC_BIDI_CLASS_R || kind.bidi_class == UTF8PROC_BIDI_CLASS_AL;
        traits.Font = continuesRun ? _traits[0].Font : _text.Font;
        // Ignorable characters draw nothing, so a font that lacks them is no reason to change
        // fonts.
        if (kind.ignorable || traits.Font->Has(character))
            return character;

        traits.Font = &Font::Default();
        return traits.Font->Has(character) ? character : MissingCharacterBox;
    }

    ShapedText& _text;
    std::vector<char32_t> _run;
    std::vector<ShapedGlyph> _traits; ///< Of each character of the run.
    std::vector<Font::Glyph> _glyphs;
};
} // namespace

ShapedText ShapeText(std::string_view text, const Font& font, bool richText)
{
    ShapedText shaped;
    shaped.Font = &font;
    shaped.Glyphs.reserve(text.size());

    Shaper shaper(shaped);
    Markup markup;
    while (!text.empty())
    {
        if (richText && text.front() == '<' && markup.Read(text))
            continue;
        std::size_t length = 0;
        shaper.Add(Text::NextCodePoint(text, length), markup);
        text.remove_prefix(length);
    }
    // The last run is still open, as no later character ended it.
    shaper.EndRun();
    return shaped;
}
} // namespace Engine
