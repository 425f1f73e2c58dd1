/*
 * Fits a poster into the screen by scaling a unit quad, with the renderer's enabled flag as the
 * only record of whether one is showing.
 */
#include "Scripts/Map/BillboardSurface.h"

#include "Engine/Render/Renderer.h"

namespace ZuviQuest::Map
{
BillboardSurface::BillboardSurface(Renderer* artwork, Vec2 screenSize) : _artwork(artwork), _screenSize(screenSize) {}

bool BillboardSurface::HasPoster() const
{
    return _artwork && _artwork->IsEnabled();
}

void BillboardSurface::SetPoster(const TexturePtr& texture)
{
    if (!_artwork)
        return;
    const Vec2 size = texture ? FitInside(texture->Width(), texture->Height(), _screenSize.x, _screenSize.y) : Vec2(0);
    // Cleared first, so a hidden poster's texture is not left in the overrides.
    _artwork->Overrides = {};
    _artwork->SetEnabled(size.x > 0 && size.y > 0);
    if (!HasPoster())
        return;
    _artwork->Overrides.MainTexture = texture;
    _artwork->GetNode().SetLocalScale(Vec3(size, 1));
}

Vec2 BillboardSurface::FitInside(int textureWidth, int textureHeight, float boxWidth, float boxHeight)
{
    const auto isUsable = [](float side) { return std::isfinite(side) && side > 0; };
    if (!isUsable(boxWidth) || !isUsable(boxHeight) || textureWidth < 1 || textureHeight < 1)
        return {};
    const Vec2 texture(textureWidth, textureHeight);
    // The tighter side decides: a 1000 by 1000 texture in a 4.8 by 2.7 box becomes 2.7 by 2.7.
    return texture * std::min(boxWidth / texture.x, boxHeight / texture.y);
}
} // namespace ZuviQuest::Map
