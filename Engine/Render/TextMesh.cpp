/*
 * Turns a string into a mesh of glyphs that stands in the scene. A new text or style is laid out
 * at once for its bounds, but only marks the mesh as stale. The glyphs are built when the mesh is
 * next asked for, from a second layout with the same settings, so mesh and bounds agree.
 */
#include "Engine/Render/TextMesh.h"

#include "Engine/Scene/Node.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/UiMesh.h"

namespace Engine
{
namespace
{

constexpr float MetresPerSizeUnit = 0.1f;

TextLayout LayoutOf(std::string_view text, TextStyle style)
{
    style.wrap = false;
    return LayOutText(ShapeText(text, style), style, {});
}

Vec3 InMetres(Vec2 position)
{
    return {position * MetresPerSizeUnit, 0};
}

} // namespace

TextMesh::TextMesh(std::string text, const TextStyle& style) : Renderer(nullptr), _text(std::move(text)), _style(style)
{
    LayOut();
}

void TextMesh::SetText(std::string text)
{
    _text = std::move(text);
    LayOut();
}

void TextMesh::SetStyle(const TextStyle& style)
{
    _style = style;
    LayOut();
}

void TextMesh::LayOut()
{
    const Box2 box = LayoutOf(_text, _style).Bounds;
    _localBounds = {InMetres(box.Min), InMetres(box.Max)};
    _isMeshStale = true;
}

Bounds TextMesh::Bounds() const
{
    return _localBounds.Transformed(ToWorld());
}

Mat4 TextMesh::ToWorld() const
{
    return GetNode().WorldMatrix();
}

Mesh* TextMesh::MeshFor(const Pose&)
{
    // The flag is cleared as it is read, so several requests after one change build the glyphs
    // once.
    if (std::exchange(_isMeshStale, false))
        _mesh.Edit([this](MeshData& mesh) { BuildGlyphs(mesh); });
    return &_mesh;
}

/// Each page of the glyph atlas that the text uses becomes a sub-mesh with a material of its own.
void TextMesh::BuildGlyphs(MeshData& mesh)
{
    UiMesh glyphs;
    AddTextToMesh(LayoutOf(_text, _style), {.color = _style.color, .bold = _style.bold}, glyphs);

    mesh.Clear();
    for (const auto& vertex : glyphs.Vertices())
        mesh.AddVertex({InMetres(vertex.Position), Axis::Up, vertex.Uv, vertex.Color});
    mesh.Indices.assign(glyphs.Indices().begin(), glyphs.Indices().end());

    // Emptied along with the mesh, since materials pair with sub-meshes by order.
    Materials.clear();
    for (const auto& run : glyphs.Runs())
    {
        // The first sub-mesh starts at index 0 without an entry: runs from 0, 60 and 90 give the
        // starts 60 and 90, but three materials.
        if (!Materials.empty())
            mesh.SubMeshStarts.push_back(run.FirstIndex);
        Materials.emplace_back(Material::Create(ShaderNames::Text))->MainTexture = run.Texture;
    }
}

} // namespace Engine
