#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Game.h"

namespace Engine
{
class Renderer;
}

namespace ZuviQuest::Map
{
/// Shows a poster, as large as its shape allows, in a billboard's screen.
class BillboardSurface final : public Component
{
public:
    /// `artwork` draws a unit quad. Sizes are metres.
    explicit BillboardSurface(Renderer* artwork, Vec2 screenSize = {4.8f, 2.7f});

    Vec2 ScreenSize() const { return _screenSize; }
    bool HasPoster() const;
    /// Null hides the poster.
    void SetPoster(const TexturePtr& texture);

    /// The largest size of the texture's aspect that fits in the box; zero when either has no area.
    static Vec2 FitInside(int textureWidth, int textureHeight, float boxWidth, float boxHeight);

private:
    Ref<Renderer> _artwork;
    Vec2 _screenSize;
};
} // namespace ZuviQuest::Map
