#include "Engine/Tiles/VectorTile.h"

#include <protozero/pbf_reader.hpp>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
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
using Words = protozero::iterator_range<pbf_reader::const_uint32_iterator>;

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

struct Value
{
    std::string_view Text;
    double Number = 0;
};

/// A layer split into its fields, which may come in any order. It points into the tile's bytes.
struct RawLayer
{
    Layer Kind = Layer::Landuse;
    std::vector<protozero::data_view> Features;
    std::vector<std::string_view> Keys;
    std::vector<Value> Values;
    uint32_t Extent = DefaultExtent;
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

RawLayer ReadRawLayer(pbf_reader reader, Layer kind)
{
    RawLayer layer;
    layer.Kind = kind;
    while (reader.next())
    {
        switch (reader.tag_and_type())
        {
        case tag_and_type(LayerFeature, Delimited): layer.Features.push_back(reader.get_view()); break;
        case tag_and_type(LayerKey, Delimited): layer.Keys.push_back(ReadText(reader)); break;
        case tag_and_type(LayerValue, Delimited): layer.Values.push_back(ReadValue(reader.get_message())); break;
        case tag_and_type(LayerExtent, Varint): layer.Extent = reader.get_uint32(); break;
        default: reader.skip();
        }
    }
    Require(layer.Extent > 0, "layer without an extent");
    return layer;
}

uint32_t Take(Words& words)
{
    Require(!words.empty(), "feature ends early");
    const uint32_t word = words.front();
    words.drop_front();
    return word;
}

float ToHeight(const Value& value)
{
    return static_cast<float>(std::fmin(std::fmax(value.Number, 0), MaxHeightMeters));
}

Feature ReadAttributes(Words tags, const RawLayer& layer)
{
    Feature feature;
    feature.Layer = layer.Kind;
    while (!tags.empty())
    {
        const uint32_t keyIndex = Take(tags);
        const uint32_t valueIndex = Take(tags);
        Require(keyIndex < layer.Keys.size() && valueIndex < layer.Values.size(), "unknown attribute");
        const std::string_view key = layer.Keys[keyIndex];
        const Value& value = layer.Values[valueIndex];
        if (key == "class")
            feature.Class = value.Text.substr(0, MaxClassLength);
        else if (key == "render_height")
            feature.Height = ToHeight(value);
        else if (key == "render_min_height")
            feature.MinHeight = ToHeight(value);
        else if (key == "brunnel")
            feature.IsHidden |= value.Text == "tunnel";
        else if (key == "indoor" || key == "hide_3d")
            feature.IsHidden |= value.Number != 0;
    }
    return feature;
}

bool TryTake(Words& words, uint32_t& word)
{
    if (words.empty())
        return false;
    word = words.front();
    words.drop_front();
    return true;
}

/// Makes room for the point of a MoveTo and those of the LineTo that follows it among `commands`, if any.
void StartPath(std::vector<Path>& paths, Words commands, size_t pointsLeft)
{
    const size_t lineCount = !commands.empty() && (commands.front() & 7) == LineTo ? commands.front() >> 3 : 0;
    paths.emplace_back().reserve(1 + std::min(lineCount, pointsLeft));
}

/// None for a geometry that breaks the format's rules: it ends early, draws with an unknown command, closes a path
/// with a count other than one, or reaches far outside the tile. Such a geometry spoils only its own feature.
std::optional<std::vector<Path>> ReadPaths(Words commands, int64_t extent, size_t& pointsLeft)
{
    std::vector<Path> paths;
    int64_t x = 0;
    int64_t y = 0;
    uint32_t word = 0;
    while (TryTake(commands, word))
    {
        const uint32_t command = word & 7;
        const uint32_t count = word >> 3;
        if (command == ClosePath && count == 1)
            continue;
        if (command != MoveTo && (command != LineTo || paths.empty()))
            return std::nullopt;
        Require(count <= pointsLeft, "too many points");
        pointsLeft -= count;
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t dx = 0;
            uint32_t dy = 0;
            if (!TryTake(commands, dx) || !TryTake(commands, dy))
                return std::nullopt;
            x += protozero::decode_zigzag32(dx);
            y += protozero::decode_zigzag32(dy);
            if (std::max(std::abs(x), std::abs(y)) > MaxReachInTiles * extent)
                return std::nullopt;
            if (command == MoveTo)
                StartPath(paths, i + 1 == count ? commands : Words{}, pointsLeft);
            const Vec2 point = Vec2(x, extent - y) / static_cast<float>(extent);
            if (paths.back().empty() || paths.back().back() != point)
                paths.back().push_back(point);
        }
    }
    return paths;
}

