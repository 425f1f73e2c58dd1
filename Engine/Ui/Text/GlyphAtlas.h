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
    struct Entry
    {
        std::shared_ptr<Texture> Page; ///< Null for a glyph without ink.
        Box2 Uv;
        Box2 Ems; ///< The quad, from the pen.
    };

    /// The current world's.
    static GlyphAtlas& Get();

    /// Rasterises the glyph if it is new. The result is valid until the next call.
    const Entry& Find(const Font& font, std::uint32_t glyph);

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
    int _pageCount = 0;
    int _x = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};
} // namespace Engine
