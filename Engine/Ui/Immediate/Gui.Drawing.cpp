#include "Engine/Ui/Immediate/Gui.h"
#include "Engine/Ui/Text/TextLayout.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr std::uint32_t PointsPerCorner = 6;
constexpr std::uint32_t PointsAround = 4 * PointsPerCorner;

/// A fan inside a rim that fades out over one `pixel`, which smooths the corners.
void AddRoundedBox(UiMesh& mesh, const Box2& box, float radius, Color color, float pixel)
{
    radius = std::min({radius, box.Width() / 2, box.Height() / 2});
    const Box2 centres = box.Inset(radius);
    const Vec2 corners[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};

    const std::uint32_t centre = mesh.AddVertex({.Position = box.Center(), .Color = color});
    for (std::uint32_t i = 0; i < PointsAround; ++i)
    {
        const std::uint32_t corner = i / PointsPerCorner;
        const float angle = Pi / 2 * static_cast<float>(i - corner) / (PointsPerCorner - 1);
        const Vec2 outwards{std::cos(angle), std::sin(angle)};
        const Vec2 edge = centres.At(corners[corner]) + outwards * radius;
        const std::uint32_t inner = mesh.AddVertex({.Position = edge - outwards * pixel, .Color = color});
        mesh.AddVertex({.Position = edge + outwards * pixel, .Color = color.WithAlpha(0)});

        const std::uint32_t next = centre + 1 + 2 * ((i + 1) % PointsAround);
        mesh.AddTriangle(centre, inner, next);
        mesh.AddTriangle(inner, inner + 1, next + 1);
        mesh.AddTriangle(inner, next + 1, next);
    }
}
} // namespace

void Gui::Draw()
{
    _drawList.Clear();
    UiMesh mesh;
    for (const Item& item : _items)
    {
        mesh.Clear();
        if (item.CornerRadius > 0)
            AddRoundedBox(mesh, item.Bounds, item.CornerRadius, item.Background, 1 / Length(item.ToScreen.X));
        else if (item.Background.A > 0)
            mesh.AddQuad(item.Bounds, item.Background);
        if (!item.Text.empty())
            AddTextToMesh(LayOutText(ShapeText(item.Text, item.Style), item.Style, item.Bounds), item.Style, mesh);
        _drawList.Add(mesh, {.ToScreen = item.ToScreen, .Clip = item.Clip});
    }
    _drawList.Draw();
}
} // namespace Engine
