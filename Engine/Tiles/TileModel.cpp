#include "Engine/Tiles/TileModel.h"

#include "Engine/Tiles/Shapes.h"

#include <algorithm>

namespace Engine::Tiles
{
namespace
{
constexpr int DistrictsAcross = 3;
/// Neighbours overlap by this much, which hides the rounding of their source tiles.
constexpr float AreaOverlapMeters = 0.05f;
constexpr float LineOverlapMeters = 0.6f;
constexpr float SimplifyMeters = 0.06f;
constexpr float MinBuildingSquareMeters = 6;
/// Ten times the densest real tile. What a hostile tile holds beyond it is not drawn.
constexpr size_t MaxVerticesPerTile = 400'000;

Polygon Square(const Box& box)
{
    return {{box.Min, {box.Max.x, box.Min.y}, box.Max, {box.Min.x, box.Max.y}}};
}

void AddWay(MeshData& mesh, const Path& line, const Box& box, const WayStyle& style)
{
    for (const Path& stretch : ClipLine(line, box.Grown(LineOverlapMeters)))
    {
        const RoundEnds ends{stretch.front() == line.front(), stretch.back() == line.back()};
        AddBand(mesh, stretch, style.Width, style.Surface, ends);
        if (style.KerbWidth > 0)
            AddBand(mesh, stretch, style.Width + 2 * style.KerbWidth, Style::Kerb, ends);
    }
    if (style.HasCenterLine)
        AddDashes(mesh, line, box, Style::CenterLine);
}

class TileCutter
{
public:
    TileCutter(int sourceZoom, TileId tile) : _side(TileMeters(tile)), _box{Vec2(-_side / 2), Vec2(_side / 2)}
    {
        const int across = 1 << (tile.Zoom - sourceZoom);
        const Vec2 place(tile.X & (across - 1), across - 1 - (tile.Y & (across - 1)));
        _scale = _side * static_cast<float>(across);
        _middle = (place + 0.5f) / static_cast<float>(across);
        _source = ToMeters(Box{Vec2(0), Vec2(1)});
        _model.Ground = PlainGround(_side);
        _model.Districts.resize(DistrictsAcross * DistrictsAcross);
    }

    TileModel Cut(std::span<const Feature> features) &&
    {
        for (const Feature& feature : features)
        {
            const Box bounds = ToMeters(feature.Bounds);
            if (feature.IsHidden || !bounds.Overlaps(_box.Grown(LineOverlapMeters)))
                continue;
            if (VertexCount() > MaxVerticesPerTile)
                break;
            if (!feature.IsPolygon)
                CutLine(feature, bounds);
            else if (feature.Layer == Layer::Building)
                CutBuilding(feature, bounds);
            else if (const Paint* paint = Style::OfArea(feature))
                AddArea(_model.Ground, ClipPolygon(ToMeters(feature.Paths), _box.Grown(AreaOverlapMeters)), *paint);
        }
        return std::move(_model);
    }

private:
    Vec2 ToMeters(Vec2 point) const { return (point - _middle) * _scale; }
    Box ToMeters(const Box& box) const { return {ToMeters(box.Min), ToMeters(box.Max)}; }

    std::vector<Path> ToMeters(const std::vector<Path>& paths) const
    {
        std::vector<Path> converted;
        for (const Path& path : paths)
            for (Vec2& point : converted.emplace_back(Simplify(path, SimplifyMeters / _scale)))
                point = ToMeters(point);
        return converted;
    }

    size_t VertexCount() const
    {
        size_t count = _model.Ground.Vertices.size();
        for (const District& district : _model.Districts)
            count += district.Roads.Vertices.size() + district.Buildings.Vertices.size();
        return count;
    }

    Box DistrictBox(int index) const
    {
        const Vec2 place(index % DistrictsAcross, index / DistrictsAcross);
        return {_box.Min + place * (_side / DistrictsAcross), _box.Min + (place + 1.0f) * (_side / DistrictsAcross)};
    }

    District& DistrictAt(Vec2 point)
    {
        const auto place =
            glm::clamp(glm::ivec2((point - _box.Min) * (DistrictsAcross / _side)), 0, DistrictsAcross - 1);
        return _model.Districts[place.y * DistrictsAcross + place.x];
    }

    void CutLine(const Feature& feature, const Box& bounds)
    {
        if (const WayStyle* stream = Style::OfStream(feature))
            AddWay(_model.Ground, ToMeters(feature.Paths).front(), _box, *stream);
        const WayStyle* road = Style::OfRoad(feature);
        if (!road)
            return;
        const std::vector<Path> line = ToMeters(feature.Paths);
        for (int i = 0; i < std::ssize(_model.Districts); ++i)
            if (const Box box = DistrictBox(i); box.Grown(LineOverlapMeters).Overlaps(bounds))
                AddWay(_model.Districts[i].Roads, line.front(), box, *road);
    }

    /// A building belongs, whole, to the tile that holds its middle.
    void CutBuilding(const Feature& feature, const Box& bounds)
    {
        // Deciding in the source's own coordinates gives every tile the very same answer.
        const Box inSource{glm::max(feature.Bounds.Min, Vec2(0)), glm::min(feature.Bounds.Max, Vec2(1))};
        const float across = std::round(_scale / _side);
        if (glm::floor(inSource.Center() * across) != glm::floor(_middle * across))
            return;
        Polygon outline = ToMeters(feature.Paths);
        if (!_source.Contains(bounds))
            outline = ClipPolygon(outline, _source);
        if (outline.empty() || SignedArea(outline.front()) < MinBuildingSquareMeters)
            return;

        const Box footprint = Box::Around(outline.front());
        District& district = DistrictAt(footprint.Center());
        MeshData& mesh = district.Buildings;
        BuildingPart& part = district.Parts.emplace_back();
        part.Footprint = footprint;
        part.FirstVertex = NextIndex(mesh);
        part.FirstIndex = static_cast<uint32_t>(mesh.Indices.size());
        AddBuilding(mesh, std::move(outline), feature.MinHeight, feature.Height, _source);
        part.EndVertex = NextIndex(mesh);
        part.EndIndex = static_cast<uint32_t>(mesh.Indices.size());
    }

    float _side;
    Box _box;
    float _scale = 1; ///< Metres across the source tile.
    Vec2 _middle;     ///< In the source tile's coordinates.
    Box _source;
    TileModel _model;
};
} // namespace

float TileMeters(TileId tile)
{
    return static_cast<float>(Mercator::TileSize(tile.Zoom) * Mercator::GroundScale(Mercator::TileCenter(tile)));
}

MeshData PlainGround(float sideMeters)
{
    MeshData ground;
    AddArea(ground, Square(Box{Vec2(0), Vec2(0)}.Grown(sideMeters / 2 + AreaOverlapMeters)), Style::Land);
    return ground;
}

TileModel BuildTileModel(std::span<const Feature> source, int sourceZoom, TileId tile)
{
    return TileCutter(sourceZoom, tile).Cut(source);
}
} // namespace Engine::Tiles
