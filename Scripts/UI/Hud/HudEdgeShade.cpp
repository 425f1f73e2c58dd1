/*
 * Draws one quad whose top and bottom vertices differ in alpha, so interpolation across it makes
 * the fade; changing the edge marks the mesh dirty.
 */
#include "Scripts/UI/Hud/HudEdgeShade.h"

#include "Engine/Ui/UiMesh.h"

namespace ZuviQuest::UI
{
void HudEdgeShade::SetTop(bool top)
{
    // The exchange stores the new edge and yields the old one, so setting the same value again
    // costs no rebuild.
    if (std::exchange(_top, top) != top)
        MarkMeshDirty();
}

void HudEdgeShade::BuildMesh(UiMesh& mesh, const Box2& box)
{
    const Engine::Color color = Color();
    const Engine::Color top = _top ? color : color.WithAlpha(0);
    const Engine::Color bottom = _top ? color.WithAlpha(0) : color;
    const std::uint32_t first = mesh.AddVertex({.Position = box.Min, .Uv = {0, 0}, .Color = bottom});
    mesh.AddVertex({.Position = {box.Min.x, box.Max.y}, .Uv = {0, 1}, .Color = top});
    mesh.AddVertex({.Position = box.Max, .Uv = {1, 1}, .Color = top});
    mesh.AddVertex({.Position = {box.Max.x, box.Min.y}, .Uv = {1, 0}, .Color = bottom});
    // Both triangles share the diagonal from bottom left to top right and wind the same way.
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
}

void HudEdgeShade::CopyFrom(const HudEdgeShade& original, const CloneMap&)
{
    CopyGraphic(original);
    _top = original._top;
}
} // namespace ZuviQuest::UI
