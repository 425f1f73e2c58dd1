#pragma once

#include "Engine/Ui/Text/ShapedText.h"

#include <memory>
#include <unordered_map>

namespace Engine
{
struct TextStyle;

/// The world's shaped texts, by text, font and whether tags are read. A screen that is built again finds its labels'
/// texts already shaped. It keeps what was used within the last two rounds of `Capacity` new texts.
class ShapeCache
{
public:
    static constexpr std::size_t Capacity = 2048;

    static ShapeCache& Get();

    std::shared_ptr<const ShapedText> Shape(std::string_view text, const Font& font, bool richText);
    std::shared_ptr<const ShapedText> Shape(std::string_view text, const TextStyle& style);

private:
    struct Key
    {
        std::string_view Text;
        const Font* Font;
        bool RichText;

        bool operator==(const Key&) const = default;
    };
    struct Entry
    {
        std::string Text; ///< What the key's view points into.
        std::shared_ptr<const ShapedText> Shaped;
    };
    struct Hash
    {
        std::size_t operator()(const Key& key) const;
    };
    using Map = std::unordered_map<Key, std::unique_ptr<Entry>, Hash>;

    std::shared_ptr<const ShapedText> Keep(Map::node_type node);

    Map _recent;
    Map _older;
};
} // namespace Engine
