#include "Engine/Tiles/VectorTile.h"

#include <protozero/pbf_reader.hpp>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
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
    /// The text as a feature's class, copied into the tile the first time that a feature of the layer needs it.
    std::optional<std::string_view> Class;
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
    std::span<Vec2> Points;
    RingKind Kind = RingKind::Empty;
};

/// The words of a packed field, decoded once each.
class Words
{
public:
    Words() = default;
    explicit Words(protozero::data_view view) : _at(view.data()), _end(view.data() + view.size()) {}

    bool IsEmpty() const { return _at == _end; }
    size_t BytesLeft() const { return static_cast<size_t>(_end - _at); }
    /// False at the end. Throws for a word cut short.
    bool TryTake(uint32_t& word)
    {
        if (_at == _end)
            return false;
        // Most words of a geometry take one byte or two. The others are read through a copy of the position, whose
        // address is taken, so that the position itself can stay in a register.
        const auto first = static_cast<uint8_t>(*_at);
        if (first < 0x80)
        {
            word = first;
            ++_at;
            return true;
        }
        if (_end - _at > 1 && static_cast<uint8_t>(_at[1]) < 0x80)
        {
            word = (first & 0x7F) | static_cast<uint32_t>(static_cast<uint8_t>(_at[1])) << 7;
            _at += 2;
            return true;
        }
        const char* at = _at;
        word = static_cast<uint32_t>(protozero::decode_varint(&at, _end));
        _at = at;
        return true;
    }

private:
    const char* _at = nullptr;
    const char* _end = nullptr;
};

[[noreturn]] void Fail(const char* fault)
{
    throw std::runtime_error(fault);
}

