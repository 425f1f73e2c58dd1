#pragma once

#include "Engine/Ui/Text/ShapedText.h"

#include <memory>
#include <unordered_map>

namespace Engine
{
struct TextStyle;

/// The world's shaped texts, by text, font and whether tags are read. A screen that is built again finds its labels'
/// texts already shaped. It holds at most twice `Capacity` texts: when the recent ones reach `Capacity` they become
/// the older ones, whose own go, and an older one that is asked for again is recent once more.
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
        std::string Text; ///< What the key's view reads.
        std::shared_ptr<const ShapedText> Shaped;
    };
    struct Hash
    {
        std::size_t operator()(const Key& key) const;
    };
    using Map = std::unordered_map<Key, std::unique_ptr<Entry>, Hash>;

    void MakeRoom();

    Map _recent;
    Map _older;
    std::uint64_t _serials = 0;
};
} // namespace Engine
