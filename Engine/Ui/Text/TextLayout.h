#pragma once

#include "Engine/Ui/Text/GlyphAtlas.h"
#include "Engine/Ui/Text/ShapedText.h"
#include "Engine/Ui/Text/TextStyle.h"

#include <optional>

namespace Engine
{
class UiMesh;

/// A text broken into lines and placed in a box, y up. Making one touches neither GL nor the glyph atlas.
struct TextLayout
{
    struct Glyph
    {
        ShapedGlyph Shape;
        Vec2 Pen; ///< On the baseline.
        float Advance;
        /// What the glyph atlas held for it at `AtlasGeneration`; null for a blank. Filled by drawing.
        mutable const GlyphAtlas::Entry* InAtlas = nullptr;
    };

    struct Line
    {
        float Left;
        float Width;
        float Baseline;
    };

    std::vector<Glyph> Glyphs;
    std::vector<Line> Lines;
    Box2 Bounds;    ///< Around all lines.
    float Size = 0; ///< The font size, which auto-sizing may have lowered.
    bool IsTruncated = false;

    /// The atlas's generation when the glyphs were last looked up there; so a layout that is drawn again, by any
    /// label that shares it, looks nothing up while the atlas stays as it was. 0 is never.
    mutable std::uint64_t AtlasGeneration = 0;
    /// What GlyphOrigins found.
    mutable std::optional<Box2> Origins;
};

/// Around each glyph's origin (its pen moved by its offset) and that origin moved on by its advance; inverted when
/// there are no glyphs. Worked out once for a layout.
const Box2& GlyphOrigins(const TextLayout& layout);

ShapedText ShapeText(std::string_view text, const TextStyle& style);

/// The size of box, margins included, that shows all of the text when it may be `width` wide. No text needs none.
Vec2 MeasureText(const ShapedText& text, const TextStyle& style, float width = Infinity);
Vec2 MeasureText(std::string_view text, const TextStyle& style, float width = Infinity);

TextLayout LayOutText(const ShapedText& text, const TextStyle& style, const Box2& box);

/// Adds a quad for each glyph, rasterising those that have not been drawn before.
void AddTextToMesh(const TextLayout& layout, const TextStyle& style, UiMesh& mesh);
/// Rasterises the glyphs that AddTextToMesh would, in its order, and adds nothing. A text that is not drawn now so
/// leaves the glyph atlas as drawing it would have, and every other text keeps its place there.
void AddTextToAtlas(const TextLayout& layout);
} // namespace Engine
