/*
 * Packs glyph fields into pages, side by side on shelves that stack toward higher y. `Find`
 * answers from `_entries` or has `Add` rasterise the glyph, and `Add` calls `MakeRoom` for a place
 * before it writes pixels. Only the newest page takes new glyphs; the earlier ones live on through
 * the entries and whoever else shares them.
 */
#include "Engine/Ui/Text/GlyphAtlas.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Text/Font.h"

#include <algorithm>
#include <atomic>

namespace Engine
{
namespace
{
constexpr int PageSidePixels = 1024; // About 280 glyphs. Ui.frag counts on this size.
constexpr int GapPixels = 1;

/// Counted across all atlases, so that what was found in one atlas is never taken for what another holds.
std::uint64_t NewGeneration()
{
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}
} // namespace

GlyphAtlas::GlyphAtlas(int maxPages) : _generation(NewGeneration()), _maxPages(maxPages) {}

GlyphAtlas& GlyphAtlas::Get()
{
    return Static<GlyphAtlas>();
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const Font& font, std::uint32_t glyph)
{
    ++_lookUps;
    const std::pair key(&font, glyph);
    if (const auto found = _entries.find(key); found != _entries.end())
        return found->second;
    // Held in a local first, because `Add` may clear `_entries` to start afresh.
    Entry entry = Add(font, glyph);
    return _entries[key] = std::move(entry);
}

GlyphAtlas::Entry GlyphAtlas::Add(const Font& font, std::uint32_t glyph)
{
    const Font::Field field = font.Rasterise(glyph);
    // `Find` stores this pageless entry too, so a glyph without ink is not rasterised again in the
    // same generation.
    if (field.Pixels.empty() || std::max(field.Width, field.Height) > PageSidePixels)
        return {};

    MakeRoom(field.Width, field.Height);
    Bitmap& pixels = _page->EditPixels();
    auto distance = field.Pixels.begin();
    for (int y = 0; y < field.Height; ++y)
    {
        for (int x = 0; x < field.Width; ++x, ++distance)
            pixels.At(_x + x, _shelfY + y) = {*distance, *distance, *distance, 255};
    }

    const Vec2 size(field.Width, field.Height);
    const Vec2 inPage(_x, _shelfY);
    const Vec2 fromPen(field.Left, field.Bottom);
    constexpr float side = PageSidePixels;
    constexpr float em = Font::FieldPixelsPerEm;
    _x += field.Width + GapPixels;
    _shelfHeight = std::max(_shelfHeight, field.Height + GapPixels);
    return {_page, {inPage / side, (inPage + size) / side}, {fromPen / em, (fromPen + size) / em}};
}

void GlyphAtlas::MakeRoom(int width, int height)
{
    // A glyph may end exactly at the edge: 46 pixels from 978 reach 1024 and fit. The gap then
    // puts `_x` at 1025, which sends the next glyph to a new shelf.
    if (_x + width > PageSidePixels)
    {
        _shelfY += _shelfHeight;
        _x = _shelfHeight = 0;
    }
    if (_page && _shelfY + height <= PageSidePixels)
        return;

    // With 6 pages allowed, the seventh clears the entries and counts as the first again.
    if (++_pageCount > _maxPages)
    {
        _entries.clear();
        _generation = NewGeneration();
        _pageCount = 1;
    }
    _page = Texture::Create(Bitmap(PageSidePixels, PageSidePixels, {0, 0, 0, 255}), {.Name = "Glyphs"});
    _x = _shelfY = _shelfHeight = 0;
}
} // namespace Engine
