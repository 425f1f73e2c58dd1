#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/Text/Font.h"
#include "Engine/Ui/Text/GlyphAtlas.h"
#include "Engine/Ui/UiMesh.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float FieldUnitsPerEm = 0.5f * Font::FieldPixelsPerEm / Font::FieldSpreadPixels;
constexpr float BoldWeightEms = 0.007f;
constexpr float OutlineEmsPerWidth = 0.25f;
constexpr float MaxOutlineEms = 0.09f; // Leaves the edge of the field for smoothing.
constexpr float StrikeHeightEms = 0.28f;
constexpr float StrikeThicknessEms = 0.07f;

Color ColorOf(const ShapedGlyph& glyph, const TextStyle& style)
{
    if (!glyph.Rgba)
        return style.color;
    const auto channel = [&](int shift) { return static_cast<float>(*glyph.Rgba >> shift & 0xFF) / 255; };
    return {channel(24), channel(16), channel(8), channel(0) * style.color.A};
}

/// Calls `use(glyph, entry)` for each glyph that is not blank, in order, with its entry in the atlas. The entries are
/// looked up only when the atlas has changed since the layout last was, and kept only when it did not start afresh
/// on the way, as then those found before would be gone.
template <class Use>
void ForEachInAtlas(const TextLayout& layout, const Use& use)
{
    GlyphAtlas& atlas = GlyphAtlas::Get();
    const std::uint64_t generation = atlas.Generation();
    if (layout.AtlasGeneration == generation)
    {
        for (const TextLayout::Glyph& glyph : layout.Glyphs)
            if (glyph.InAtlas)
                use(glyph, *glyph.InAtlas);
        return;
    }
    for (const TextLayout::Glyph& glyph : layout.Glyphs)
    {
        if (glyph.Shape.IsBlank)
            continue;
        glyph.InAtlas = &atlas.Find(*glyph.Shape.Font, glyph.Shape.Id);
        use(glyph, *glyph.InAtlas);
    }
    layout.AtlasGeneration = atlas.Generation() == generation ? generation : 0;
}

/// Outlines and faces are separate passes, so that no outline covers the neighbouring letter.
void AddGlyphs(const TextLayout& layout, const TextStyle& style, float outlineEms, UiMesh& mesh)
{
    ForEachInAtlas(layout, [&](const TextLayout::Glyph& glyph, const GlyphAtlas::Entry& entry) {
        if (!entry.Page)
            return;
        const ShapedGlyph& shape = glyph.Shape;
        const Vec2 origin = glyph.Pen + Vec2(shape.OffsetX, shape.OffsetY) * layout.Size;
        mesh.SetTexture(entry.Page);
        mesh.AddQuad({origin + entry.Ems.Min * layout.Size, origin + entry.Ems.Max * layout.Size}, entry.Uv,
                     {.Color = ColorOf(shape, style),
                      .Shading = UiShading::Glyph,
                      .Weight = style.bold || shape.IsBold ? BoldWeightEms * FieldUnitsPerEm : 0,
                      .Outline = outlineEms * FieldUnitsPerEm,
                      .OutlineColor = style.outlineColor});
    });
}

void AddStrikes(const TextLayout& layout, const TextStyle& style, UiMesh& mesh)
{
    for (const TextLayout::Line& line : layout.Lines)
    {
        const Vec2 corner{line.Left, line.Baseline + (StrikeHeightEms - StrikeThicknessEms / 2) * layout.Size};
        mesh.AddQuad({corner, corner + Vec2(line.Width, StrikeThicknessEms * layout.Size)}, style.color);
    }
}
} // namespace

void AddTextToAtlas(const TextLayout& layout)
{
    ForEachInAtlas(layout, [](const TextLayout::Glyph&, const GlyphAtlas::Entry&) {});
}

void AddTextToMesh(const TextLayout& layout, const TextStyle& style, UiMesh& mesh)
{
    // A quad for each glyph in each pass and for each struck line; blanks make the guess a little high.
    const std::size_t quads =
        layout.Glyphs.size() * (style.outlineWidth > 0 ? 2 : 1) + (style.strikeThrough ? layout.Lines.size() : 0);
    mesh.Reserve(quads * 4, quads * 6);
    if (style.outlineWidth > 0)
        AddGlyphs(layout, style, std::min(style.outlineWidth * OutlineEmsPerWidth, MaxOutlineEms), mesh);
    AddGlyphs(layout, style, 0, mesh);
    if (style.strikeThrough)
        AddStrikes(layout, style, mesh);
}
} // namespace Engine
