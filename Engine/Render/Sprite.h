#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/Texture.h"

namespace Engine
{

/// The edges of a nine-slice sprite that do not stretch, in texture pixels.
struct SpriteBorder
{
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    static SpriteBorder All(float width) { return {width, width, width, width}; }
    bool IsZero() const { return Left == 0 && Bottom == 0 && Right == 0 && Top == 0; }
};

struct Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

/// A rectangle of a texture, for the interface to show.
struct Sprite
{
    /// A sprite over the whole texture, named after it; null for a null texture.
    static SpritePtr Create(TexturePtr texture, SpriteBorder border = {});
    /// The picture resource at `path` (no extension), shared per world; null when missing.
    static SpritePtr Load(std::string_view path);

    std::string Name;
    TexturePtr Texture;
    /// In texture pixels from the bottom left.
    Engine::Rect Rect;
    SpriteBorder Border;
    /// At 100, one texture pixel of a border covers one canvas unit.
    float PixelsPerUnit = 100;
};

} // namespace Engine
