#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Tiles/VectorTile.h"

/// The look of the map. Flat shapes of different colours lie at different heights, so they never fight for a pixel,
/// and shapes of one colour merge without a seam.
namespace Engine::Tiles
{
/// A flat coat of colour, `Height` metres above its mesh's origin.
struct Paint
{
    Engine::Color Color;
    float Height = 0;
};

/// A way's top lies at or below its mesh's origin, which is where figures stand. Widths are metres.
struct WayStyle
{
    float Width = 0;
    Paint Surface;
    float KerbWidth = 0; ///< On each side.
    bool HasCenterLine = false;
};

struct BuildingStyle
{
    Color Wall;
    Color Roof;
};

namespace Style
{
inline constexpr Paint Land{Color::Hex(0xBDE6A6), 0};
inline constexpr Paint Kerb{Color::Hex(0xFFF7E4), -0.036f};
inline constexpr Paint CenterLine{Color::Hex(0xFFF3C4), 0};

/// These are null for what the map does not draw.
const Paint* OfArea(const Feature& feature);
const WayStyle* OfRoad(const Feature& feature);
const WayStyle* OfStream(const Feature& feature);

/// Any number picks one of the town's colour schemes.
BuildingStyle OfBuilding(uint32_t choice);
} // namespace Style
} // namespace Engine::Tiles
