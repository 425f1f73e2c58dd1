#pragma once

#include "Engine/Ui/Geometry.h"

#include <memory>
#include <unordered_map>

namespace Engine
{
class Font;
class Texture;

/// The distance fields of the glyphs drawn so far, packed into single-channel textures. One serves every size.
/// When it grows too large it starts afresh; meshes share the pages they use, so they stay valid.
class GlyphAtlas
{
public:
    /// Starts afresh when a glyph would need one page more than `maxPages`.
    explicit GlyphAtlas(int maxPages = 6);

    struct Entry
    {
        std::shared_ptr<Texture> Page; ///< Null for a glyph without ink.
        Box2 Uv;
        Box2 Ems; ///< The quad, from the pen.
    };

    /// The current world's.
    static GlyphAtlas& Get();

    /// Rasterises the glyph if it is new. The result stays valid as long as the generation does.
    const Entry& Find(const Font& font, std::uint32_t glyph);

    /// Changes whenever the atlas starts afresh, and so forgets every entry; no two atlases share one. While it stays
    /// the same, every glyph found before is still there, where it was.
    std::uint64_t Generation() const { return _generation; }
    /// How many glyphs were looked up so far.
    std::uint64_t LookUps() const { return _lookUps; }

private:
    Entry Add(const Font& font, std::uint32_t glyph);
    void MakeRoom(int width, int height);

    using Key = std::pair<const Font*, std::uint32_t>;
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<const Font*>{}(key.first) ^ std::hash<std::uint32_t>{}(key.second) * 0x9E3779B97F4A7C15u;
        }
    };

    /// Looked up for every glyph of every text that is meshed.
    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::shared_ptr<Texture> _page;
    std::uint64_t _generation;
    std::uint64_t _lookUps = 0;
    int _maxPages;
    int _pageCount = 0;
    int _x = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};
} // namespace Engine
