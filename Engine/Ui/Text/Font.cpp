/*
 * Opens a font file with HarfBuzz for measuring and shaping, and with FreeType for drawing glyphs
 * as distance fields. `Load` keeps each font it opens, and the constructor reads the metrics that
 * turn font units into ems. `Shape` turns a run of characters into glyph ids and advances; such an
 * id then goes to `Rasterise`, which renders a bitmap and makes the field from it. Both libraries
 * read the same blob, and both methods change state behind `_faces` although they are const.
 */
#include "Engine/Ui/Text/Font.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/Resources.h"
#include "Engine/Ui/Text/DistanceField.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{
constexpr std::string_view DefaultFontPath = "Fonts/Fallback";
constexpr std::string_view FieldSuffix = " SDF";
constexpr float MinLineHeightEms = 1.15f;
constexpr float MaxLineHeightEms = 1.25f; // Some faces reserve room for stacked accents, which sets prose too loose.
constexpr float UsualCapHeightEms = 0.72f;

// Ligatures would leave the caret nowhere to stand between "f" and "i".
constexpr hb_feature_t NoLigatures = {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};

struct LoadedFonts
{
    std::map<std::pair<std::string, Font::Setting>, std::unique_ptr<Font>> ByPath;
};
} // namespace

struct Font::Faces
{
    explicit Faces(const std::filesystem::path& file)
        : Blob(hb_blob_create_from_file(file.c_str())), Face(hb_face_create(Blob, 0)), Shaper(hb_font_create(Face))
    {}

    Faces(const Faces&) = delete;

    ~Faces()
    {
        // FreeType goes first: its face reads the blob's bytes without a copy, so they must
        // outlast it. Closing the library closes the face too.
        FT_Done_FreeType(Library);
        hb_buffer_destroy(Buffer);
        hb_font_destroy(Shaper);
        hb_face_destroy(Face);
        hb_blob_destroy(Blob);
    }

    /// Opened at the first glyph drawn, since measuring needs no outlines. Null if the file is unreadable.
    FT_Face Outlines()
    {
        // The test is on the library, not the face: once FreeType has started, a file that it
        // cannot read leaves the face null and is not tried again.
        if (!Library && FT_Init_FreeType(&Library) == 0)
        {
            unsigned size = 0;
            const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(Blob, &size));
            if (FT_New_Memory_Face(Library, bytes, size, 0, &OutlineFace) == 0)
                FT_Set_Pixel_Sizes(OutlineFace, 0, FieldPixelsPerEm);
        }
        return OutlineFace;
    }

    hb_blob_t* Blob;
    hb_face_t* Face;
    hb_font_t* Shaper;
    hb_buffer_t* Buffer = hb_buffer_create();
    FT_Library Library = nullptr;
    FT_Face OutlineFace = nullptr;
};

const Font* Font::Load(std::string_view path, const Setting& setting)
{
    // Stripped before the key is made, so that both spellings of a path share one font.
    if (path.ends_with(FieldSuffix))
        path.remove_suffix(FieldSuffix.size());

    auto& fonts = Static<LoadedFonts>().ByPath;
    auto key = std::pair(std::string(path), setting);
    auto found = fonts.find(key);
    if (found == fonts.end())
    {
        const auto file = Resources::Find(path, {".ttf"});
        // A path without a file is stored as null, so the search for it runs only once.
        found = fonts.emplace(std::move(key), file ? std::make_unique<Font>(*file, setting) : nullptr).first;
    }
    return found->second.get();
}

const Font& Font::Default()
{
    if (const Font* font = Load(DefaultFontPath))
        return *font;
    throw std::runtime_error("The default font is missing from " + Resources::Root().string());
}

