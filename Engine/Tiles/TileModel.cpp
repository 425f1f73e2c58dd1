#include "Engine/Tiles/TileModel.h"

#include "Engine/Tiles/Shapes.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace Engine::Tiles
{
namespace
{
constexpr int DistrictsAcross = 3;
/// Neighbours overlap by this much, which hides the rounding of their source tiles.
constexpr float AreaOverlapMeters = 0.05f;
constexpr float LineOverlapMeters = 0.6f;
constexpr float SimplifyMeters = 0.06f;
/// How near a shape comes to a tile that draws it: its lines reach beyond the tile by the overlap.
constexpr float NearMeters = 1;
static_assert(NearMeters >= LineOverlapMeters && NearMeters >= AreaOverlapMeters);
constexpr float MinBuildingSquareMeters = 6;
/// Ten times the densest real tile. What a hostile tile holds beyond it is not drawn.
constexpr size_t MaxVerticesPerTile = 400'000;
/// Counting the vertices visits every mesh, so it is done once for this many shapes.
constexpr size_t ShapesPerVertexCount = 16;

Polygon Square(const Box& box)
{
    return {{box.Min, {box.Max.x, box.Min.y}, box.Max, {box.Min.x, box.Max.y}}};
}

void AddLand(FlatMeshBuilder& mesh, float sideMeters)
{
    AddArea(mesh, Square(Box{Vec2(0), Vec2(0)}.Grown(sideMeters / 2 + AreaOverlapMeters)), Style::Land);
}

/// The squares across a source tile into which its shapes are sorted: a few to each tile cut from it.
constexpr int CellsAcross = 16;

bool IsDrawn(const Feature& feature)
{
    if (feature.IsHidden)
        return false;
    if (!feature.IsPolygon)
        return Style::OfStream(feature) || Style::OfRoad(feature);
    return feature.Layer == Layer::Building || Style::OfArea(feature);
}

/// A district as its meshes are built.
struct DistrictWork
{
    FlatMeshBuilder Roads;
    WholeMeshBuilder Buildings;
    std::vector<BuildingPart> Parts;
};

/// Meshes that keep their memory from one tile to the next on the same thread, so that a tile grows none of its
/// arrays; the model takes copies of exactly the right size, with 16-bit indices where they fit.
struct Workspace
{
    Polygon Shape; ///< The shape being cut, in metres.
    Stretches LinePieces;
    std::vector<float> Along; ///< How far along the line being cut each of its points lies.
    FlatMeshBuilder Ground;
    std::array<DistrictWork, DistrictsAcross * DistrictsAcross> Districts;

    void Clear()
    {
        Ground.Clear();
        for (DistrictWork& district : Districts)
        {
            district.Roads.Clear();
            district.Buildings.Clear();
            district.Parts.clear();
        }
    }
};

class TileCutter
{
public:
    TileCutter(TileId sourceId, TileId tile, Workspace& work)
        : _side(TileMeters(tile)), _box{Vec2(-_side / 2), Vec2(_side / 2)}, _work(work)
    {
        const int across = 1 << (tile.Zoom - sourceId.Zoom);
        const Vec2 place(tile.X & (across - 1), across - 1 - (tile.Y & (across - 1)));
        _scale = _side * static_cast<float>(across);
        _middle = (place + 0.5f) / static_cast<float>(across);
        _source = ToMeters(Box{Vec2(0), Vec2(1)});
        _work.Clear();
        FindDistrictBoxes();
        AddLand(_work.Ground, _side);
    }

    TileModel Cut(const SourceTile& source) &&
    {
        const Box reach = _box.Grown(LineOverlapMeters);
        size_t shapes = 0;
        for (const Feature* feature : source.Near(ToSource(_box)))
        {
            const Box bounds = ToMeters(feature->Bounds);
            if (!bounds.Overlaps(reach))
                continue;
            if (shapes++ % ShapesPerVertexCount == 0 && VertexCount() > MaxVerticesPerTile)
                break;
            if (!feature->IsPolygon)
                CutLine(*feature, bounds);
            else if (feature->Layer == Layer::Building)
                CutBuilding(*feature, bounds);
            else if (const Paint* paint = Style::OfArea(*feature))
            {
                ToMeters(feature->Paths, _work.Shape);
                AddArea(_work.Ground, ClipPolygon(_work.Shape, _box.Grown(AreaOverlapMeters)), *paint);
            }
        }
        TileModel model{.Ground = _work.Ground.Copy()};
        model.Districts.reserve(_work.Districts.size());
        for (const DistrictWork& district : _work.Districts)
            model.Districts.push_back(
                {.Roads = district.Roads.Copy(), .Buildings = district.Buildings.Copy(), .Parts = district.Parts});
        return model;
    }

private:
    Vec2 ToMeters(Vec2 point) const { return (point - _middle) * _scale; }
    Box ToMeters(const Box& box) const { return {ToMeters(box.Min), ToMeters(box.Max)}; }
    Box ToSource(const Box& box) const { return {box.Min / _scale + _middle, box.Max / _scale + _middle}; }

    /// Writes into `converted`, whose memory serves one shape after another.
    void ToMeters(std::span<const PathView> paths, Polygon& converted) const
    {
        converted.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
        {
            converted[i].resize(paths[i].size());
            std::ranges::transform(paths[i], converted[i].begin(), [this](Vec2 point) { return ToMeters(point); });
        }
    }

    size_t VertexCount() const
    {
        size_t count = _work.Ground.VertexCount();
        for (const DistrictWork& district : _work.Districts)
            count += district.Roads.VertexCount() + district.Buildings.VertexCount();
        return count;
    }

    /// Each district's box, and the same grown by the overlap of lines, worked out once for all the tile's roads.
    void FindDistrictBoxes()
    {
        for (int i = 0; i < std::ssize(_districtBoxes); ++i)
        {
            const Vec2 place(i % DistrictsAcross, i / DistrictsAcross);
            _districtBoxes[i] = {_box.Min + place * (_side / DistrictsAcross),
                                 _box.Min + (place + 1.0f) * (_side / DistrictsAcross)};
            _districtReaches[i] = _districtBoxes[i].Grown(LineOverlapMeters);
        }
    }

    DistrictWork& DistrictAt(Vec2 point)
    {
        const auto place =
            glm::clamp(glm::ivec2((point - _box.Min) * (DistrictsAcross / _side)), 0, DistrictsAcross - 1);
        return _work.Districts[place.y * DistrictsAcross + place.x];
    }

    void CutLine(const Feature& feature, const Box& bounds)
    {
        const WayStyle* stream = Style::OfStream(feature);
        const WayStyle* road = Style::OfRoad(feature);
        ToMeters(feature.Paths, _work.Shape);
        const Path& line = _work.Shape.front();
        // A road is measured once for the dashes of all the districts that it crosses.
        if ((stream && stream->HasCenterLine) || (road && road->HasCenterLine))
            MeasureAlong(line, _work.Along);
        if (stream)
            AddWay(_work.Ground, line, bounds, _box, *stream);
        if (!road)
            return;
        // The districts that a road reaches are found first, without a branch for each, and then visited in turn.
        uint32_t reached = 0;
        for (int i = 0; i < std::ssize(_work.Districts); ++i)
            reached |= uint32_t(_districtReaches[i].Overlaps(bounds)) << i;
        for (; reached != 0; reached &= reached - 1)
        {
            const int i = std::countr_zero(reached);
            AddWay(_work.Districts[i].Roads, line, bounds, _districtBoxes[i], *road);
        }
    }

    /// The part of a line in the box, with its dashes when it has them, as measured in `_work.Along`. `bounds` holds
    /// the line.
    void AddWay(FlatMeshBuilder& mesh, const Path& line, const Box& bounds, const Box& box, const WayStyle& style)
    {
        const Box reach = box.Grown(LineOverlapMeters);
        // A line wholly inside is its own one stretch, as clipping would give it, point for point.
        if (reach.Contains(bounds))
            AddBands(mesh, line, {true, true}, style);
        else
        {
            Stretches& stretches = _work.LinePieces;
            ClipLine(line, reach, stretches);
            for (size_t i = 0; i < stretches.Count(); ++i)
            {
                const std::span<const Vec2> stretch = stretches[i];
                AddBands(mesh, stretch, {stretch.front() == line.front(), stretch.back() == line.back()}, style);
            }
        }
        if (style.HasCenterLine)
            AddDashes(mesh, line, _work.Along, box, Style::CenterLine);
    }

    static void AddBands(FlatMeshBuilder& mesh, std::span<const Vec2> stretch, RoundEnds ends, const WayStyle& style)
    {
        AddBand(mesh, stretch, style.Width, style.Surface, ends);
        if (style.KerbWidth > 0)
            AddBand(mesh, stretch, style.Width + 2 * style.KerbWidth, Style::Kerb, ends);
    }

    /// A building belongs, whole, to the tile that holds its middle.
    void CutBuilding(const Feature& feature, const Box& bounds)
    {
        // Deciding in the source's own coordinates gives every tile the very same answer.
        const Box inSource{glm::max(feature.Bounds.Min, Vec2(0)), glm::min(feature.Bounds.Max, Vec2(1))};
        const float across = std::round(_scale / _side);
        if (glm::floor(inSource.Center() * across) != glm::floor(_middle * across))
            return;
        ToMeters(feature.Paths, _work.Shape);
        Polygon& outline = _work.Shape;
        if (!_source.Contains(bounds))
            outline = ClipPolygon(outline, _source);
        if (outline.empty() || SignedArea(outline.front()) < MinBuildingSquareMeters)
            return;

        const Box footprint = Box::Around(outline.front());
        DistrictWork& district = DistrictAt(footprint.Center());
        WholeMeshBuilder& mesh = district.Buildings;
        BuildingPart& part = district.Parts.emplace_back();
        part.Footprint = footprint;
        part.FirstVertex = mesh.VertexCount();
        part.FirstIndex = static_cast<uint32_t>(mesh.IndexCount());
        AddBuilding(mesh, outline, footprint, feature.MinHeight, feature.Height, _source);
        part.EndVertex = mesh.VertexCount();
        part.EndIndex = static_cast<uint32_t>(mesh.IndexCount());
    }

    float _side;
    Box _box;
    float _scale = 1; ///< Metres across the source tile.
    Vec2 _middle;     ///< In the source tile's coordinates.
    Box _source;
    std::array<Box, DistrictsAcross * DistrictsAcross> _districtBoxes;
    std::array<Box, DistrictsAcross * DistrictsAcross> _districtReaches;
    Workspace& _work;
};
} // namespace

float TileMeters(TileId tile)
{
    return static_cast<float>(Mercator::TileSize(tile.Zoom) * Mercator::GroundScale(Mercator::TileCenter(tile)));
}

SummedMeshData PlainGround(float sideMeters)
{
    FlatMeshBuilder ground;
    AddLand(ground, sideMeters);
    return ground.Copy();
}

SourceTile::SourceTile(TileId id, VectorTile features)
    // The ground's scale changes a little across the tile, and the rounding of its shapes takes more than nothing.
    : _id(id), _nearness(2 * NearMeters / TileMeters(id) + 1e-4f), _features(std::move(features))
{
    _features.KeepOnly(IsDrawn);
    _features.Simplify(SimplifyMeters / TileMeters(id));
    SortIntoCells();
}

void SourceTile::SortIntoCells()
{
    // Counted first, so that every cell's features lie in one array. The cells of each feature are found once, side
    // by side, for both passes.
    std::vector<Cells> cellsOf(_features.size());
    for (size_t i = 0; i < _features.size(); ++i)
        cellsOf[i] = CellsOf(_features[i].Bounds.Grown(_nearness));
    const auto eachCell = [&cellsOf](uint32_t feature, auto visit) {
        const Cells cells = cellsOf[feature];
        for (int y = cells.Min.y; y <= cells.Max.y; ++y)
            for (int x = cells.Min.x; x <= cells.Max.x; ++x)
                visit(y * CellsAcross + x);
    };
    _cellStarts.assign(CellsAcross * CellsAcross + 1, 0);
    for (uint32_t i = 0; i < _features.size(); ++i)
        eachCell(i, [this](int cell) { ++_cellStarts[cell + 1]; });
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _cellItems.resize(_cellStarts.back());
    std::vector<uint32_t> filled(_cellStarts.begin(), _cellStarts.end() - 1);
    for (uint32_t i = 0; i < _features.size(); ++i)
        eachCell(i, [&](int cell) { _cellItems[filled[cell]++] = i; });
}

SourceTile::Cells SourceTile::CellsOf(const Box& box) const
{
    // Shapes may reach beyond the tile; those parts fall into its edge cells.
    const auto cell = [](Vec2 point) {
        return glm::ivec2(glm::clamp(point * float(CellsAcross), Vec2(0), Vec2(CellsAcross - 1)));
    };
    return {cell(box.Min), cell(box.Max)};
}

std::vector<const Feature*> SourceTile::Near(const Box& box) const
{
    // A shape lies in every cell that it comes near, so a box need look only in the cells that it overlaps; not in
    // those that it only touches at its edge. Marking the shapes keeps one of each, and reading the marks in turn
    // keeps the tile's order.
    thread_local std::vector<uint64_t> marks;
    marks.assign((_features.size() + 63) / 64, 0);
    const Cells cells = CellsOf(box.Grown(-_nearness / 4));
    for (int y = cells.Min.y; y <= cells.Max.y; ++y)
        for (int x = cells.Min.x; x <= cells.Max.x; ++x)
        {
            const int cell = y * CellsAcross + x;
            for (uint32_t i = _cellStarts[cell]; i < _cellStarts[cell + 1]; ++i)
                marks[_cellItems[i] / 64] |= uint64_t(1) << (_cellItems[i] % 64);
        }
    std::vector<const Feature*> near;
    for (size_t word = 0; word < marks.size(); ++word)
        for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1)
            near.push_back(&_features[word * 64 + std::countr_zero(bits)]);
    return near;
}

TileModel BuildTileModel(const SourceTile& source, TileId tile)
{
    thread_local Workspace work;
    return TileCutter(source.Id(), tile, work).Cut(source);
}
} // namespace Engine::Tiles
