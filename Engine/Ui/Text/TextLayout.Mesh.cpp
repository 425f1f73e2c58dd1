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

/// One pass over a layout's glyphs in order, which looks each up in the atlas only if the atlas has changed since the
/// layout's last pass. What it finds is kept for the next pass unless the atlas started afresh on the way, which
/// forgets what was found before.
class AtlasPass
{
public:
    explicit AtlasPass(const TextLayout& layout)
        : _layout(layout), _atlas(GlyphAtlas::Get()), _generation(_atlas.Generation()),
          _isKept(layout.AtlasGeneration == _generation)
    {}

    /// For a glyph that is not blank. Valid until the next call.
    const GlyphAtlas::Entry& Find(const TextLayout::Glyph& glyph) const
    {
        if (!_isKept)
            glyph.InAtlas = &_atlas.Find(*glyph.Shape.Font, glyph.Shape.Id);
        return *glyph.InAtlas;
    }

    void End() const
    {
        if (!_isKept)
            _layout.AtlasGeneration = _atlas.Generation() == _generation ? _generation : 0;
    }

private:
    const TextLayout& _layout;
    GlyphAtlas& _atlas;
    std::uint64_t _generation;
    bool _isKept;
};

/// Outlines and faces are separate passes, so that no outline covers the neighbouring letter.
void AddGlyphs(const TextLayout& layout, const TextStyle& style, float outlineEms, UiMesh& mesh)
{
    const AtlasPass atlas(layout);
    for (const TextLayout::Glyph& glyph : layout.Glyphs)
    {
        const ShapedGlyph& shape = glyph.Shape;
        if (shape.IsBlank)
            continue;
        const GlyphAtlas::Entry& entry = atlas.Find(glyph);
        if (!entry.Page)
            continue;

        const Vec2 origin = glyph.Pen + Vec2(shape.OffsetX, shape.OffsetY) * layout.Size;
        mesh.SetTexture(entry.Page);
        mesh.AddQuad({origin + entry.Ems.Min * layout.Size, origin + entry.Ems.Max * layout.Size}, entry.Uv,
                     {.Color = ColorOf(shape, style),
                      .Shading = UiShading::Glyph,
                      .Weight = style.bold || shape.IsBold ? BoldWeightEms * FieldUnitsPerEm : 0,
                      .Outline = outlineEms * FieldUnitsPerEm,
                      .OutlineColor = style.outlineColor});
    }
    atlas.End();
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
    if (layout.AtlasGeneration == GlyphAtlas::Get().Generation())
        return;
    const AtlasPass atlas(layout);
    for (const TextLayout::Glyph& glyph : layout.Glyphs)
        if (!glyph.Shape.IsBlank)
            static_cast<void>(atlas.Find(glyph));
    atlas.End();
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
