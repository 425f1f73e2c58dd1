#include "Engine/Tiles/VectorTile.h"

#include <protozero/pbf_reader.hpp>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>

namespace Engine::Tiles
{
namespace
{
constexpr size_t MaxPointsPerTile = 500'000;
constexpr size_t MaxClassLength = 32;
constexpr float MaxHeightMeters = 1000;
constexpr int64_t MaxReachInTiles = 8;
constexpr uint32_t DefaultExtent = 4096;

/// In the order of `Layer`.
constexpr std::array<std::string_view, 6> LayerNames{"landuse",  "landcover",      "water",
                                                     "waterway", "transportation", "building"};

using protozero::pbf_reader;
using protozero::tag_and_type;
constexpr auto Delimited = protozero::pbf_wire_type::length_delimited;
constexpr auto Varint = protozero::pbf_wire_type::varint;

enum Field : protozero::pbf_tag_type
{
    TileLayer = 3,

    LayerName = 1,
    LayerFeature = 2,
    LayerKey = 3,
    LayerValue = 4,
    LayerExtent = 5,

    FeatureTags = 2,
    FeatureType = 3,
    FeatureGeometry = 4,

    ValueText = 1,
    ValueFloat = 2,
    ValueDouble = 3,
    ValueInt = 4,
    ValueUnsigned = 5,
    ValueZigZag = 6,
    ValueBool = 7,
};

constexpr uint32_t LineType = 2;
constexpr uint32_t PolygonType = 3;
constexpr uint32_t MoveTo = 1;
constexpr uint32_t LineTo = 2;
constexpr uint32_t ClosePath = 7;

/// The keys that the map reads, told apart once for each layer rather than once for each feature.
enum class Key : uint8_t
{
    Other,
    Class,
    Height,
    MinHeight,
    Brunnel,
    Hidden,
};

struct Value
{
    std::string_view Text;
    double Number = 0;
};

/// A layer's tables, which may come before or after its features. They point into the tile's bytes.
struct LayerTables
{
    Layer Kind = Layer::Landuse;
    std::vector<Key> Keys;
    std::vector<Value> Values;
    uint32_t Extent = DefaultExtent;
    size_t FeatureCount = 0;
};

enum class RingKind : uint8_t
{
    Outer,
    Hole,
    Empty,
};

struct Ring
{
    PathView Points;
    RingKind Kind = RingKind::Empty;
};

/// The paths of one feature, one after another in `Points`; path `i` starts at `Starts[i]`. Its memory serves one
/// feature after another.
struct Geometry
{
    std::vector<Vec2> Points;
    std::vector<uint32_t> Starts;
    std::vector<Ring> Rings;       ///< A polygon's paths, each told outer or hole.
    std::vector<PathView> Polygon; ///< The rings of one of its polygons.

    size_t PathCount() const { return Starts.size(); }
    std::span<Vec2> PathAt(size_t i)
    {
        const size_t end = i + 1 < Starts.size() ? Starts[i + 1] : Points.size();
        return std::span(Points).subspan(Starts[i], end - Starts[i]);
    }
};

/// The words of a packed field, decoded once each.
class Words
{
public:
    Words() = default;
    explicit Words(protozero::data_view view) : _at(view.data()), _end(view.data() + view.size()) {}

    bool IsEmpty() const { return _at == _end; }
    /// False at the end. Throws for a word cut short.
    bool TryTake(uint32_t& word)
    {
        if (_at == _end)
            return false;
        word = static_cast<uint32_t>(protozero::decode_varint(&_at, _end));
        return true;
    }

private:
    const char* _at = nullptr;
    const char* _end = nullptr;
};

void Require(bool condition, const char* fault)
{
    if (!condition)
        throw std::runtime_error(fault);
}

std::string Gunzip(std::string_view packed)
{
    z_stream stream{};
    Require(inflateInit2(&stream, MAX_WBITS + 16) == Z_OK, "out of memory");
    stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());

