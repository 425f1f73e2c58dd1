#pragma once

#include "Engine/Render/Mesh.h"

#include <optional>

namespace Engine
{

/// How a band along a path looks. Width and colour blend from start to end by distance along the path.
struct RibbonStyle
{
    /// Metres, before the multiplier.
    float StartWidth = 1;
    float EndWidth = 1;
    float WidthMultiplier = 1;
    Color StartColor = Color::White;
    Color EndColor = Color::White;
    /// Extra vertices that round each bend, and each end; with 0, bends are bevelled and ends are square.
    int CornerVertices = 0;
    int CapVertices = 0;
};

/// The box around a ribbon, however it is turned.
Bounds RibbonBounds(std::span<const Vec3> points, const RibbonStyle& style);

/// Replaces `mesh` with a band through `points`. It faces `normal`, or else the point `eye`. Its u runs along it.
void BuildRibbon(MeshData& mesh, std::span<const Vec3> points, const RibbonStyle& style, Vec3 eye,
                 std::optional<Vec3> normal = {});

} // namespace Engine
