#include "Scripts/UI/Toolkit/PibboAssets.h"

#include <map>

namespace ZuviQuest::UI::PibboAssets
{
namespace
{
struct LoadedSprites
{
    std::map<std::string, SpritePtr, std::less<>> Cache;
};
} // namespace

SpritePtr LoadSprite(std::string_view resourcePath)
{
    auto& cache = Static<LoadedSprites>().Cache;
    if (const auto found = cache.find(resourcePath); found != cache.end())
        return found->second;
    SpritePtr sprite = resourcePath.empty() ? nullptr : Sprite::Create(Texture::Load(resourcePath));
    if (sprite)
    {
        sprite->Name += "_RuntimeSprite";
        cache.emplace(resourcePath, sprite);
    }
    return sprite;
}

SpritePtr LoadSprite(std::string_view resourcePath, std::string_view fallbackPath)
{
    const SpritePtr sprite = LoadSprite(resourcePath);
    return sprite ? sprite : LoadSprite(fallbackPath);
}
} // namespace ZuviQuest::UI::PibboAssets
