#pragma once

#include "Engine/Core/BlockStore.h"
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

/// The points of one path, kept by the tile that holds it.
using PathView = std::span<const Vec2>;

/// One line or polygon of a vector tile. The tile spans 0..1 from its south-west corner; shapes may reach beyond it.
struct Feature
{
    Tiles::Layer Layer = Tiles::Layer::Landuse;
    std::string_view Class; ///< In the memory of its tile.
    bool IsHidden = false;  ///< In a tunnel, indoors, or an outline whose parts are mapped separately.
    float Height = 0;       ///< Metres from the ground to the top.
    float MinHeight = 0;    ///< Metres from the ground to the underside.

    bool IsPolygon = false;
    std::span<const PathView> Paths; ///< The one line, or the rings of a `Polygon`, in the memory of its tile.
    Box Bounds;
};

/// Writes copies of `paths` over `copy`, whose memory may serve one feature after another.
void CopyPaths(std::span<const PathView> paths, Polygon& copy);

/// The features of a tile, which hold their paths in its memory: a tile's points lie in a few large blocks rather than
/// one array each. Moving the tile keeps its features' paths where they are; it cannot be copied.
class VectorTile
{
public:
    size_t size() const { return _features.size(); }
    bool empty() const { return _features.empty(); }
    const Feature& operator[](size_t i) const { return _features[i]; }
    auto begin() const { return _features.cbegin(); }
    auto end() const { return _features.cend(); }

    void Reserve(size_t features) { _features.reserve(features); }
    /// Keeps, in their order, only the features for which `keep` is true.
    template <class Predicate>
    void KeepOnly(Predicate keep)
    {
        std::erase_if(_features, [&keep](const Feature& feature) { return !keep(feature); });
    }
    /// Simplifies every path where it lies, as `Simplify` does. The features keep their bounds.
    void Simplify(float tolerance);
    /// Adds a copy of `feature` with copies of its class and of `paths` as its own. Its `Bounds` are taken as they
    /// are given.
    const Feature& Add(const Feature& feature, std::span<const PathView> paths);

private:
    friend VectorTile DecodeVectorTile(std::string_view bytes);

    std::vector<Feature> _features;
    BlockStore<Vec2> _points;
    BlockStore<PathView> _paths;
    BlockStore<char> _classes;
};

/// Decodes an MVT tile, plain or gzip. Points and other layers are skipped, and a feature of several lines or polygons
/// becomes one `Feature` for each. A feature whose geometry breaks the format's rules is left out, and the others are
/// kept. No bytes at all are an empty tile.
/// Throws `std::exception` for bytes that are truncated, malformed or unreasonably many.
VectorTile DecodeVectorTile(std::string_view bytes);
} // namespace Engine::Tiles