    std::string bytes;
    std::array<char, 1 << 15> chunk{};
    int status = Z_OK;
    while (status == Z_OK && bytes.size() <= MaxTileBytes)
    {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    Require(status == Z_STREAM_END, "broken or oversized gzip stream");
    return bytes;
}

std::string_view ReadText(pbf_reader& reader)
{
    const auto view = reader.get_view();
    return {view.data(), view.size()};
}

Key ToKey(std::string_view key)
{
    if (key == "class")
        return Key::Class;
    if (key == "render_height")
        return Key::Height;
    if (key == "render_min_height")
        return Key::MinHeight;
    if (key == "brunnel")
        return Key::Brunnel;
    if (key == "indoor" || key == "hide_3d")
        return Key::Hidden;
    return Key::Other;
}

Value ReadValue(pbf_reader reader)
{
    using enum protozero::pbf_wire_type;
    Value value;
    while (reader.next())
    {
        switch (reader.tag_and_type())
        {
        case tag_and_type(ValueText, Delimited): value.Text = ReadText(reader); break;
        case tag_and_type(ValueFloat, fixed32): value.Number = reader.get_float(); break;
        case tag_and_type(ValueDouble, fixed64): value.Number = reader.get_double(); break;
        case tag_and_type(ValueInt, Varint):
        case tag_and_type(ValueUnsigned, Varint):
        case tag_and_type(ValueBool, Varint): value.Number = static_cast<double>(reader.get_int64()); break;
        case tag_and_type(ValueZigZag, Varint): value.Number = static_cast<double>(reader.get_sint64()); break;
        default: reader.skip();
        }
    }
    return value;
}

std::optional<Layer> ReadLayerKind(pbf_reader reader)
{
    if (!reader.next(LayerName, Delimited))
        return std::nullopt;
    const auto name = std::ranges::find(LayerNames, ReadText(reader));
    return name == LayerNames.end() ? std::nullopt : std::optional(static_cast<Layer>(name - LayerNames.begin()));
}

/// Passes over the features, which are read once the tables are known.
LayerTables ReadLayerTables(pbf_reader reader, Layer kind)
{
    LayerTables layer;
    layer.Kind = kind;
    while (reader.next())
    {
        switch (reader.tag_and_type())
        {
        case tag_and_type(LayerFeature, Delimited):
            reader.skip();
            ++layer.FeatureCount;
            break;
        case tag_and_type(LayerKey, Delimited): layer.Keys.push_back(ToKey(ReadText(reader))); break;
        case tag_and_type(LayerValue, Delimited): layer.Values.push_back(ReadValue(reader.get_message())); break;
        case tag_and_type(LayerExtent, Varint): layer.Extent = reader.get_uint32(); break;
        default: reader.skip();
        }
    }
    Require(layer.Extent > 0, "layer without an extent");
    return layer;
}

float ToHeight(const Value& value)
{
    return static_cast<float>(std::fmin(std::fmax(value.Number, 0), MaxHeightMeters));
}

uint32_t Take(Words& words)
{
    uint32_t word = 0;
    Require(words.TryTake(word), "feature ends early");
    return word;
}

/// A feature as it says of itself, before its geometry is read.
Feature ReadAttributes(Words tags, const LayerTables& layer)
{
    Feature attributes;
    attributes.Layer = layer.Kind;
    while (!tags.IsEmpty())
    {
        const uint32_t keyIndex = Take(tags);
        const uint32_t valueIndex = Take(tags);
        Require(keyIndex < layer.Keys.size() && valueIndex < layer.Values.size(), "unknown attribute");
        const Value& value = layer.Values[valueIndex];
        switch (layer.Keys[keyIndex])
        {
        case Key::Class: attributes.Class = value.Text.substr(0, MaxClassLength); break;
        case Key::Height: attributes.Height = ToHeight(value); break;
        case Key::MinHeight: attributes.MinHeight = ToHeight(value); break;
        case Key::Brunnel: attributes.IsHidden |= value.Text == "tunnel"; break;
        case Key::Hidden: attributes.IsHidden |= value.Number != 0; break;
        case Key::Other: break;
        }
    }
    return attributes;
}

/// False for a geometry that breaks the format's rules: it ends early, draws with an unknown command, closes a path
/// with a count other than one, or reaches far outside the tile. Such a geometry spoils only its own feature.
bool ReadPaths(Words commands, int64_t extent, size_t& pointsLeft, Geometry& geometry)
{
    geometry.Points.clear();
    geometry.Starts.clear();
    int64_t x = 0;
    int64_t y = 0;
    uint32_t word = 0;
    while (commands.TryTake(word))
    {
        const uint32_t command = word & 7;
        const uint32_t count = word >> 3;
        if (command == ClosePath && count == 1)
            continue;
        if (command != MoveTo && (command != LineTo || geometry.Starts.empty()))
            return false;
        Require(count <= pointsLeft, "too many points");
        pointsLeft -= count;
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t dx = 0;
            uint32_t dy = 0;
            if (!commands.TryTake(dx) || !commands.TryTake(dy))
                return false;
            x += protozero::decode_zigzag32(dx);
            y += protozero::decode_zigzag32(dy);
            if (std::max(std::abs(x), std::abs(y)) > MaxReachInTiles * extent)
                return false;
            const Vec2 point = Vec2(x, extent - y) / static_cast<float>(extent);
            if (command == MoveTo)
                geometry.Starts.push_back(static_cast<uint32_t>(geometry.Points.size()));
            else if (geometry.Points.back() == point)
                continue; // The path has its first point already.
            geometry.Points.push_back(point);
        }
    }
    return true;
}

void AddLines(VectorTile& tile, Feature& attributes, Geometry& geometry)
{
    for (size_t i = 0; i < geometry.PathCount(); ++i)
        if (const PathView line = geometry.PathAt(i); line.size() > 1)
        {
            attributes.Bounds = Box::Around(line);
            tile.Add(attributes, std::span(&line, 1));
        }
}

/// The format tells a polygon's first ring from its holes by their direction alone. Rings without area are left out.
void AddPolygons(VectorTile& tile, Feature& attributes, Geometry& geometry)
{
    // Every ring is first made counter-clockwise or clockwise as the map wants it and told outer or hole, so that a
    // polygon's rings are counted before they are copied.
    float outerArea = 0;
    geometry.Rings.clear();
    for (size_t i = 0; i < geometry.PathCount(); ++i)
    {
        std::span<Vec2> ring = geometry.PathAt(i);
        if (ring.size() > 1 && ring.front() == ring.back())
            ring = ring.first(ring.size() - 1);
        const float area = SignedArea(ring);
        if (area != 0 && outerArea == 0)
            outerArea = area;
        if (outerArea < 0)
            std::ranges::reverse(ring);
        const RingKind kind = area == 0                       ? RingKind::Empty
                              : (area < 0) == (outerArea < 0) ? RingKind::Outer
                                                              : RingKind::Hole;
        geometry.Rings.push_back({ring, kind});
    }

    for (auto ring = geometry.Rings.begin(); ring != geometry.Rings.end(); ++ring)
    {
        if (ring->Kind != RingKind::Outer)
            continue;
        geometry.Polygon.assign(1, ring->Points);
        for (auto hole = ring + 1; hole != geometry.Rings.end() && hole->Kind != RingKind::Outer; ++hole)
            if (hole->Kind == RingKind::Hole)
                geometry.Polygon.push_back(hole->Points);
        attributes.Bounds = Box::Around(ring->Points);
        tile.Add(attributes, geometry.Polygon);
    }
}

void ReadFeature(pbf_reader reader, const LayerTables& layer, VectorTile& tile, size_t& pointsLeft, Geometry& geometry)
{
    Words tags;
    Words commands;
    uint32_t type = 0;
    while (reader.next())
    {
        switch (reader.tag_and_type())
        {
        case tag_and_type(FeatureTags, Delimited): tags = Words(reader.get_view()); break;
        case tag_and_type(FeatureType, Varint): type = reader.get_uint32(); break;
        case tag_and_type(FeatureGeometry, Delimited): commands = Words(reader.get_view()); break;
        default: reader.skip();
        }
    }
    if (type != LineType && type != PolygonType)
        return;

    Feature attributes = ReadAttributes(tags, layer);
    attributes.IsPolygon = type == PolygonType;
    if (!ReadPaths(commands, layer.Extent, pointsLeft, geometry))
        return;
    if (attributes.IsPolygon)
        AddPolygons(tile, attributes, geometry);
    else
        AddLines(tile, attributes, geometry);
}
} // namespace