/// Small enough to be inlined wherever a word is read.
void Require(bool condition, const char* fault)
{
    if (!condition)
        Fail(fault);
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

/// The arrays of a read tile, ready to be handed to it. The features' paths point into `Paths`, and those into
/// `Points`; moving the arrays keeps them valid.
struct ReadArrays
{
    std::vector<Feature> Features;
    BlockStore<Vec2> Points;
    BlockStore<PathView> Paths;
    BlockStore<char> Classes;
};

/// Reads the features of a tile straight into the memory that it keeps: a feature's points are written where they
/// stay, in a block with room for as many as its bytes can hold, and are never copied.
class TileReader
{
public:
    explicit TileReader(size_t featureCount)
    {
        // A polygon of several parts becomes several features.
        _features.reserve(featureCount + featureCount / 8);
    }

    void ReadFeature(pbf_reader reader, LayerTables& layer)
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
        // The feature's points are given room for as many as its bytes can hold, each taking two at least, and give
        // back what they leave.
        const size_t room = std::min(commands.BytesLeft() / 2, _pointsLeft);
        _block = &_points.RoomFor(room);
        const size_t firstPoint = _block->size();
        _block->resize(firstPoint + room);
        _end = firstPoint;
        const bool isRead = ReadPaths(commands, layer.Extent);
        _block->resize(isRead ? _end : firstPoint);
        if (!isRead)
            return;
        if (attributes.IsPolygon)
            AddPolygons(attributes);
        else
            AddLines(attributes);
    }

    ReadArrays Finish() &&
    {
        return {std::move(_features), std::move(_points), std::move(_paths), std::move(_classes)};
    }

private:
    /// A feature as it says of itself, before its geometry is read.
    Feature ReadAttributes(Words tags, LayerTables& layer)
    {
        Feature attributes;
        attributes.Layer = layer.Kind;
        while (!tags.IsEmpty())
        {
            const uint32_t keyIndex = Take(tags);
            const uint32_t valueIndex = Take(tags);
            Require(keyIndex < layer.Keys.size() && valueIndex < layer.Values.size(), "unknown attribute");
            Value& value = layer.Values[valueIndex];
            switch (layer.Keys[keyIndex])
            {
            case Key::Class: attributes.Class = ClassOf(value); break;
            case Key::Height: attributes.Height = ToHeight(value); break;
            case Key::MinHeight: attributes.MinHeight = ToHeight(value); break;
            case Key::Brunnel: attributes.IsHidden |= value.Text == "tunnel"; break;
            case Key::Hidden: attributes.IsHidden |= value.Number != 0; break;
            case Key::Other: break;
            }
        }
        return attributes;
    }

    /// The features of a layer share its few classes, each copied into the tile once.
    std::string_view ClassOf(Value& value)
    {
        if (!value.Class)
        {
            const std::span<const char> text = _classes.Add(value.Text.substr(0, MaxClassLength));
            value.Class = std::string_view(text.data(), text.size());
        }
        return *value.Class;
    }

    /// Writes the paths into `_block` from `_end` on, and where each starts to `_starts`. False for a geometry that
    /// breaks the format's rules: it ends early, draws with an unknown command, closes a path with a count other than
    /// one, or reaches far outside the tile. Such a geometry spoils only its own feature.
    bool ReadPaths(Words commands, uint32_t extent)
    {
        // Dividing by a power of two is multiplying by its inverse, to the bit, and several times faster.
        return std::has_single_bit(extent) ? ReadPaths<true>(commands, extent) : ReadPaths<false>(commands, extent);
    }

    template <bool IsPowerOfTwo>
    bool ReadPaths(Words commands, uint32_t extent)
    {
        _starts.clear();
        const int64_t reach = MaxReachInTiles * int64_t(extent);
        const float size = static_cast<float>(extent);
        const float inverse = 1 / size;
        int64_t x = 0;
        int64_t y = 0;
        Vec2* const start = _block->data();
        Vec2* end = start + _end;
        uint32_t word = 0;
        while (commands.TryTake(word))
        {
            const uint32_t command = word & 7;
            const uint32_t count = word >> 3;
            if (command == ClosePath && count == 1)
                continue;
            if (command != MoveTo && (command != LineTo || _starts.empty()))
                return false;
            Require(count <= _pointsLeft, "too many points");
            _pointsLeft -= count;
            // Points promised beyond the last byte end the geometry early. Turned away here, they never take more
            // room than the feature has.
            if (count > commands.BytesLeft() / 2)
                return false;
            for (uint32_t i = 0; i < count; ++i)
            {
                uint32_t dx = 0;
                uint32_t dy = 0;
                if (!commands.TryTake(dx) || !commands.TryTake(dy))
                    return false;
                x += protozero::decode_zigzag32(dx);
                y += protozero::decode_zigzag32(dy);
                if (std::max(std::abs(x), std::abs(y)) > reach)
                    return false;
                const Vec2 step(x, int64_t(extent) - y);
                const Vec2 point = IsPowerOfTwo ? step * inverse : step / size;
                if (command == MoveTo)
                    _starts.push_back(static_cast<uint32_t>(end - start));
                else if (end[-1] == point)
                    continue; // The path has its first point already.
                *end++ = point;
            }
            _end = static_cast<size_t>(end - start);
        }
        return true;
    }

    /// Path `i` of the feature just read.
    std::span<Vec2> PathAt(size_t i)
    {
        const size_t end = i + 1 < _starts.size() ? _starts[i + 1] : _block->size();
        return std::span(*_block).subspan(_starts[i], end - _starts[i]);
    }

    void AddFeature(const Feature& attributes, std::span<const PathView> paths)
    {
        _features.push_back(attributes);
        _features.back().Paths = _paths.Add(paths);
    }

    void AddLines(Feature& attributes)
    {
        for (size_t i = 0; i < _starts.size(); ++i)
            if (const PathView line = PathAt(i); line.size() > 1)
            {
                attributes.Bounds = Box::Around(line);
                AddFeature(attributes, std::span(&line, 1));
            }
    }

    /// The format tells a polygon's first ring from its holes by their direction alone. Rings without area are left
    /// out.
    void AddPolygons(Feature& attributes)
    {
        // Every ring is first made counter-clockwise or clockwise as the map wants it and told outer or hole.
        float outerArea = 0;
        _rings.clear();
        for (size_t i = 0; i < _starts.size(); ++i)
        {
            std::span<Vec2> ring = PathAt(i);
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
            _rings.push_back({ring, kind});
        }

        for (auto ring = _rings.begin(); ring != _rings.end(); ++ring)
        {
            if (ring->Kind != RingKind::Outer)
                continue;
            _polygon.assign(1, ring->Points);
            for (auto hole = ring + 1; hole != _rings.end() && hole->Kind != RingKind::Outer; ++hole)
                if (hole->Kind == RingKind::Hole)
                    _polygon.push_back(hole->Points);
            attributes.Bounds = Box::Around(ring->Points);
            AddFeature(attributes, _polygon);
        }
    }

    std::vector<Feature> _features;
    BlockStore<Vec2> _points;
    /// The block of `_points` that the feature being read is written into, which has room for all its points.
    std::vector<Vec2>* _block = nullptr;
    size_t _end = 0; ///< Where the next point of the feature goes in `_block`.
    BlockStore<PathView> _paths;
    BlockStore<char> _classes;
    size_t _pointsLeft = MaxPointsPerTile;
    // What one feature is read into, its memory serving one feature after another.
    std::vector<uint32_t> _starts;  ///< Where each of its paths begins in `_block`.
    std::vector<Ring> _rings;       ///< A polygon's paths, each told outer or hole.
    std::vector<PathView> _polygon; ///< The rings of one of its polygons.
};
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

    TileReader tileReader(featureCount);
    for (auto& [fields, layer] : layers)
        while (fields.next(LayerFeature, Delimited))
            tileReader.ReadFeature(fields.get_message(), layer);

    ReadArrays read = std::move(tileReader).Finish();
    VectorTile tile;
    tile._features = std::move(read.Features);
    tile._points = std::move(read.Points);
    tile._paths = std::move(read.Paths);
    tile._classes = std::move(read.Classes);
    return tile;
}
} // namespace Engine::Tiles
