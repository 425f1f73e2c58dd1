/*
 * Writes the town's shapes for one map tile as a protobuf message in the MVT format. VectorTile
 * finds the tile's square in metres and asks ShapesIn for its shapes once; WriteLayer then picks
 * out those of one layer, and Geometry turns their points into drawing commands. The nested
 * protozero writers all append to the same string, so an inner writer must be gone before its
 * parent is written to again.
 */
#include "Sandbox/Town/Town.h"

#include <protozero/pbf_writer.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace Sandbox::Town
{
namespace
{
constexpr uint32_t Extent = 32768; // steps along a tile's side
constexpr uint32_t MoveTo = 1;
constexpr uint32_t LineTo = 2;
constexpr uint32_t ClosePath = 7;

// The command takes the low three bits and its repeat count the rest: LineTo for 3 points is 2 | 3
// << 3 = 26.
uint32_t Command(uint32_t command, size_t count)
{
    return command | static_cast<uint32_t>(count) << 3;
}

std::vector<uint32_t> Geometry(const Shape& shape, Point northWest, double tileMeters)
{
    std::vector<uint32_t> words;
    // Each point is written as a step from the last one, and the pen carries over from path to
    // path. Starting again at 0 for a hole would misplace it.
    int32_t penX = 0;
    int32_t penY = 0;
    for (std::vector<Point> path : shape.Paths)
    {
        if (shape.IsPolygon)
            std::ranges::reverse(path); // the format's outer rings run clockwise
        for (size_t i = 0; i < path.size(); ++i)
        {
            // One MoveTo covers the first point and one LineTo all the others, so a ring of four
            // points has the commands 9, 26 and 15, the last being ClosePath.
            if (i < 2)
                words.push_back(i == 0 ? Command(MoveTo, 1) : Command(LineTo, path.size() - 1));
            // Rows count down from the north edge, so y is flipped. Points outside the tile give
            // values below 0 or above Extent, which the signed steps can carry.
            const auto x = static_cast<int32_t>(std::lround((path[i].X - northWest.X) / tileMeters * Extent));
            const auto y = static_cast<int32_t>(std::lround((northWest.Y - path[i].Y) / tileMeters * Extent));
            words.push_back(protozero::encode_zigzag32(x - std::exchange(penX, x)));
            words.push_back(protozero::encode_zigzag32(y - std::exchange(penY, y)));
        }
        if (shape.IsPolygon)
            words.push_back(Command(ClosePath, 1));
    }
    return words;
}

/// Every feature has one attribute: a building its height, anything else its class.
void WriteLayer(protozero::pbf_writer layer, std::string_view name, const std::vector<Shape>& shapes, Point northWest,
                double tileMeters)
{
    layer.add_uint32(15, 2); // version
    layer.add_string(1, std::string(name));
    layer.add_string(3, name == "building" ? "render_height" : "class");
    layer.add_uint32(5, Extent);

    std::map<std::pair<std::string_view, int>, uint32_t> values;
    for (const Shape& shape : shapes)
    {
        if (shape.Layer != name)
            continue;
        // The number given to a new value is the map's size before it goes in, which is also its
        // position among the values written to the layer. Each new value must therefore be written
        // exactly once, in this order.
        const auto [value, isNew] = values.emplace(std::pair(shape.Class, shape.HeightMeters), values.size());
        if (isNew && shape.Class.empty())
            protozero::pbf_writer(layer, 4).add_int64(4, shape.HeightMeters);
        else if (isNew)
            protozero::pbf_writer(layer, 4).add_string(1, std::string(shape.Class));

        protozero::pbf_writer feature(layer, 2);
        // A pair of indices: key 0, the layer's only key, and the value.
        const std::array<uint32_t, 2> tags{0, value->second};
        const std::vector<uint32_t> geometry = Geometry(shape, northWest, tileMeters);
        feature.add_packed_uint32(2, tags.begin(), tags.end());
        feature.add_enum(3, shape.IsPolygon ? 3 : 2);
        feature.add_packed_uint32(4, geometry.begin(), geometry.end());
    }
}
} // namespace

std::string VectorTile(int zoom, int x, int y)
{
    const double size = std::ldexp(2 * HalfWorldMeters, -zoom);
    // Tile rows count from the north, so y = 0 touches the top edge of the world. At zoom 0 the
    // single tile spans all of it.
    const Point northWest{x * size - HalfWorldMeters, HalfWorldMeters - y * size};
    const std::vector<Shape> shapes = ShapesIn({northWest.X, northWest.Y - size}, {northWest.X + size, northWest.Y});

    std::string bytes;
    protozero::pbf_writer tile(bytes);
    for (const std::string_view name : {"landuse", "landcover", "water", "transportation", "building"})
        WriteLayer(protozero::pbf_writer(tile, 3), name, shapes, northWest, size);
    return bytes;
}
} // namespace Sandbox::Town
