#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
/// A typeface. Fonts belong to the world and outlive its nodes, so a plain pointer to one may be kept.
/// All measures are in ems: multiply by the font size.
class Font
{
public:
    /// How a face is set, for a face whose own tables need a correction.
    struct Setting
    {
        /// Characters that no glyph before them is kerned toward. For a face whose kerning pulls such a character
        /// into its neighbour; they then keep the plain distance that the advances give. Left to right only.
        std::u32string UnkernedBefore;

        auto operator<=>(const Setting&) const = default;
    };

    /// The font at a resource path, with or without the suffix " SDF"; null when there is none. The same path with
    /// another setting is another font.
    static const Font* Load(std::string_view path, const Setting& setting = {});
    /// The font of texts that name none, which also supplies the characters that other fonts lack.
    static const Font& Default();

    explicit Font(const std::filesystem::path& file, Setting setting = {});
    ~Font();

    bool Has(char32_t character) const;
    float LineHeight() const { return _lineHeight; }
    /// From the top of a line to its baseline. Capitals sit in the middle of the line, whatever the font.
    float Ascent() const { return (_lineHeight + _capHeight) / 2; }

    struct Glyph
    {
        std::uint32_t Id;
        std::uint32_t Character; ///< Index of the first character that it stands for.
        float Advance;
        float OffsetX;
        float OffsetY;
    };

    /// Replaces `glyphs` with the kerned glyphs of a run in one script, in reading order.
    void Shape(std::span<const char32_t> run, bool rightToLeft, std::vector<Glyph>& glyphs) const;

    static constexpr int FieldPixelsPerEm = 64;
    static constexpr int FieldSpreadPixels = 8;

    /// A glyph's distance field: 128 on the outline, 0 at `FieldSpreadPixels` outside it. Row 0 is the bottom.
    struct Field
    {
        int Left = 0; ///< Pixels from the pen.
        int Bottom = 0;
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Pixels;
    };

    /// Slow; `GlyphAtlas` keeps the results.
    Field Rasterise(std::uint32_t glyph) const;

private:
    struct Faces;

    std::unique_ptr<Faces> _faces;
    Setting _setting;
    float _emsPerUnit = 0;
    float _lineHeight = 0;
    float _capHeight = 0;
};
} // namespace Engine