void AddShape(std::vector<Feature>& features, const Feature& attributes, Path path)
{
    Feature& feature = features.emplace_back(attributes);
    feature.Bounds = Box::Around(path);
    feature.Paths.push_back(std::move(path));
}

/// The format tells a polygon's first ring from its holes by their direction alone.
void AddPolygons(std::vector<Feature>& features, const Feature& attributes, std::vector<Path> rings)
{
    float outerArea = 0;
    for (Path& ring : rings)
    {
        if (ring.size() > 1 && ring.front() == ring.back())
            ring.pop_back();
        const float area = SignedArea(ring);
        if (area == 0)
            continue;
        if (outerArea == 0)
            outerArea = area;
        if (outerArea < 0)
            std::ranges::reverse(ring);
        if ((area < 0) == (outerArea < 0))
            AddShape(features, attributes, std::move(ring));
        else
            features.back().Paths.push_back(std::move(ring));
    }
}

void ReadFeature(pbf_reader reader, const RawLayer& layer, std::vector<Feature>& features, size_t& pointsLeft)
{
    Words tags;
    Words geometry;
    uint32_t type = 0;
    while (reader.next())
    {
        switch (reader.tag_and_type())
        {
        case tag_and_type(FeatureTags, Delimited): tags = reader.get_packed_uint32(); break;
        case tag_and_type(FeatureType, Varint): type = reader.get_uint32(); break;
        case tag_and_type(FeatureGeometry, Delimited): geometry = reader.get_packed_uint32(); break;
        default: reader.skip();
        }
    }
    if (type != LineType && type != PolygonType)
        return;

    Feature attributes = ReadAttributes(tags, layer);
    attributes.IsPolygon = type == PolygonType;
    std::optional<std::vector<Path>> read = ReadPaths(geometry, layer.Extent, pointsLeft);
    if (!read)
        return;
    std::vector<Path> paths = std::move(*read);
    if (attributes.IsPolygon)
        return AddPolygons(features, attributes, std::move(paths));
    for (Path& line : paths)
        if (line.size() > 1)
            AddShape(features, attributes, std::move(line));
}
} // namespace

std::vector<Feature> DecodeVectorTile(std::string_view bytes)
{
    std::string unpacked;
    if (bytes.size() <= MaxTileBytes && bytes.starts_with("\x1f\x8b"))
        bytes = unpacked = Gunzip(bytes);
    Require(bytes.size() <= MaxTileBytes, "too many bytes");

    std::vector<Feature> features;
    size_t pointsLeft = MaxPointsPerTile;
    pbf_reader tile(bytes.data(), bytes.size());
    while (tile.next())
    {
        Require(tile.tag_and_type() == tag_and_type(TileLayer, Delimited), "not a vector tile");
        const pbf_reader message = tile.get_message();
        const std::optional<Layer> kind = ReadLayerKind(message);
        if (!kind)
            continue;
        const RawLayer layer = ReadRawLayer(message, *kind);
        features.reserve(features.size() + layer.Features.size());
        for (const auto feature : layer.Features)
            ReadFeature(pbf_reader(feature), layer, features, pointsLeft);
    }
    return features;
}
} // namespace Engine::Tiles
