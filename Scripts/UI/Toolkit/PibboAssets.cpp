#include "Scripts/UI/Toolkit/PibboAssets.h"

#include <functional>
#include <unordered_map>

namespace ZuviQuest::UI::PibboAssets
{
namespace
{
/// Hashes a path as it is given, so that a look-up makes no string.
struct PathHash
{
    using is_transparent = void;

    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

/// By path: a look-up hashes the path once and compares it with one entry, not with one at each level of a tree.
struct LoadedSprites
{
    std::unordered_map<std::string, SpritePtr, PathHash, std::equal_to<>> Cache;
    SpritePtr None; ///< What a path without a picture reads.
};
} // namespace

const SpritePtr& LoadSprite(std::string_view resourcePath)
{
    LoadedSprites& loaded = Static<LoadedSprites>();
    if (const auto found = loaded.Cache.find(resourcePath); found != loaded.Cache.end())
        return found->second;
    SpritePtr sprite = resourcePath.empty() ? nullptr : Sprite::Create(Texture::Load(resourcePath));
    if (!sprite)
        return loaded.None;
    sprite->Name += "_RuntimeSprite";
    return loaded.Cache.emplace(resourcePath, std::move(sprite)).first->second;
}

const SpritePtr& LoadSprite(std::string_view resourcePath, std::string_view fallbackPath)
{
    const SpritePtr& sprite = LoadSprite(resourcePath);
    return sprite ? sprite : LoadSprite(fallbackPath);
}
} // namespace ZuviQuest::UI::PibboAssets
