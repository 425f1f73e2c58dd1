#pragma once

#include "Engine/Tiles/Outline.h"

#include <string>
#include <string_view>

namespace Engine::Tiles
{
inline constexpr size_t MaxTileBytes = 16 << 20;

/// The layers of the OpenMapTiles schema that the map draws.
enum class Layer
{
    Landuse,
    Landcover,
    Water,
    Waterway,
    Transportation,
    Building
};

/// One line or polygon of a vector tile. The tile spans 0..1 from its south-west corner; shapes may reach beyond it.
struct Feature
{
    Tiles::Layer Layer = Tiles::Layer::Landuse;
    std::string Class;
    bool IsHidden = false; ///< In a tunnel, indoors, or an outline whose parts are mapped separately.
    float Height = 0;      ///< Metres from the ground to the top.
    float MinHeight = 0;   ///< Metres from the ground to the underside.

    bool IsPolygon = false;
    std::vector<Path> Paths; ///< The one line, or the rings of a `Polygon`.
    Box Bounds;
};

/// Decodes an MVT tile, plain or gzip. Points and other layers are skipped, and a feature of several lines or polygons
/// becomes one `Feature` for each. A feature whose geometry breaks the format's rules is left out, and the others are
/// kept. No bytes at all are an empty tile.
/// Throws `std::exception` for bytes that are truncated, malformed or unreasonably many.
std::vector<Feature> DecodeVectorTile(std::string_view bytes);
} // namespace Engine::Tiles
