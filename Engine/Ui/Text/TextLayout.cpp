/*
 * Turns shaped glyphs into placed lines, working in ems so that one shaped text can be tried at
 * several sizes. LayOutText picks a size, breaks the glyphs into lines, drops or cuts what does
 * not fit, and passes the rest to PlaceLine, which scales them and appends them to the layout.
 * MeasureText and the size search use the same BreakLines as the final layout, so they wrap by the
 * same rules.
 */
#include "Engine/Ui/Text/TextLayout.h"

#include "Engine/Ui/Text/Font.h"

#include <algorithm>
#include <span>

namespace Engine
{
namespace
{
constexpr float BoldSpacingEms = 0.025f;
constexpr float WidthToleranceEms = 0.002f; // A box of exactly the measured width must not wrap by rounding.
constexpr float HeightToleranceEms = 0.2f;  // The room above and below a line's ink may be given up.
// Each step halves the range: between 20 and 36, eight leave 16 / 256 = 0.0625 units.
constexpr int AutoSizeSteps = 8;

using Glyphs = std::span<const ShapedGlyph>;

// Views glyphs held elsewhere, which must outlive it.
struct BrokenLine
{
    Glyphs Content; ///< Without the blanks at which it was wrapped.
    float WidthEms;
};

float AdvanceEms(const ShapedGlyph& glyph, const TextStyle& style)
{
    // A glyph without an advance stays at zero even in bold, so it never pushes the next one
    // along.
    return glyph.Advance + ((style.bold || glyph.IsBold) && glyph.Advance > 0 ? BoldSpacingEms : 0);
}

BrokenLine MakeLine(Glyphs glyphs, const TextStyle& style)
{
    float width = 0;
    for (const ShapedGlyph& glyph : glyphs)
        width += AdvanceEms(glyph, style);
    return {glyphs, width};
}

Glyphs TrimEnd(Glyphs glyphs)
{
    while (!glyphs.empty() && glyphs.back().IsBlank)
        glyphs = glyphs.first(glyphs.size() - 1);
    return glyphs;
}

Glyphs FirstParagraph(Glyphs glyphs)
{
    // Stops before the newline, or takes everything when there is none.
    return {glyphs.begin(), std::ranges::find_if(glyphs, &ShapedGlyph::IsNewline)};
}

/// How many glyphs go on the first line: whole words if any fits, else as much of the word as does.
std::size_t WrapPoint(Glyphs paragraph, const TextStyle& style, float widthEms)
{
    float used = 0;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i)
    {
        const ShapedGlyph& glyph = paragraph[i];
        used += AdvanceEms(glyph, style);
        // Blanks and glyphs without an advance may overhang, so they never force a wrap. The first
        // glyph stays however narrow the box is; otherwise BreakLines would get 0 and never
        // advance. With advances of 1, a width of 4 and a break allowed after the blank, "ab cd"
        // overflows at "d" and wraps at 3.
        if (used > widthEms + WidthToleranceEms && i > 0 && !glyph.IsBlank && glyph.Advance > 0)
            return lastBreak > 0 ? lastBreak : i;
        if (glyph.AllowsBreakAfter)
            lastBreak = i + 1;
    }
    return paragraph.size();
}

std::vector<BrokenLine> BreakLines(Glyphs rest, const TextStyle& style, float widthEms)
{
    std::vector<BrokenLine> lines;
    while (!rest.empty())
    {
        Glyphs paragraph = FirstParagraph(rest);
        // Skips the newline too, if there is one. So "a\n\nb" gives three lines, the middle one
        // empty, but "a\n" gives only one.
        rest = rest.subspan(std::min(paragraph.size() + 1, rest.size()));
        while (style.wrap)
        {
            const std::size_t count = WrapPoint(paragraph, style, widthEms);
            if (count == paragraph.size())
                break;
            lines.push_back(MakeLine(TrimEnd(paragraph.first(count)), style));
            paragraph = paragraph.subspan(count);
        }
        // A paragraph's last line keeps its trailing blanks, and they count in its width.
        lines.push_back(MakeLine(paragraph, style));
    }
    return lines;
}

float LinePitchEms(const ShapedText& text, const TextStyle& style)
{
    return text.Font->LineHeight() + style.lineSpacing / 100;
}

float HeightEms(const ShapedText& text, const TextStyle& style, std::size_t lines)
{
    // The first line has no spacing added: with a line height of 1.2 and a spacing of 10, three
    // lines take 1.2 + 2 * 1.3 = 3.8 ems.
    return lines == 0 ? 0 : text.Font->LineHeight() + static_cast<float>(lines - 1) * LinePitchEms(text, style);
}

std::size_t AllowedLines(const TextStyle& style, std::size_t lines)
{
    return style.maxLines > 0 ? std::min(lines, static_cast<std::size_t>(style.maxLines)) : lines;
}

std::size_t LinesThatFit(const ShapedText& text, const TextStyle& style, std::size_t lines, float heightEms)
{
    lines = AllowedLines(style, lines);
    while (lines > 1 && HeightEms(text, style, lines) > heightEms + HeightToleranceEms)
        --lines;
    return lines;
}

bool IsTooWide(const BrokenLine& line, const TextStyle& style, float widthEms)
{
    // Trailing blanks may stick out without making the line too wide.
    return MakeLine(TrimEnd(line.Content), style).WidthEms > widthEms + WidthToleranceEms;
}

bool FitsAtSize(const ShapedText& text, const TextStyle& style, Vec2 room, float size)
{
    // A smaller size makes the room larger in ems, so the lines must be broken anew for each size
    // tried.
    const Vec2 ems = room / size;
    const auto lines = BreakLines(text.Glyphs, style, ems.x);
    return AllowedLines(style, lines.size()) == lines.size() &&
           HeightEms(text, style, lines.size()) <= ems.y + HeightToleranceEms &&
           std::ranges::none_of(lines, [&](const BrokenLine& line) { return IsTooWide(line, style, ems.x); });
}

float ChooseSize(const ShapedText& text, const TextStyle& style, Vec2 room)
{
    if (style.autoSizeMin <= 0 || style.autoSizeMin >= style.size || FitsAtSize(text, style, room, style.size))
        return style.size;

    // Halves the range between a size taken as fitting and one known to be too large. The minimum
    // itself is never tested: if nothing fits, it is returned all the same.
    float fitting = style.autoSizeMin;
    float tooLarge = style.size;
    for (int step = 0; step < AutoSizeSteps; ++step)
    {
        const float size = (fitting + tooLarge) / 2;
        (FitsAtSize(text, style, room, size) ? fitting : tooLarge) = size;
    }
    return fitting;
}

/// As much of `glyphs` as fits before an ellipsis, and the ellipsis.
std::vector<ShapedGlyph> Ellipsise(Glyphs glyphs, const ShapedText& text, const TextStyle& style, float widthEms)
{
    ShapedGlyph ellipsis = ShapeText("\u2026", *text.Font).Glyphs.at(0);
    float used = AdvanceEms(ellipsis, style);
    // The sum starts with the ellipsis, so its room is set aside first. If not even that fits, no
    // glyph is kept and the ellipsis stands alone.
    const auto end = std::ranges::find_if(
        glyphs, [&](const ShapedGlyph& glyph) { return (used += AdvanceEms(glyph, style)) > widthEms; });

    const Glyphs kept = TrimEnd({glyphs.begin(), end});
    if (!kept.empty())
        ellipsis.Rgba = kept.back().Rgba;
    std::vector<ShapedGlyph> line(kept.begin(), kept.end());
    line.push_back(ellipsis);
    return line;
}

// Puts each right-to-left run in visual order: a, R1, R2, b becomes a, R2, R1, b. This must happen
// before the pens are set, since they advance from left to right.
void ReverseRightToLeftRuns(std::span<TextLayout::Glyph> line)
{
    const auto isRightToLeft = [](const TextLayout::Glyph& glyph) { return glyph.Shape.IsRightToLeft; };
    for (auto end = line.begin(); end != line.end();)
    {
        const auto start = std::find_if(end, line.end(), isRightToLeft);
        end = std::find_if_not(start, line.end(), isRightToLeft);
        std::reverse(start, end);
    }
}

void PlaceLine(TextLayout& layout, const BrokenLine& line, const TextStyle& style, const Box2& room, float baseline)
{
    const float width = line.WidthEms * layout.Size;
    // A share of 0 puts the line at the left edge, 0.5 in the middle and 1 at the right. A line
    // wider than the room gives a negative remainder and spills over accordingly.
    float x = room.Min.x + (room.Width() - width) * AlignmentShare(style.align).x;
    // The first line replaces the initial bounds instead of joining them, so this must come before
    // the line is added.
    layout.Bounds.Min.x = layout.Lines.empty() ? x : std::min(layout.Bounds.Min.x, x);
    layout.Bounds.Max.x = layout.Lines.empty() ? x + width : std::max(layout.Bounds.Max.x, x + width);
    layout.Lines.push_back({x, width, baseline});

    for (const ShapedGlyph& glyph : line.Content)
        layout.Glyphs.push_back({glyph, {}, AdvanceEms(glyph, style) * layout.Size});
    // Taken only after all glyphs are appended, since growing the vector could invalidate it.
    const auto placed = std::span(layout.Glyphs).last(line.Content.size());
    ReverseRightToLeftRuns(placed);
    for (TextLayout::Glyph& glyph : placed)
    {
        glyph.Pen = {x, baseline};
        x += glyph.Advance;
    }
}
} // namespace

