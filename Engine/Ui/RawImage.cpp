/*
 * Draws a texture, or the part of it that the UV rectangle picks, as a single quad. The setters
 * ask for a new mesh only when the value differs from the one held.
 */
#include "Engine/Ui/RawImage.h"

namespace Engine
{
void RawImage::SetTexture(TexturePtr texture)
{
    if (texture == _texture)
        return;
    _texture = std::move(texture);
    MarkMeshDirty();
}

void RawImage::SetUvRect(Engine::Rect uv)
{
    if (std::exchange(_uv, uv) != uv)
        MarkMeshDirty();
}

void RawImage::CopyFrom(const RawImage& original, const CloneMap&)
{
    CopyGraphic(original);
    _texture = original._texture;
    _uv = original._uv;
}

void RawImage::BuildMesh(UiMesh& mesh, const Box2& box)
{
    mesh.SetTexture(_texture);
    mesh.AddQuad(box, {_uv.Min(), _uv.Max()},
                 {.Color = Color(), .Shading = _texture ? UiShading::Image : UiShading::Solid});
}
} // namespace Engine
