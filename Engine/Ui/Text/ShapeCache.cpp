/*
 * Looks a text up among the recent ones, then among the older ones, and shapes it only if both
 * lack it. Callers share ownership of the result, so it outlives its removal from the cache.
 */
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
    // Taken out before `MakeRoom`, which may throw the whole older map away. Moving the node keeps
    // the entry, its key and its serial.
    Map::node_type older = _older.extract(key);
    MakeRoom();
    if (older)
        return _recent.insert(std::move(older)).position->second->Shaped;
    auto shaped = std::make_shared<ShapedText>(ShapeText(text, font, richText));
    shaped->Serial = ++_serials;
    auto entry = std::make_unique<Entry>(std::string(text), std::move(shaped));
    // The lookup key views the caller's text, which may soon be gone. This one views the entry's
    // own string, whose address stays put because the entry is on the heap.
    const Key owned{entry->Text, &font, richText};
    return _recent.emplace(owned, std::move(entry)).first->second->Shaped;
}

std::shared_ptr<const ShapedText> ShapeCache::Shape(std::string_view text, const TextStyle& style)
{
    return Shape(text, style.font ? *style.font : Font::Default(), style.richText);
}

std::size_t ShapeCache::Hash::operator()(const Key& key) const
{
    return std::hash<std::string_view>{}(key.Text) ^ (std::hash<const void*>{}(key.Font) << 1) ^
           std::size_t(key.RichText);
}

void ShapeCache::MakeRoom()
{
    // The older round goes as a whole: what it still held was not asked for during a whole round.
    if (_recent.size() >= Capacity)
        _older = std::exchange(_recent, {});
}
} // namespace Engine
