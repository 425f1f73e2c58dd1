/*
 * Makes sprites that cover whole textures, and keeps the one made for a loaded texture so that
 * later loads share it.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Core/Services.h"

#include <map>

namespace Engine
{
namespace
{

struct LoadedSprites
{
    std::map<TexturePtr, SpritePtr> ByTexture;
};

} // namespace

SpritePtr Sprite::Create(TexturePtr texture, SpriteBorder border)
{
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = texture->Name();
    sprite->Rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->Border = border;
    // Moved last, because the name and size above are read through it.
    sprite->Texture = std::move(texture);
    return sprite;
}

SpritePtr Sprite::Load(std::string_view path)
{
    const auto texture = Engine::Texture::Load(path);
    if (!texture)
        return nullptr;
    // A texture not seen before gets a null entry here, filled below.
    auto& sprite = Static<LoadedSprites>().ByTexture[texture];
    if (!sprite)
        sprite = Create(texture);
    return sprite;
}

} // namespace Engine
