#include "Sandbox/Town/Grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sandbox::Town
{
namespace
{
using Grid::Spot;
using Outline = std::vector<Spot>;

constexpr double Pi = std::numbers::pi;
constexpr double SetbackMeters = 11; // from the middle of a street to the building line
constexpr int AvenueEvery = 6;       // streets
constexpr int CanalEvery = 14;       // rows of blocks
constexpr int FirstCanalRow = 2;
constexpr int DistrictBlocks = 3;

int Modulo(int value, int period)
{
    return (value % period + period) % period;
}

std::string_view StreetClass(int index)
{
    switch (Modulo(index - 1, AvenueEvery))
    {
    case 0: return "primary";
    case AvenueEvery / 2: return "tertiary";
    default: return "minor";
    }
}

Outline Rectangle(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Outline Oval(Spot middle, double radiusU, double radiusV, int corners, double wobble = 0)
{
    Outline outline;
    for (int i = 0; i < corners; ++i)
    {
        const double angle = 2 * Pi * (i + 0.5) / corners;
        const double reach = 1 + wobble * std::sin(3 * angle + 1);
        outline.push_back({middle.U + reach * radiusU * std::cos(angle), middle.V + reach * radiusV * std::sin(angle)});
    }
    return outline;
}

Outline Closed(Outline ring)
{
    ring.push_back(ring.front());
    return ring;
}

/// Lays out one block. Its outlines run from -1 to 1 between the building lines.
class Block
{
public:
    Block(int column, int row, std::vector<Shape>& shapes)
        : _column(column), _row(row), _shapes(shapes), _southWest{Grid::Street(column), Grid::Street(row)},
          _northEast{Grid::Street(column + 1), Grid::Street(row + 1)}
    {
        // Mercator metres shrink toward the poles, while streets keep their width.
        const double stretch = std::cosh(Grid::Bend(_southWest).Y * Pi / HalfWorldMeters);
        const double setback = SetbackMeters * std::min(stretch, 2.0);
        _half = {(_northEast.U - _southWest.U) / 2 - setback, (_northEast.V - _southWest.V) / 2 - setback};
    }

    void Build()
    {
        AddStreets();
        if (_column == 0 && _row == 0)
            AddSquare();
        else if (Modulo(_row, CanalEvery) == FirstCanalRow)
            AddCanal();
        else if ((_column == 0 && _row == -1) || Between(0, 1) < 0.1)
            AddPark();
        else
            AddQuarter();
    }

private:
    double Between(double low, double high) { return std::lerp(low, high, Grid::Chance(_column, _row, ++_draws)); }

    /// The streets' middles in block coordinates.
    Spot Edge() const
    {
        return {(_northEast.U - _southWest.U) / 2 / _half.U, (_northEast.V - _southWest.V) / 2 / _half.V};
    }

    std::vector<Point> OnMap(const Outline& outline) const
    {
        std::vector<Point> points;
        for (const Spot spot : outline)
            points.push_back(Grid::Bend({(_southWest.U + _northEast.U) / 2 + spot.U * _half.U,
                                         (_southWest.V + _northEast.V) / 2 + spot.V * _half.V}));
        return points;
    }

    void AddArea(std::string_view layer, std::string_view kind, const Outline& outline)
    {
        _shapes.push_back({layer, kind, true, {OnMap(outline)}});
    }

    void AddWay(std::string_view kind, const Outline& line)
    {
        _shapes.push_back({"transportation", kind, false, {OnMap(line)}});
    }

    void AddBuilding(const Outline& outline, double minHeight, double maxHeight)
    {
        _shapes.push_back({"building", "", true, {OnMap(outline)}, static_cast<int>(Between(minHeight, maxHeight))});
    }

    void AddStreets()
    {
        const auto [u, v] = Edge();
        AddWay(StreetClass(_column), {{-u, -v}, {-u, 0}, {-u, v}});
        AddWay(StreetClass(_row), {{-u, -v}, {0, -v}, {u, -v}});
    }

    void AddCrossPaths(double from)
    {
        const auto [u, v] = Edge();
        for (const double side : {-1.0, 1.0})
        {
            AddWay("path", {{side * from, 0}, {side * u, 0}});
            AddWay("path", {{0, side * from}, {0, side * v}});
        }
    }

    void AddSquare()
    {
        AddArea("landcover", "grass", Rectangle(-1.1, -1.1, 1.1, 1.1));
        AddArea("transportation", "pedestrian", Oval({}, 0.17, 0.17, 28));
        AddWay("path", Closed(Oval({}, 0.86, 0.86, 32)));
        AddCrossPaths(0.15);
        for (const double u : {-0.33, 0.33})
        {
            for (const double v : {-0.33, 0.33})
            {
                const bool isPond = u * v < 0;
                AddArea("landcover", isPond ? "sand" : "wood", Oval({u, v}, 0.22, 0.22, 24));
                if (isPond)
                    AddArea("water", "pond", Oval({u, v}, 0.19, 0.19, 24));
            }
        }
    }

    void AddCanal()
    {
        const double u = Edge().U;
        for (const double reach : {0.78, 0.7})
        {
            const double v = reach * 29 / _half.V;
            AddArea(reach > 0.7 ? "landcover" : "water", reach > 0.7 ? "sand" : "river",
                    {{-u, -v}, {0, -v}, {u, -v}, {u, v}, {0, v}, {-u, v}});
        }
    }

    void AddPark()
    {
        AddArea("landcover", "grass", Rectangle(-1.1, -1.1, 1.1, 1.1));
        AddWay("path", Closed(Oval({}, 0.72, 0.72, 20)));
        AddCrossPaths(0.72);
        const bool hasLake = Between(0, 1) < 0.6;
        AddArea("landcover", hasLake ? "sand" : "wood", Oval({}, 0.54, 0.48, 24, 0.12));
        if (hasLake)
            AddArea("water", "lake", Oval({}, 0.48, 0.42, 24, 0.12));
    }

    /// Neighbouring blocks share a district, which leans toward houses or toward towers.
    void AddQuarter()
    {
        const double district = Grid::Chance((_column - Modulo(_column, DistrictBlocks)) / DistrictBlocks,
                                             (_row - Modulo(_row, DistrictBlocks)) / DistrictBlocks, 1);
        const double density = 0.45 * district + Between(0, 0.55);
        if (density < 0.42)
            AddHouses();
        else if (density < 0.58)
            AddShops();
        else if (density < 0.63)
            AddSchool();
        else if (density < 0.72)
            AddCourtyard();
        else
            AddTowers();
    }

    void AddHouses()
    {
        AddArea("landcover", "grass", Rectangle(-0.9, -0.35, 0.9, 0.35));
        for (const double u : {-0.74, 0.0, 0.74})
        {
            for (const double v : {-0.78, 0.78})
            {
                const double width = Between(0.18, 0.26);
                const double depth = Between(0.15, 0.22);
                AddBuilding(Rectangle(u - width, v - depth, u + width, v + depth), 12, 27);
            }
        }
    }

    void AddShops()
    {
        constexpr int ShopsInRow = 4;
        AddArea("landuse", "retail", Rectangle(-1.1, -1.1, 1.1, 1.1));
        AddWay("service", {{-Edge().U, 0}, {Edge().U, 0}});
        for (int shop = 0; shop < ShopsInRow; ++shop)
        {
            const double left = -1 + 2.0 * shop / ShopsInRow;
            const double right = left + 2.0 / ShopsInRow - 0.03;
            AddBuilding(Rectangle(left, -1, right, -Between(0.3, 0.5)), 20, 38);
            AddBuilding(Rectangle(left, Between(0.3, 0.5), right, 1), 20, 38);
        }
    }

    void AddSchool()
    {
        AddArea("landuse", "school", Rectangle(-1.1, -1.1, 1.1, 1.1));
        AddArea("landuse", "pitch", Rectangle(-0.4, -0.4, 0.95, 0.95));
        AddBuilding({{-1, -1}, {1, -1}, {1, -0.6}, {-0.6, -0.6}, {-0.6, 0.8}, {-1, 0.8}}, 20, 28);
    }

    void AddCourtyard()
    {
        AddArea("landuse", "commercial", Rectangle(-1.1, -1.1, 1.1, 1.1));
        Outline yard = Rectangle(-0.52, -0.52, 0.52, 0.52);
        AddArea("landcover", "grass", yard);
        AddBuilding(Oval({}, 1.05, 1.05, 8), 28, 44);
        std::ranges::reverse(yard);
        _shapes.back().Paths.push_back(OnMap(yard));
    }

    void AddTowers()
    {
        AddArea("landuse", "commercial", Rectangle(-1.1, -1.1, 1.1, 1.1));
        for (const double u : {-0.56, 0.56})
        {
            for (const double v : {-0.56, 0.56})
            {
                const double half = Between(0.32, 0.44);
                const bool isRound = Between(0, 1) < 0.25;
                AddBuilding(isRound ? Oval({u, v}, half, half, 12) : Rectangle(u - half, v - half, u + half, v + half),
                            45, 120);
            }
        }
    }

    int _column;
    int _row;
    std::vector<Shape>& _shapes;
    Spot _southWest;
    Spot _northEast;
    Spot _half;
    uint32_t _draws = 1;
};
} // namespace

std::vector<Shape> ShapesIn(Point southWest, Point northEast)
{
    constexpr int Slack = 2; // blocks: how far the bend can carry one into the rectangle
    const Spot low = Grid::Unbend(southWest);
    const Spot high = Grid::Unbend(northEast);
    std::vector<Shape> shapes;
    for (int row = Grid::BlockAt(low.V) - Slack; row <= Grid::BlockAt(high.V) + Slack; ++row)
        for (int column = Grid::BlockAt(low.U) - Slack; column <= Grid::BlockAt(high.U) + Slack; ++column)
            Block(column, row, shapes).Build();
    return shapes;
}
} // namespace Sandbox::Town
