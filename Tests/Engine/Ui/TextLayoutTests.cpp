/*
 * Checks text from shaping through layout to the mesh that labels draw. Most tests shape a string,
 * lay it out in a box and compare lines, bounds or sizes, with box widths measured from the same
 * font so that no expectation depends on its metrics. The label tests compare a label's cached
 * results with ones worked out directly from the same text, style and box. They also count atlas
 * look-ups and compare addresses to prove that work is shared.
 */
#include "Engine/Core/Services.h"
#include "Engine/Ui/Text/Font.h"
#include "Engine/Ui/Text/GlyphAtlas.h"
#include "Engine/Ui/Text/ShapeCache.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/UiLabel.h"
#include "Engine/Ui/UiMesh.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

namespace Engine
{
namespace
{
class TextLayoutTest : public testing::Test
{
protected:
    // Members are built in declaration order, so the services exist before the font is loaded for
    // the style, and they outlive it.
    Services services;
    TextStyle style{.font = Font::Load("PibboGo/Fonts/Nunito-Bold SDF"), .size = 36};

    float Width(std::string_view text) const { return MeasureText(text, style).x; }
    TextLayout Lay(std::string_view text, Vec2 size) const
    {
        return LayOutText(ShapeText(text, style), style, {{}, size});
    }

    /// The lines as they read, joined by "|". For ASCII.
    std::string Lines(std::string_view text, Vec2 size) const
    {
        // An inserted ellipsis is not in the source text, so it is recognised by its glyph id
        // instead of by its byte.
        const auto ellipsis = ShapeText("…", style).Glyphs.at(0).Id;
        const TextLayout layout = Lay(text, size);
        std::string read;
        for (const auto& line : layout.Lines)
        {
            for (const auto& glyph : layout.Glyphs)
            {
                // A glyph belongs to the line whose baseline equals its pen height exactly. One
                // byte is read per glyph, which is why only ASCII reads back correctly.
                if (glyph.Pen.y == line.Baseline)
                    read += glyph.Shape.Id == ellipsis ? "…" : text.substr(glyph.Shape.Byte, 1);
            }
            read += &line == &layout.Lines.back() ? "" : "|";
        }
        return read;
    }
};

TEST_F(TextLayoutTest, WrapsAtBlanksAndDashesAndInsideWordsThatAreTooLong)
{
    EXPECT_EQ(Lines("one two three", {Width("one two"), 10}), "one two|three");
    // The empty line between the two newlines has no glyphs and shows as "||".
    EXPECT_EQ(Lines("a  b\n\nc", {999, 10}), "a  b||c");
    EXPECT_EQ(Lines("check-in", {Width("check-i"), 10}), "check-|in");
    // A dash that starts a number is no place to break, or this would read "cost -|25".
    EXPECT_EQ(Lines("cost -25", {Width("cost -2"), 10}), "cost|-25");
    EXPECT_EQ(Lines("00000", {Width("00"), 10}), "00|00|0");
    // Even a box without width gets one glyph per line, so wrapping always moves forward.
    EXPECT_EQ(Lines("ab", {0, 0}), "a|b");
}

TEST_F(TextLayoutTest, CutsWithAnEllipsisButAlwaysShowsTheFirstLine)
{
    style.ellipsis = true;
    // The box is lower than the font size of 36, yet the first line is neither dropped nor cut.
    EXPECT_EQ(Lines("low box", {999, 20}), "low box");
    EXPECT_EQ(Lines("000 000 000 000 000 000", {Width("000 0…") + 1, 96}), "000|000 0…");
    style.maxLines = 1;
    // Text dropped because of the line limit also earns an ellipsis, although "one" itself fits.
    EXPECT_EQ(Lines("one\ntwo", {999, 999}), "one…");
    style.wrap = false;
    EXPECT_EQ(Lines("0000000", {Width("000…") + 1, 50}), "000…");
}

TEST_F(TextLayoutTest, TextFitsTheBoxThatWasMeasuredForIt)
{
    style.ellipsis = style.bold = true;
    // The first value is the left margin and the last the bottom one, as the bounds below start at
    // 92 and 7.
    style.margin = {92, 3, 5, 7};
    style.lineSpacing = -4;
    const std::string text = "Walk to a point • check in – and claim today's reward";
    for (const float width : {300.0f, 517.3f, Infinity})
    {
        // The measured size goes back in as the box, so any disagreement between measuring and
        // laying out would wrap or cut the text.
        const Vec2 size = MeasureText(text, style, width);
        const TextLayout layout = Lay(text, size);
        EXPECT_FALSE(layout.IsTruncated) << width;
        EXPECT_NEAR(layout.Bounds.Min.x, 92, 0.1f);
        EXPECT_NEAR(layout.Bounds.Min.y, 7, 0.1f);
    }
    // No atlas exists yet, which shows that measuring and laying out need no glyph images.
    EXPECT_EQ(FindService<GlyphAtlas>(), nullptr) << "measuring rasterised";
}

TEST_F(TextLayoutTest, KernsAlignsAndShrinks)
{
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);

