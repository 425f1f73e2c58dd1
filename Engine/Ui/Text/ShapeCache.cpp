#include "Engine/Ui/Text/ShapeCache.h"

#include "Engine/Core/Services.h"
#include "Engine/Ui/Text/Font.h"
#include "Engine/Ui/Text/TextStyle.h"

namespace Engine
{
ShapeCache& ShapeCache::Get()
{
    return Static<ShapeCache>();
}

std::shared_ptr<const ShapedText> ShapeCache::Shape(std::string_view text, const Font& font, bool richText)
{
    const Key key{text, &font, richText};
    if (const auto found = _recent.find(key); found != _recent.end())
        return found->second->Shaped;
    if (auto node = _older.extract(key))
        return Keep(std::move(node));

    auto entry =
        std::make_unique<Entry>(std::string(text), std::make_shared<ShapedText>(ShapeText(text, font, richText)));
    Map fresh;
    fresh.emplace(Key{entry->Text, &font, richText}, std::move(entry));
    return Keep(fresh.extract(fresh.begin()));
}

std::shared_ptr<const ShapedText> ShapeCache::Shape(std::string_view text, const TextStyle& style)
{
    return Shape(text, style.font ? *style.font : Font::Default(), style.richText);
}

std::size_t ShapeCache::Hash::operator()(const Key& key) const
{
    const std::size_t text = std::hash<std::string_view>{}(key.Text);
    const std::size_t font = std::hash<const void*>{}(key.Font);
    return text ^ (font * 31 + std::size_t(key.RichText) + 0x9e3779b97f4a7c15ULL + (text << 6) + (text >> 2));
}

std::shared_ptr<const ShapedText> ShapeCache::Keep(Map::node_type node)
{
    // The older round goes as a whole: what it still held was not used for a whole round.
    if (_recent.size() >= Capacity)
        _older = std::exchange(_recent, {});
    std::shared_ptr<const ShapedText> shaped = node.mapped()->Shaped;
    _recent.insert(std::move(node));
    return shaped;
}
} // namespace Engine
