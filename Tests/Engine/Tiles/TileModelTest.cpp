/*
 * Checks the path from vector tile bytes to meshes, with tests of the helpers along the way. Small
 * tiles are written by hand with protozero or filled through `VectorTile::Add`, wrapped in a
 * `SourceTile` and cut by `BuildTileModel` into districts. The results are mostly judged by
 * measures that do not depend on how a mesh is split into triangles, such as the area that faces
 * up, its bounds or its vertex count. The later tests call the band, building, clipping, cache and
 * town code directly. Tests share constants and helpers but no changing state, so they can run in
 * any order.
 */
#include "Engine/Tiles/TileModel.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Engine/Tiles/Shapes.h"
#include "Engine/Tiles/TileCache.h"
#include "Sandbox/Town/Town.h"
#include "Tests/Support/WorldTest.h"

#include <cstring>
#include <protozero/pbf_writer.hpp>
#include <zlib.h>

namespace Engine::Tiles
{
namespace
{
namespace Town = Sandbox::Town;

// Zoom 14 has 16384 rows, counted from the north, so row 8191 is the last one above the equator.
// Mercator hardly stretches there, which lets the tests compare lengths in meshes with
// `TileMeters(Source)` directly.
constexpr TileId Source{14, 8192, 8191}; // on the equator
// A geometry command keeps its kind in the low three bits and its repeat count above them:
// `ThreeLines` is 2 | 3 << 3 = 26, a line command followed by three pairs of numbers. `Close`
// takes no numbers.
constexpr uint32_t MoveTo = 1 | 1 << 3, ThreeLines = 2 | 3 << 3, Close = 7 | 1 << 3;

/// A tile of buildings, 30 m high, one for each geometry.
std::string BuildingTile(const std::vector<std::vector<uint32_t>>& geometries,
                         const std::vector<uint32_t>& tags = {0, 0})
{
    // The writers below append to this string by reference, so it has to be declared before them
    // and outlive them.
    std::string bytes;
    protozero::pbf_writer tile(bytes);
    protozero::pbf_writer layer(tile, 3);
    for (const std::vector<uint32_t>& geometry : geometries)
    {
        // The writer fills in the length of its message when it is destroyed, at the end of each
        // round, so a feature is complete before the next one starts.
        protozero::pbf_writer feature(layer, 2);
        // Tags are pairs of an index into the layer's keys and an index into its values. The
        // default {0, 0} joins "render_height" to the value 30, while {0, 9} points past the
        // single value.
        feature.add_packed_uint32(2, tags.begin(), tags.end());
        feature.add_enum(3, 3);
        feature.add_packed_uint32(4, geometry.begin(), geometry.end());
    }
    // The name, key and value follow the features that refer to them. The format allows any order
    // of fields, so the decoder cannot count on knowing them when it meets a feature.
    layer.add_string(1, "building");
    layer.add_string(3, "render_height");
    protozero::pbf_writer(layer, 4).add_double(3, 30);
    // Closes the layer before the result is returned. Left to the destructor, its length would be
    // filled in after the return value has been made.
    layer.commit();
    return bytes;
}

/// A square of 40 steps with a hole of 20, and a second square of 10.
const std::vector<uint32_t> CourtyardShapes{MoveTo, 0,  0,  ThreeLines, 80, 0,  0,  80, 79, 0,  Close,
                                            MoveTo, 20, 59, ThreeLines, 0,  40, 40, 0,  0,  39, Close,
                                            MoveTo, 80, 0,  ThreeLines, 20, 0,  0,  20, 19, 0,  Close};
// One feature with three rings. Numbers are zigzag coded offsets from the point before: 80 is +40,
// 79 is -40. Closing a ring does not move that point, so the hole starts at (0, 40) + (10, -30) =
// (10, 10), and the second square at (30, 10) + (40, 0) = (70, 10). The hole winds the other way
// from the two squares, which is what marks it as a hole.
const std::vector<std::vector<uint32_t>> Courtyard{CourtyardShapes};

// Takes its bytes by value because zlib reads them through a pointer that is not const.
std::string Gzip(std::string bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, 1, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound holds for the settings just made, so it is asked for after the initialisation.
    // With that much room, the single call with `Z_FINISH` below can write the whole stream.
    std::string packed(deflateBound(&stream, bytes.size()), 0);
    stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

Vec3 PositionAt(const MeshData& mesh, uint32_t index)
{
    // A mesh keeps its vertices in one of two arrays, depending on its kind, so reading the wrong
    // one would go past the end of an empty array.
    return Vec3(mesh.IsFlat() ? mesh.FlatVertices[index].Position : mesh.Vertices[index].Position);
}

/// The area that faces up, seen from above.
float TopArea(const MeshData& mesh)
{
    float area = 0;
    const std::vector<uint32_t> indices = mesh.FullIndices();
    for (size_t i = 0; i < indices.size(); i += 3)
    {
        const auto corner = [&](size_t k) { return PositionAt(mesh, indices[i + k]); };
        // The y of the cross product is twice the triangle's signed area on the ground. Corners
        // (0,0,0), (0,0,1), (1,0,0) give y = 1 and so an area of 0.5. Walls give 0, and triangles
        // that face down are negative and cut off at 0, so neither takes away from the roofs.
        // Triangles that overlap are both counted.
        area += std::max(Cross(corner(1) - corner(0), corner(2) - corner(0)).y, 0.0f) / 2;
    }
    return area;
}

/// A tile of one shape, 60 m high if it is a building.
VectorTile Shape(Layer layer, std::string_view kind, bool isPolygon, const Path& path, bool isHidden = false)
{
    VectorTile tile;
    // `Add` takes a span of views, so the single view needs a name to have an address for
    // `std::span(&points, 1)`.
    const PathView points = path;
    tile.Add({.Layer = layer,
              .Class = kind,
              .IsHidden = isHidden,
              .Height = 60,
              .IsPolygon = isPolygon,
              .Bounds = Box::Around(path)},
             std::span(&points, 1));
    return tile;
}

/// The districts of all sixteen tiles that are cut from `Source`.
std::vector<District> CutAll(VectorTile features)
{
    const SourceTile source(Source, std::move(features));
    std::vector<District> districts;
    // Two zoom levels further down, a tile splits into four columns and four rows: i = 6 gives
    // column 2 of row 1.
    for (int i = 0; i < 16; ++i)
        for (District& district : BuildTileModel(source, {16, Source.X * 4 + i % 4, Source.Y * 4 + i / 4}).Districts)
            districts.push_back(std::move(district));
    return districts;
}

TEST(Mercator, FindsAKnownTileAndComesBack)
{
    const GeoPoint place{1.28529, 103.85376};
    // The place is looked up at zoom 16 and then taken two levels up, so this checks the
    // projection and `Ancestor` together.
    EXPECT_EQ(Mercator::TileAt(Mercator::FromGeo(place), 16).Ancestor(14), (TileId{14, 12918, 8133}));
    EXPECT_NEAR(Mercator::ToGeo(Mercator::FromGeo({-60.5, 7})).Latitude, -60.5, 1e-9);
    // Mercator stretches by one over the cosine of the latitude, and the cosine of 60 degrees is
    // 0.5.
    EXPECT_NEAR(Mercator::GroundScale(Mercator::FromGeo({60, 0})), 0.5, 1e-9);
    // Columns run around the globe: one to the west of column 0 is the last of 2^16, which is
    // 65535. Rows do not wrap, and the pole in the next check lies beyond the first of them.
    EXPECT_EQ((TileId{16, -1, 5}.Wrapped().X), 65535);
    EXPECT_FALSE(Mercator::TileAt(Mercator::FromGeo({90, 0}), 16).Exists());
}

TEST(VectorTile, ReadsPolygonsWithHolesPlainOrGzipped)
{
    for (const std::string& bytes : {BuildingTile(Courtyard), Gzip(BuildingTile(Courtyard))})
    {
        VectorTile features = DecodeVectorTile(bytes);
        // Three rings in one feature come out as two shapes, since a ring that winds like the
        // first starts a new polygon. The first shape thus has two paths, its outline and its
        // hole.
        ASSERT_EQ(features.size(), 2u);
        EXPECT_EQ(features[0].Paths.size(), 2u);
        EXPECT_EQ(features[1].Height, 30);
        EXPECT_EQ(features[0].Bounds.Max.y, 1) << "row 0 is the northern edge";

        // The layer states no extent, so the format's default of 4096 steps to a side applies.
        const float step = TileMeters(Source) / 4096;
        float roofs = 0;
        for (const District& district : CutAll(std::move(features)))
            roofs += TopArea(district.Buildings.Data);
        // In square steps: 1600 for the square, less 400 for the hole, plus 100 for the small
        // square, 1300 in all. A building drawn by two of the sixteen tiles would count twice and
        // show up here.
        EXPECT_NEAR(roofs / (step * step), 40 * 40 - 20 * 20 + 10 * 10, 15);
    }
}

TEST(VectorTile, RefusesBrokenAndHostileBytes)
{
    const std::string good = BuildingTile(Courtyard);
    // The zeros pack into few bytes but unpack to more than `MaxTileBytes`. In the endless line,
    // 0xFFFFFFFA is a line command (low bits 2) with a count of 536870911 and just one point
    // behind it. All of these must refuse the whole tile, whereas the faults in the next test cost
    // a single feature.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated gzip", Gzip(good).substr(0, 30)},
        {"gzip bomb", Gzip(std::string(MaxTileBytes + 100'000, 0))},
        {"a web page", "<html>Service unavailable</html>"},
        {"unknown attribute", BuildingTile(Courtyard, {0, 9})},
        {"endless line", BuildingTile({{MoveTo, 0, 0, 0xFFFFFFFA, 2, 2}})},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_ANY_THROW(DecodeVectorTile(bytes)) << name;
}

TEST(VectorTile, LeavesOutOnlyTheFeatureWhoseGeometryIsBroken)
{
    // These come to 23 and 7: the command to close a ring with a count of two and of nought, where
    // one is the only count allowed.
    constexpr uint32_t CloseTwice = 7 | 2 << 3, CloseNever = 7;
    const std::vector<uint32_t> square{MoveTo, 0, 0, ThreeLines, 80, 0, 0, 80, 79, 0};
    const auto closedBy = [&](uint32_t close) {
        std::vector<uint32_t> geometry = square;
        geometry.push_back(close);
        return geometry;
    };
    // The far point's 0xFFFFFFFE is zigzag for +2147483647. {MoveTo, 4} has an x but no y.
    const std::pair<const char*, std::vector<uint32_t>> cases[] = {
        {"line without a start", {ThreeLines, 2, 2, 2, 2, 2, 2}},
        {"point far away", {MoveTo, 0xFFFFFFFE, 0}},
        {"ends within a point", {MoveTo, 4}},
        {"unknown command", {3 | 1 << 3, 2, 2}},
        {"closed with a count of two", closedBy(CloseTwice)},
        {"closed with a count of nought", closedBy(CloseNever)},
        {"more points promised than given", {MoveTo, 0, 0, 2 | 1000 << 3, 2, 2}},
    };
    for (const auto& [name, broken] : cases)
    {
        // The broken feature stands on both sides of the good one, so neither what it leaves
        // behind in the reader nor an error after the good one may spoil the result.
        const VectorTile features = DecodeVectorTile(BuildingTile({broken, closedBy(Close), broken}));
        ASSERT_EQ(features.size(), 1u) << name;
        const PathView kept = features[0].Paths[0];
        // Closing does not repeat the first point, so a square keeps four. Its top is at row 0,
        // which becomes y = 4096 / 4096 = 1 because y runs north while rows run south.
        EXPECT_EQ(kept.size(), 4u) << name;
        EXPECT_EQ(Box::Around(kept).Max, Vec2(40, 4096) / 4096.0f) << name;
    }
}

TEST(VectorTile, SurvivesAnyDamagedByte)
{
    const std::string good = BuildingTile(Courtyard);
    int stillReadable = 0;
    // One round for each bit: i / 8 picks the byte and i % 8 the bit in it that is flipped.
    for (size_t i = 0; i < good.size() * 8; ++i)
    {
        std::string bytes = good;
        bytes[i / 8] = char(bytes[i / 8] ^ 1 << i % 8);
        VectorTile features;
        try
        {
            features = DecodeVectorTile(bytes);
        }
        catch (const std::exception&)
        {
            // Refusing the bytes with a standard exception is a good outcome. What still decodes
            // has to go through the model builder and into a mesh without throwing.
            continue;
        }
        ++stillReadable;
        for (District& district : BuildTileModel(SourceTile(Source, std::move(features)), Source).Districts)
            EXPECT_NO_THROW(Mesh::Create(std::move(district.Buildings)));
    }
    // Guards the test itself: if nearly every flip were refused, the model builder would hardly be
    // tried.
    EXPECT_GT(stillReadable, 100);
}

TEST(VectorTile, KeepsItsShapesWhereTheyAreAsItGrowsAndMoves)
{
    // Enough points for several of the tile's blocks of memory, given from memory that is gone before they are read.
    VectorTile grown;
    for (int i = 0; i < 3000; ++i)
    {
        const Path path{{float(i), 0}, {float(i), 1}, {float(i), 2}, {float(i), 3}, {float(i), 4}};
        const std::string kind = fmt::format("kind of shape {}", i);
        const PathView points = path;
        grown.Add({.Class = kind, .Bounds = Box::Around(path)}, std::span(&points, 1));
    }
    // The features hold views of their paths and classes, and these views must still point at the
    // right memory once the tile that owns it has moved.
    const VectorTile moved = std::move(grown);
    ASSERT_EQ(moved.size(), 3000u);
    // Samples at 0, 499 and so on up to 2994, spread over all the blocks.
    for (int i = 0; i < 3000; i += 499)
    {
        EXPECT_EQ(moved[i].Class, fmt::format("kind of shape {}", i));
        ASSERT_EQ(moved[i].Paths.size(), 1u);
        EXPECT_EQ(Path(moved[i].Paths[0].begin(), moved[i].Paths[0].end()),
                  (Path{{i, 0}, {i, 1}, {i, 2}, {i, 3}, {i, 4}}));
    }
}

TEST(VectorTile, KeepsTheShapesAndClassesThatItReadsAfterItsBytesAreGone)
{
    // Enough points for several of the tile's blocks of memory, and a class longer than any that is kept.
    constexpr int Lines = 3000;
    const std::string longClass(40, 'x');
    // Held by a pointer so that the bytes can be freed after decoding; a view left pointing into
    // them would then read freed memory.
    auto bytes = std::make_unique<std::string>();
    {
        protozero::pbf_writer tile(*bytes);
        protozero::pbf_writer layer(tile, 3);
        layer.add_string(1, "transportation");
        for (uint32_t i = 0; i < Lines; ++i)
        {
            protozero::pbf_writer feature(layer, 2);
            // Even lines take value 0, "primary", and odd ones value 1, the long class, which is
            // kept to its first 32 letters.
            const std::vector<uint32_t> tags{0, i % 2};
            feature.add_packed_uint32(2, tags.begin(), tags.end());
            feature.add_enum(3, 2);
            // Up from (i, 0) by a step at a time.
            const std::vector<uint32_t> geometry{MoveTo, 2 * i, 0, 2 | 4 << 3, 0, 1, 0, 1, 0, 1, 0, 1};
            feature.add_packed_uint32(4, geometry.begin(), geometry.end());
        }
        layer.add_string(3, "class");
        protozero::pbf_writer(layer, 4).add_string(1, "primary");
        protozero::pbf_writer(layer, 4).add_string(1, longClass);
    }
    VectorTile read = DecodeVectorTile(*bytes);
    bytes.reset();
    const VectorTile features = std::move(read);

    ASSERT_EQ(features.size(), size_t(Lines));
    for (int i = 0; i < Lines; i += 7)
    {
        EXPECT_EQ(features[i].Class, i % 2 ? longClass.substr(0, 32) : "primary") << i;
        ASSERT_EQ(features[i].Paths.size(), 1u) << i;
        Path expected;
        // The number 1 is zigzag for -1, a row further north, so point k lies k steps above the
        // tile's top edge. Points a little outside the tile are kept as they are.
        for (int k = 0; k < 5; ++k)
            expected.push_back(Vec2(i, 4096 + k) / 4096.0f);
        EXPECT_EQ(Path(features[i].Paths[0].begin(), features[i].Paths[0].end()), expected) << i;
    }
}

TEST(Outline, SimplifyKeepsCornersAndLooksAheadABoundedWay)
{
    // `Simplify` moves the points it keeps to the front and returns how many there are; cutting
    // off the rest is left to the caller.
    const auto simplified = [](Path path) {
        path.resize(Simplify(path, 0.1f));
        return path;
    };
    Path straight;
    // Every other point is 0.05 off the line, within the tolerance of 0.1, so by tolerance alone
    // just the two ends would remain. Points 9 and 18 are kept because one step looks no further
    // than nine points ahead.
    for (int i = 0; i < 20; ++i)
        straight.push_back({i, i % 2 * 0.05f});
    const struct
    {
        const char* Name;
        Path Given;
        Path Kept;
    } cases[] = {
        {"a corner and a wobble", {{0, 0}, {1, 0.05f}, {2, 0}, {2, 1}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
        {"a long straight run", straight, {straight[0], straight[9], straight[18], straight[19]}},
    };
    for (const auto& [name, given, kept] : cases)
        EXPECT_EQ(simplified(given), kept) << name;
}

TEST(TileModel, SummarisesEachMeshAsWalkingItsArraysDoes)
{
    // The meshes of a tile are made without walking their arrays again, so the summary that comes with each must be
    // bit for bit what the walk finds: a box too small drops a district from the view, an index too large reads past
    // the vertices.
    const TileId source = Mercator::TileAt(Mercator::FromGeo({Town::Square.Latitude, Town::Square.Longitude}), 14);
    const SourceTile features(source, DecodeVectorTile(Town::VectorTile(source.Zoom, source.X, source.Y)));
    size_t buildingVertices = 0;
    for (int i = 0; i < 16; ++i)
    {
        TileModel model = BuildTileModel(features, {16, source.X * 4 + i % 4, source.Y * 4 + i / 4});
        // Pointers into `model`, which lives until the end of this round and is not changed
        // meanwhile.
        std::vector<const SummedMeshData*> meshes{&model.Ground};
        for (const District& district : model.Districts)
        {
            meshes.insert(meshes.end(), {&district.Roads, &district.Buildings});
            buildingVertices += district.Buildings.Data.VertexCount();
        }
        for (const SummedMeshData* mesh : meshes)
        {
            const MeshSummary walked = MeshSummary::Of(mesh->Data);
            // Compared as bytes, since == would let 0 and -0 pass as the same.
            EXPECT_EQ(std::memcmp(&mesh->Summary.Bounds, &walked.Bounds, sizeof walked.Bounds), 0);
            EXPECT_EQ(mesh->Summary.LargestIndex, walked.LargestIndex);
        }
    }
    EXPECT_GT(buildingVertices, 1000u);
}

TEST(TileModel, ABuildingOnATileBorderIsBuiltOnceAndWhole)
{
    // The tiles two levels down meet at 0.25 in both directions, so this building lies across the
    // corner of four of them.
    const auto districts =
        CutAll(Shape(Layer::Building, "", true, {{0.24f, 0.24f}, {0.26f, 0.24f}, {0.26f, 0.26f}, {0.24f, 0.26f}}));
    const auto hasParts = [](const District& district) { return !district.Parts.empty(); };
    ASSERT_EQ(std::ranges::count_if(districts, hasParts), 1);
    const Bounds bounds = Mesh(std::ranges::find_if(districts, hasParts)->Buildings.Data).Bounds();
    EXPECT_NEAR(bounds.Size().x, 0.02f * TileMeters(Source), 0.5f);
    EXPECT_EQ(bounds.Min.y, 0);
    EXPECT_NEAR(bounds.Max.y, 60, 1);
}

TEST(TileModel, ARoadCrossesEveryCutWithoutAGapAndATunnelIsNotDrawn)
{
    const auto paved = [](bool isHidden) {
        float area = 0;
        for (const District& district :
             CutAll(Shape(Layer::Transportation, "path", false, {{-0.1f, 0.3f}, {1.1f, 0.3f}}, isHidden)))
            area += TopArea(district.Roads.Data);
        return area;
    };
    // Area divided by the path's width of 2.2 m gives its length. A gap would make that shorter
    // than the tile, and the 1% above leaves room for the overlap of neighbouring tiles.
    const float meters = paved(false) / 2.2f;
    EXPECT_GT(meters, TileMeters(Source));
    EXPECT_LT(meters, TileMeters(Source) * 1.01f);
    EXPECT_EQ(paved(true), 0);
}

TEST(TileModel, ATileDrawsTheRoadsJustBeyondItsEdgeThatItsNeighbourDraws)
{
    // A path along the border of two rows of tiles, on the northern side: the southern tile draws it too when it lies
    // within the overlap of neighbours.
    const TileId north{16, Source.X * 4 + 1, Source.Y * 4 + 1};
    const TileId south{north.Zoom, north.X, north.Y + 1};
    const auto roadVertices = [](float metersBeyond, TileId tile) {
        // y runs north and the border between rows 1 and 2 of the four is at 0.5, so a positive
        // distance lies in the northern tile. From x = 0.3 to 0.45 the path stays in column 1,
        // between 0.25 and 0.5.
        const float y = 0.5f + metersBeyond / TileMeters(Source);
        const SourceTile source(Source, Shape(Layer::Transportation, "path", false, {{0.3f, y}, {0.45f, y}}));
        size_t vertices = 0;
        for (const District& district : BuildTileModel(source, tile).Districts)
            vertices += district.Roads.Data.VertexCount();
        return vertices;
    };
    EXPECT_GT(roadVertices(0.3f, north), 0u);
    EXPECT_GT(roadVertices(0.3f, south), 0u);
    EXPECT_EQ(roadVertices(3, south), 0u);
}

TEST(Shapes, RoundsABandsEndsWithMoreSidesOnceItIsWide)
{
    // A band of two rungs, and a half disc at each end of three sides or five. Each half disc starts and ends at the
    // corners of its rung, so it adds two corners or four. Exactly at the limit the end measures itself, and a
    // direction of length one is not narrow.
    struct Case
    {
        float Width;
        Vec2 Toward;
        uint32_t Sides;
    };
    for (const Case& c : {Case{4.99f, {1, 0}, 3}, Case{5, {1, 0}, 5}, Case{5.01f, {1, 0}, 5}, Case{4.99f, {3, 7}, 3},
                          Case{5.01f, {-3, 7}, 5}, Case{1.5f, {0, -1}, 3}, Case{12, {5, 5}, 5}})
    {
        SCOPED_TRACE(testing::Message() << c.Width << " " << c.Toward.x << "," << c.Toward.y);
        FlatMeshBuilder band;
        const std::array<Vec2, 2> line{Vec2(10, 20), Vec2(10, 20) + c.Toward * 4.0f};
        AddBand(band, line, c.Width, Style::Land, {.First = true, .Last = true});
        const MeshData mesh = band.Copy().Data;
        // Four corners for the two rungs, and for each end one corner fewer than it has sides: 8
        // in all with three sides, 12 with five.
        EXPECT_EQ(mesh.VertexCount(), 4 + 2 * (c.Sides - 1));
        // No two vertices may share a place, which shows that the ends reuse the corners of the
        // rungs.
        for (uint32_t i = 0; i < mesh.VertexCount(); ++i)
            for (uint32_t k = i + 1; k < mesh.VertexCount(); ++k)
                EXPECT_GT(Distance(PositionAt(mesh, i), PositionAt(mesh, k)), 0.1f);
        // The band's rectangle and two half discs of `Sides` triangles, all facing up.
        const float radius = c.Width / 2;
        // Each of the n triangles has two sides of the radius and an angle of Pi / n between them.
        // For a width of 5 and five sides this is 5 * 2.5 * 2.5 * sin(36°) / 2, about 9.18.
        const float halfDisc = float(c.Sides) * radius * radius * std::sin(Pi / float(c.Sides)) / 2;
        EXPECT_NEAR(TopArea(mesh), Length(line[1] - line[0]) * c.Width + 2 * halfDisc, 1e-3f);
    }
}

TEST(Shapes, RoundsASharpBendFromTheCornersOfItsRung)
{
    // Two arms of 10 m, 3 m wide, at a right angle: each arm's rectangle, and a half disc of three sides ahead of the
    // first, which starts and ends at the two corners of the rung where the first arm ends.
    FlatMeshBuilder band;
    const std::array<Vec2, 3> line{Vec2(0, 0), Vec2(10, 0), Vec2(10, 10)};
    // With neither `First` nor `Last` set the ends stay square, so the bend alone adds to the two
    // rectangles of 30 m² each.
    AddBand(band, line, 3, Style::Land, {});
    const MeshData mesh = band.Copy().Data;
    EXPECT_EQ(mesh.VertexCount(), 8u + 2);
    const float halfDisc = 3 * 1.5f * 1.5f * std::sin(Pi / 3) / 2;
    EXPECT_NEAR(TopArea(mesh), 2 * 10 * 3 + halfDisc, 1e-3f);
}

TEST(Shapes, WriteEveryMemberOfTheirVerticesOverRoomThatHeldOtherBytes)
{
    // A builder makes room without writing it: a member that a shape left unwritten would keep the bytes of the
    // meshes before. The same shapes built over such room and in a new builder, which grows as they go, must match.
    const auto build = [](FlatMeshBuilder& flat, WholeMeshBuilder& whole) {
        const Path road{{0, 0}, {30, 0}, {30, 25}, {5, 40}};
        std::vector<float> along;
        // `AddDashes` needs the lengths measured along this same road.
        MeasureAlong(road, along);
        AddBand(flat, road, 6, Style::Land, {.First = true, .Last = true});
        AddBand(flat, road, 3, Style::Kerb, {.First = true});
        AddDashes(flat, road, along, {Vec2(-50), Vec2(50)}, Style::CenterLine);
        AddArea(flat, {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}}, Style::Land);
        const Box source{Vec2(-1000), Vec2(1000)};
        Polygon house{{{0, 0}, {10, 0}, {10, 6}, {0, 6}}};
        AddBuilding(whole, house, Box::Around(house.front()), 0, 12, source);
        Polygon raised{{{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}}};
        AddBuilding(whole, raised, Box::Around(raised.front()), 20, 45, source);
    };
    FlatMeshBuilder newFlat, usedFlat;
    WholeMeshBuilder newWhole, usedWhole;
    // Fills far more room than the shapes take with a pattern, then empties the mesh. This has to
    // come before `build`, so that the shapes are written over the pattern.
    const auto scribble = [](auto& mesh) {
        std::ranges::fill(std::as_writable_bytes(std::span(mesh.AddVertices(4000), 4000)), std::byte{0xa5});
        std::ranges::fill(std::as_writable_bytes(std::span(mesh.AddIndices(9000), 9000)), std::byte{0xa5});
        mesh.Clear();
    };
    scribble(usedFlat);
    scribble(usedWhole);
    build(newFlat, newWhole);
    build(usedFlat, usedWhole);
    for (const auto& [freshMesh, usedMesh] :
         {std::pair(newFlat.Copy(), usedFlat.Copy()), {newWhole.Copy(), usedWhole.Copy()}})
    {
        const MeshData &fresh = freshMesh.Data, &used = usedMesh.Data;
        ASSERT_GT(fresh.IndexCount(), 0u);
        EXPECT_EQ(fresh.FullIndices(), used.FullIndices());
        const std::vector<Vertex> freshVertices = fresh.FullVertices();
        const std::vector<Vertex> usedVertices = used.FullVertices();
        // Bytes are compared rather than members, so a member that is added to `Vertex` later is
        // covered too.
        EXPECT_TRUE(std::ranges::equal(std::as_bytes(std::span(freshVertices)), std::as_bytes(std::span(usedVertices))))
            << "a member of a vertex is left unwritten";
    }
}

TEST(Outline, ClipsALineIntoEachStretchInsideABoxAndForgetsTheLineBefore)
{
    const Box box{Vec2(0), Vec2(10)};
    const auto points = [](std::span<const Vec2> stretch) { return Path(stretch.begin(), stretch.end()); };
    Stretches stretches;
    // The line rises through y = 10 halfway between (2, 5) and (5, 15), at x = 3.5, and comes back
    // halfway to (8, 5), at x = 6.5.
    ClipLine(Path{{2, 5}, {5, 15}, {8, 5}, {9, 6}}, box, stretches);
    ASSERT_EQ(stretches.Count(), 2u);
    EXPECT_EQ(points(stretches[0]), (Path{{2, 5}, {3.5f, 10}}));
    EXPECT_EQ(points(stretches[1]), (Path{{6.5f, 10}, {8, 5}, {9, 6}}));

    // x stays below 0, so nothing is inside, although the line's height spans that of the box. The
    // two stretches of the call before must be gone.
    ClipLine(Path{{-5, -5}, {-1, 20}}, box, stretches);
    EXPECT_EQ(stretches.Count(), 0u);
    ClipLine(Path{{1, 1}, {2, 2}}, box, stretches);
    ASSERT_EQ(stretches.Count(), 1u);
    EXPECT_EQ(points(stretches[0]), (Path{{1, 1}, {2, 2}}));

    // Leaving from a point on the edge ends the stretch there, so that it is kept and the way back in does not join it.
    ClipLine(Path{{5, 5}, {10, 5}, {15, 5}}, box, stretches);
    ASSERT_EQ(stretches.Count(), 1u);
    EXPECT_EQ(points(stretches[0]), (Path{{5, 5}, {10, 5}}));
    ClipLine(Path{{5, 5}, {10, 5}, {15, 5}, {15, 8}, {5, 8}}, box, stretches);
    ASSERT_EQ(stretches.Count(), 2u);
    EXPECT_EQ(points(stretches[0]), (Path{{5, 5}, {10, 5}}));
    EXPECT_EQ(points(stretches[1]), (Path{{10, 8}, {5, 8}}));
}

TEST(TileCache, DropsWhatWasUsedLongestAgoAndReplacesABrokenFile)
{
    const Folders folders;
    const std::string path = folders.DataFolder() + "/tiles.db";
    // The cache finds a file here that is no database and has to put a working one in its place.
    Files::Write(path, std::string(5000, 'x'));
    const std::string bytes(1000, '\0');
    {
        TileCache cache(path, 3000);
        cache.Store("a?key=secret", {bytes, 1});
        cache.Store("b", {bytes, 2});
        // Finding an entry counts as using it. It is now newer than "b", so storing "c" drops "b"
        // although "b" was stored later.
        EXPECT_TRUE(cache.Find("a?key=secret"));
        cache.Store("c", {bytes, 3});
    }
    // The cache was closed by the end of its scope, so its file is complete. The key must not
    // stand in it as plain text.
    EXPECT_EQ(Files::Read(path)->find("secret"), std::string::npos);
    // Opened again on the same file, so the checks below read what was kept on disk.
    TileCache cache(path, 3000);
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_EQ(cache.Find("a?key=secret").value().Bytes, bytes);
    EXPECT_EQ(cache.Find("c").value().StoredAt, 3);
}

TEST(Town, RoutesStayOnTheStreetsAndTheSquareIsOpen)
{
    const Town::Point square = Town::ToPoint(Town::Square);
    const auto local = [&](Town::Point point) { return Vec2(point.X - square.X, point.Y - square.Y); };
    const auto route = Town::Route(Town::FromSquare(5, 10), Town::FromSquare(610, -420));
    // The route ends on a street, which may lie some way from the place asked for, hence the 50.
    EXPECT_LT(Distance(local(Town::ToPoint(route.back())), Vec2(610, -420)), 50);
    // A point that is on a street is its own nearest street point, apart from rounding.
    for (const Town::Place place : route)
        EXPECT_LT(Distance(local(Town::ToPoint(Town::NearestStreet(place))), local(Town::ToPoint(place))), 0.01f);

    for (const Town::Shape& shape : Town::ShapesIn(square, square))
        if (shape.Layer == "building")
            for (const Town::Point corner : shape.Paths[0])
                EXPECT_GT(Length(local(corner)), 40);
}
} // namespace
} // namespace Engine::Tiles
