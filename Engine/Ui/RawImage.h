#pragma once

#include "Engine/Render/Texture.h"
#include "Engine/Ui/Graphic.h"

namespace Engine
{
/// Part of a texture stretched over the rectangle; the plain colour while there is no texture.
class RawImage final : public Graphic, public Cloneable<RawImage>
{
public:
    explicit RawImage(TexturePtr texture = nullptr) : _texture(std::move(texture)) {}

    const TexturePtr& Texture() const { return _texture; }
    void SetTexture(TexturePtr texture);
    /// The part shown, in fractions from the bottom left. A negative width or height mirrors it.
    void SetUvRect(Engine::Rect uv);

    void CopyFrom(const RawImage& original, const CloneMap&);

    /// It draws nothing outside its rectangle.
    std::optional<Box2> Reach(const Box2& box) const override { return box; }

private:
    void BuildMesh(UiMesh& mesh, const Box2& box) override;

    TexturePtr _texture;
    Engine::Rect _uv{0, 0, 1, 1};
};
} // namespace Engine