ShapedText ShapeText(std::string_view text, const TextStyle& style)
{
    return ShapeText(text, style.font ? *style.font : Font::Default(), style.richText);
}

Vec2 MeasureText(const ShapedText& text, const TextStyle& style, float width)
{
    // Besides avoiding a division by zero, this ensures at least one line below, as the maximum of
    // an empty range is undefined.
    if (text.Glyphs.empty() || style.size <= 0)
        return {0, 0};

    const Vec2 margins{style.margin.Left + style.margin.Right, style.margin.Top + style.margin.Bottom};
    auto lines = BreakLines(text.Glyphs, style, (width - margins.x) / style.size);
    lines.resize(AllowedLines(style, lines.size()));
    const float widthEms = std::ranges::max(lines, {}, &BrokenLine::WidthEms).WidthEms;
    return Vec2(widthEms, HeightEms(text, style, lines.size())) * style.size + margins;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float width)
{
    return MeasureText(ShapeText(text, style), style, width);
}

TextLayout LayOutText(const ShapedText& text, const TextStyle& style, const Box2& box)
{
    TextLayout layout;
    if (style.size <= 0)
        return layout;

    const Box2 room = box.Inset(style.margin);
    layout.Size = ChooseSize(text, style, room.Size());
    layout.Glyphs.reserve(text.Glyphs.size());
    const Vec2 ems = room.Size() / layout.Size;
    const auto lines = BreakLines(text.Glyphs, style, ems.x);
    const std::size_t shown =
        style.ellipsis ? LinesThatFit(text, style, lines.size(), ems.y) : AllowedLines(style, lines.size());
    layout.IsTruncated = shown < lines.size();

    const float height = HeightEms(text, style, shown) * layout.Size;
    // With y up, a share of 0 aligns the text with the top of the room and 1 with the bottom.
    layout.Bounds.Max.y = room.Max.y - (room.Height() - height) * AlignmentShare(style.align).y;
    layout.Bounds.Min.y = layout.Bounds.Max.y - height;

    float baseline = layout.Bounds.Max.y - text.Font->Ascent() * layout.Size;
    for (std::size_t i = 0; i < shown; ++i)
    {
        // Only the last line shown stands for the hidden ones.
        const bool hidesLines = i + 1 == shown && shown < lines.size();
        if (style.ellipsis && (hidesLines || IsTooWide(lines[i], style, ems.x)))
        {
            // The cut line runs on past its wrap point, so that it fills the box.
            const Glyphs rest = FirstParagraph({lines[i].Content.data(), text.Glyphs.data() + text.Glyphs.size()});
            // PlaceLine copies the glyphs into the layout, so this vector need only last until it
            // returns.
            const auto cut = Ellipsise(rest, text, style, ems.x);
            PlaceLine(layout, MakeLine(cut, style), style, room, baseline);
            layout.IsTruncated = true;
        }
        else
            PlaceLine(layout, lines[i], style, room, baseline);
        baseline -= LinePitchEms(text, style) * layout.Size;
    }
    return layout;
}

// Caches its result in the layout, so glyphs changed after the first call would not be reflected.
const Box2& GlyphOrigins(const TextLayout& layout)
{
    if (layout.Origins)
        return *layout.Origins;
    Box2 origins{Vec2(Infinity), Vec2(-Infinity)};
    for (const TextLayout::Glyph& glyph : layout.Glyphs)
    {
        const Vec2 origin = glyph.Pen + Vec2(glyph.Shape.OffsetX, glyph.Shape.OffsetY) * layout.Size;
        // An advance may point either way, so both ends enter the minimum and the maximum.
        const Vec2 end = origin + Vec2(glyph.Advance, 0);
        origins = {glm::min(origins.Min, glm::min(origin, end)), glm::max(origins.Max, glm::max(origin, end))};
    }
    return layout.Origins.emplace(origins);
}
} // namespace Engine