    style.align = Align::BottomRight;
    // The box runs from 0 to 400 and y grows upwards, so the bottom right corner is (400, 0).
    EXPECT_NEAR(Lay("Hi", {400, 200}).Bounds.Max.x, 400, 0.01f);
    EXPECT_NEAR(Lay("Hi", {400, 200}).Bounds.Min.y, 0, 0.01f);

    style.wrap = false;
    style.autoSizeMin = 12;
    // Half the width needed at size 36 gives about 18, which is above the minimum of 12.
    EXPECT_NEAR(Lay("Shrink me", {Width("Shrink me") / 2, 100}).Size, 18, 0.2f);
}

TEST_F(TextLayoutTest, ReadsTagsOnlyWhenAskedAndOnlyWellFormedOnes)
{
    // The unclosed tag and the colour with too few digits must stay in the text as typed.
    const std::string text = "<color=#0E9F7E>K<b>V</b></color>N <i><color=#12>";
    EXPECT_EQ(ShapeText(text, style).Plain, text);

    style.richText = true;
    const ShapedText shaped = ShapeText(text, style);
    EXPECT_EQ(shaped.Plain, "KVN <i><color=#12>");
    // Six digits give an opaque colour, so FF is appended as alpha.
    EXPECT_EQ(shaped.Glyphs[1].Rgba, 0x0E9F7EFFu);
    EXPECT_TRUE(shaped.Glyphs[1].IsBold);
    EXPECT_FALSE(shaped.Glyphs[2].Rgba || shaped.Glyphs[2].IsBold);
}

TEST_F(TextLayoutTest, LabelsShareTheShapeOfTheSameTextAndKeepTheirOwnWhenTheCacheMovesOn)
{
    const UiLabel first("Order number 7", style);
    const UiLabel same("Order number 7", style);
    const UiLabel tagged("Order number 7", {.font = style.font, .richText = true});
    const UiLabel other("Order number 8", style);
    // Equal addresses prove that one shape is shared. Rich text gets its own even when the text
    // has no tags.
    EXPECT_EQ(&first.PlainText(), &same.PlainText());
    EXPECT_NE(&first.PlainText(), &tagged.PlainText());
    EXPECT_EQ(other.PlainText(), "Order number 8");

    // More than twice the capacity in distinct texts pushes the first shape out of the cache. The
    // label must still hold it, while a later label gets a new one.
    for (std::size_t i = 0; i <= 2 * ShapeCache::Capacity; ++i)
        static_cast<void>(ShapeCache::Get().Shape(std::to_string(i), style));
    const UiLabel later("Order number 7", style);
    EXPECT_EQ(first.PlainText(), "Order number 7");
    EXPECT_NE(&later.PlainText(), &first.PlainText());
    EXPECT_EQ(later.PreferredSize(), first.PreferredSize());
}

TEST_F(TextLayoutTest, LabelsOfOneTextShareOnlyWhatWasWorkedOutForTheSameStyleAndBox)
{
    const std::string text = "Your courier has picked the parcel up";
    const TextStyle large{.font = style.font, .size = 60};
    const TextStyle centred{.font = style.font, .align = Align::Center};
    const struct
    {
        TextStyle Style;
        // Styles and widths alternate, and the first pair returns after others, so a result kept
        // for the wrong style or box would show up.
        float Width;
    } cases[] = {{style, 300}, {style, 300}, {large, 300}, {style, 200}, {centred, 300}, {style, 300}, {large, 200}};
    for (const auto& [labelStyle, width] : cases)
    {
        UiLabel label(text, labelStyle);
        const ShapedText shaped = ShapeText(text, labelStyle);
        EXPECT_EQ(label.PreferredSize(), MeasureText(shaped, labelStyle)) << width;
        EXPECT_EQ(label.PreferredSize(width), MeasureText(shaped, labelStyle, width)) << width;

        const Box2 box{{0, -200}, {width, 0}};
        UiMesh alone;
        AddTextToMesh(LayOutText(shaped, labelStyle, box), labelStyle, alone);
        const UiMesh& mesh = label.MeshFor(box);
        EXPECT_EQ(mesh.Vertices().size(), alone.Vertices().size()) << width;
        EXPECT_EQ(mesh.Bounds(), alone.Bounds()) << width;
    }
}

TEST_F(TextLayoutTest, LabelsLookTheirGlyphsUpAgainOnlyAfterTheAtlasStartedAfresh)
{
    GlyphAtlas& atlas = Provide<GlyphAtlas>(1);
    const TextStyle outlined{.font = style.font, .outlineWidth = 0.5f};
    const Box2 box{{0, -100}, {400, 0}};
    // The sizes are asserted first because the loops index both meshes.
    const auto expectDrawnAsAlone = [&](const UiMesh& mesh) {
        UiMesh alone;
        AddTextToMesh(LayOutText(ShapeText("Track", outlined), outlined, box), outlined, alone);
        ASSERT_EQ(mesh.Runs().size(), alone.Runs().size());
        for (std::size_t i = 0; i < alone.Runs().size(); ++i)
            EXPECT_EQ(mesh.Runs()[i].Texture, alone.Runs()[i].Texture);
        ASSERT_EQ(mesh.Vertices().size(), alone.Vertices().size());
        for (std::size_t i = 0; i < alone.Vertices().size(); ++i)
            EXPECT_EQ(mesh.Vertices()[i].Uv, alone.Vertices()[i].Uv) << i;
    };

    UiLabel first("Track", outlined);
    static_cast<void>(first.MeshFor(box));
    // The cost of drawing this text once, used as the unit for the counts below.
    const std::uint64_t lookUps = atlas.LookUps();
    EXPECT_GT(lookUps, 0u);
    UiLabel shown("Track", outlined);
    UiLabel skipped("Track", outlined);
    expectDrawnAsAlone(shown.MeshFor(box));
    skipped.SkipMesh(box);
    // The shown label reuses the first one's work and the skipped one looks nothing up, so only
    // the comparison mesh adds a second unit.
    EXPECT_EQ(atlas.LookUps(), lookUps + lookUps) << "only the mesh made alone looks glyphs up";

    const std::uint64_t generation = atlas.Generation();
    // Asks for ever new glyphs until the atlas starts a new generation. The cap keeps the loop
    // from running forever.
    for (std::uint32_t glyph = 1; atlas.Generation() == generation; ++glyph)
    {
        ASSERT_LT(glyph, 2000u) << "the atlas never filled";
        static_cast<void>(atlas.Find(*style.font, glyph));
    }
    UiLabel later("Track", outlined);
    const std::uint64_t beforeLater = atlas.LookUps();
    expectDrawnAsAlone(later.MeshFor(box));
    // The comparison mesh accounts for one unit, so anything above it was looked up by the label
    // itself.
    EXPECT_GT(atlas.LookUps(), beforeLater + lookUps)
        << "the layout that the labels share was drawn from a stale atlas";
}

TEST_F(TextLayoutTest, ALabelReachesAroundAllThatItDraws)
{
    const struct
    {
        std::string_view Name;
        std::string_view Text;
        TextStyle Style;
        Vec2 Box;
    } cases[] = {
        {"fits", "Track", style, {400, 100}},
        {"spills below and above", "Your courier has picked the parcel up", style, {120, 10}},
        {"cut short", "Your courier has picked the parcel up", {.font = style.font, .ellipsis = true}, {120, 10}},
        {"stacked marks", "e\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301 g\u0327\u0327\u0327", style, {400, 50}},
        {"outlined and right to left", "سلام W", {.font = style.font, .size = 80, .outlineWidth = 1}, {40, 40}},
    };
    for (const auto& test : cases)
    {
        UiLabel label(std::string(test.Text), test.Style);
        // Moves the box off the origin but keeps its size: {400, 100} becomes (-20, -30) to (380,
        // 70).
        const Box2 box{{-20, -30}, test.Box - Vec2(20, 30)};
        const Box2 mesh = label.MeshFor(box).Bounds();
        const Box2 reach = label.Reach(box).value();
        // The reach may be larger than the mesh but never smaller on any side.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(reach.Min, mesh.Min)) &&
                    glm::all(glm::greaterThanEqual(reach.Max, mesh.Max)))
            << test.Name;
    }
}

TEST_F(TextLayoutTest, DrawsEverySymbolAndSurvivesAnyBytes)
{
    // Stands for a character the font lacks, so a symbol sharing its glyph id counts as not drawn.
    const auto box = ShapeText("漢", style).Glyphs.at(0);
    for (const ShapedGlyph& glyph : ShapeText("•—–…±°×●○✓★☆◆✦⚠⚡", style).Glyphs)
        EXPECT_TRUE(glyph.Id != 0 && glyph.Id != box.Id) << "at byte " << glyph.Byte;

    UiMesh mesh;
    // The sv suffix keeps the bytes after the embedded zero, where a plain C string would end. The
    // text also holds invalid bytes and ends in the middle of a character.
    AddTextToMesh(Lay("\xFF\xC3(\0\r\té́ سلام 👩‍👩‍👧️\xF0\x9F"sv, {200, 200}), style, mesh);
    EXPECT_FALSE(mesh.IsEmpty());
    EXPECT_EQ(Font::Load("PibboGo/Fonts/None SDF"), nullptr);
}
} // namespace
} // namespace Engine
