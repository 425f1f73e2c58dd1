#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Font;

/// One glyph of a text, before it has a size or a line. Measures are in ems.
struct ShapedGlyph
{
    const Engine::Font* Font = nullptr;
    std::uint32_t Id = 0;
    std::uint32_t Byte = 0; ///< Where its character starts in `ShapedText::Plain`.
    float Advance = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    std::optional<std::uint32_t> Rgba; ///< 0xRRGGBBAA, from a colour tag.
    bool IsBold = false;               ///< From a bold tag.
    bool IsBlank = false;
    bool IsNewline = false;
    bool AllowsBreakAfter = false;
    bool IsRightToLeft = false;
};

/// A text turned into glyphs: the part of laying out that depends on neither size nor box, and so is worth keeping.
struct ShapedText
{
    const Engine::Font* Font = nullptr;
    std::string Plain; ///< Without tags, and valid UTF-8.
    std::vector<ShapedGlyph> Glyphs;
    /// Unique among a world's shaped texts where `ShapeCache` made it, and 0 for one made otherwise.
    std::uint64_t Serial = 0;
};

/// Takes any bytes. What `font` lacks comes from the default font, and what that lacks shows as a box.
/// With `richText`, <b> and <color=#RRGGBB> (or #RRGGBBAA) and their end tags are read; other tags stay text.
ShapedText ShapeText(std::string_view text, const Font& font, bool richText = false);
} // namespace Engine