void CopyPaths(std::span<const PathView> paths, Polygon& copy)
{
    copy.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        copy[i].assign(paths[i].begin(), paths[i].end());
}

const Feature& VectorTile::Add(const Feature& feature, std::span<const PathView> paths)
{
    const std::span<PathView> stored = _paths.Make(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        stored[i] = _points.Add(paths[i]);
    Feature& added = _features.emplace_back(feature);
    added.Paths = stored;
    // Neighbours are often of one class, and then share its text.
    if (_features.size() > 1 && _features.end()[-2].Class == feature.Class)
        added.Class = _features.end()[-2].Class;
    else
    {
        const std::span<const char> text = _classes.Add(feature.Class);
        added.Class = {text.data(), text.size()};
    }
    return added;
}

void VectorTile::Simplify(float tolerance)
{
    for (const Feature& feature : _features)
        for (PathView& path : std::span(const_cast<PathView*>(feature.Paths.data()), feature.Paths.size()))
        {
            // The tile's own memory, which its features only read.
            const std::span<Vec2> points(const_cast<Vec2*>(path.data()), path.size());
            path = path.first(Tiles::Simplify(points, tolerance));
        }
}

VectorTile DecodeVectorTile(std::string_view bytes)
{
    std::string unpacked;
    if (bytes.size() <= MaxTileBytes && bytes.starts_with("\x1f\x8b"))
        bytes = unpacked = Gunzip(bytes);
    Require(bytes.size() <= MaxTileBytes, "too many bytes");

    // The layers' tables come first, so that the features are counted before any is read.
    std::vector<std::pair<pbf_reader, LayerTables>> layers;
    size_t featureCount = 0;
    pbf_reader reader(bytes.data(), bytes.size());
    while (reader.next())
    {
        Require(reader.tag_and_type() == tag_and_type(TileLayer, Delimited), "not a vector tile");
        const pbf_reader message = reader.get_message();
        if (const std::optional<Layer> kind = ReadLayerKind(message))
        {
            featureCount += layers.emplace_back(message, ReadLayerTables(message, *kind)).second.FeatureCount;
        }
    }

    VectorTile tile;
    tile.Reserve(featureCount + featureCount / 8); // A polygon of several parts becomes several features.
    Geometry geometry;
    size_t pointsLeft = MaxPointsPerTile;
    for (auto& [fields, layer] : layers)
        while (fields.next(LayerFeature, Delimited))
            ReadFeature(fields.get_message(), layer, tile, pointsLeft, geometry);
    return tile;
}
} // namespace Engine::Tiles