Font::Font(const std::filesystem::path& file, Setting setting)
    : _faces(std::make_unique<Faces>(file)), _setting(std::move(setting))
{
    // HarfBuzz gives positions in font units unless a scale is set. With 1000 units per em, an
    // advance of 500 becomes 0.5.
    _emsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(_faces->Face));

    hb_font_extents_t extents{};
    hb_font_get_h_extents(_faces->Shaper, &extents);
    // The descender is negative below the baseline, so subtracting it adds its depth: 800 + 200 +
    // 0 of 1000 units make 1 em, which the clamp raises to 1.15.
    const auto lineUnits = static_cast<float>(extents.ascender - extents.descender + extents.line_gap);
    _lineHeight = std::clamp(lineUnits * _emsPerUnit, MinLineHeightEms, MaxLineHeightEms);

    hb_position_t capUnits = 0;
    hb_ot_metrics_get_position(_faces->Shaper, HB_OT_METRICS_TAG_CAP_HEIGHT, &capUnits);
    _capHeight = capUnits > 0 ? static_cast<float>(capUnits) * _emsPerUnit : UsualCapHeightEms;
}

Font::~Font() = default;

bool Font::Has(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_faces->Shaper, character, &glyph);
}

void Font::Shape(std::span<const char32_t> run, bool rightToLeft, std::vector<Glyph>& glyphs) const
{
    // One buffer serves every call, so a font must not shape two runs at the same time.
    hb_buffer_t* buffer = _faces->Buffer;
    const int length = static_cast<int>(run.size());
    hb_buffer_clear_contents(buffer);
    // Each character's index in the run becomes its cluster, which later leads from a glyph back
    // to its character.
    hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(run.data()), length, 0, length);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, the script and language; the direction chosen above
    // stays.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_faces->Shaper, buffer, &NoLigatures, 1);
    // HarfBuzz returns right-to-left glyphs in the order they appear from left to right, so
    // reversing them restores reading order.
    if (rightToLeft)
        hb_buffer_reverse(buffer);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    const auto ems = [this](hb_position_t units) { return static_cast<float>(units) * _emsPerUnit; };
    glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i)
    {
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, ems(places[i].x_advance), ems(places[i].x_offset),
                     ems(places[i].y_offset)};
        // A pair's kerning shortens the first glyph's advance, so its own advance keeps the pair apart.
        if (!rightToLeft && i + 1 < count &&
            _setting.UnkernedBefore.find(run[infos[i + 1].cluster]) != std::u32string::npos)
            glyphs[i].Advance = ems(hb_font_get_glyph_h_advance(_faces->Shaper, infos[i].codepoint));
    }
}

Font::Field Font::Rasterise(std::uint32_t glyph) const
{
    // The field comes from the anti-aliased bitmap: an exact distance transform over it is far quicker than
    // FreeType's own distance renderers, and the outline lies within a small fraction of a pixel of theirs.
    const FT_Face face = _faces->Outlines();
    // A blank such as a space has no rows and ends here with an empty field. Hinting is off so
    // that the outline is not bent to fit the grid of this one size.
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->bitmap.rows == 0 || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    std::vector<std::uint8_t> coverage;
    coverage.reserve(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row)
    {
        // Rows lie `pitch` bytes apart, which can be more than the width, while `DistanceField`
        // expects them without padding.
        const std::uint8_t* pixels = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        coverage.insert(coverage.end(), pixels, pixels + width);
    }

    Field field;
    field.Width = width + 2 * FieldSpreadPixels;
    field.Height = height + 2 * FieldSpreadPixels;
    // The margin moves the corner outward. A 30 × 40 bitmap with left 3 and top 40 gives a 46 × 56
    // field whose left is -5 and whose bottom is 40 - 40 - 8 = -8.
    field.Left = face->glyph->bitmap_left - FieldSpreadPixels;
    field.Bottom = face->glyph->bitmap_top - height - FieldSpreadPixels;
    const std::vector<std::uint8_t> topDown = DistanceField(coverage, width, height, FieldSpreadPixels);
    field.Pixels.reserve(topDown.size());
    for (int row = field.Height - 1; row >= 0; --row)
    {
        const auto first = topDown.begin() + std::ptrdiff_t(row) * field.Width;
        field.Pixels.insert(field.Pixels.end(), first, first + field.Width);
    }
    return field;
}
} // namespace Engine
