/*
 * Generates the town's map on demand: the streets, areas and buildings of the blocks around a
 * rectangle, and the street names to write on them. ShapesIn and StreetLabelsIn turn the map
 * corners into the straight plan with Grid::Unbend, walk the block indices found there, and send
 * each point back through Grid::Bend. Block lays out one cell of that plan and appends to the
 * caller's list. Nothing is kept between calls: a block's choices are drawn by its column, row and
 * a running draw number, not by the rectangle asked for.
 */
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

// The remainder in C++ takes the sign of the value, so -1 % 6 is -1; adding the period and
// reducing again gives 5. This lets patterns run on unbroken across index 0. The period must be
// positive.
int Modulo(int value, int period)
{
    return (value % period + period) % period;
}

// Avenues are the streets 1, 7, 13 and, the other way, -5; streets 4 and 10 lie halfway. Street 0
// falls on remainder 5 and is minor.
std::string_view StreetClass(int index)
{
    switch (Modulo(index - 1, AvenueEvery))
    {
    case 0: return "primary";
    case AvenueEvery / 2: return "tertiary";
    default: return "minor";
    }
}

// Avenues that run north are named after flowers and those that run east after the sky and the sea; the streets
// halfway between avenues after trees and birds.
constexpr std::string_view NorthwardAvenues[] = {"Jl. Melati", "Jl. Kenanga", "Jl. Cempaka",   "Jl. Anggrek",
                                                 "Jl. Dahlia", "Jl. Teratai", "Jl. Flamboyan", "Jl. Kamboja"};
constexpr std::string_view EastwardAvenues[] = {"Jl. Pelangi",  "Jl. Samudra", "Jl. Bintang", "Jl. Nusa Indah",
                                                "Jl. Rembulan", "Jl. Pantai",  "Jl. Mentari", "Jl. Awan Biru"};
constexpr std::string_view NorthwardStreets[] = {"Jl. Mahoni",   "Jl. Cemara",   "Jl. Beringin", "Jl. Akasia",
                                                 "Jl. Trembesi", "Jl. Ketapang", "Jl. Meranti",  "Jl. Jati"};
// All four name lists need the same length, since StreetLabelsIn binds one array reference to
// whichever it picks.
constexpr std::string_view EastwardStreets[] = {"Jl. Merpati",     "Jl. Camar", "Jl. Nuri",     "Jl. Kenari",
                                                "Jl. Cendrawasih", "Jl. Elang", "Jl. Kutilang", "Jl. Rajawali"};

/// The streets between two avenues that carry a name: the avenue itself and the one halfway along.
constexpr int NamedEvery = AvenueEvery / 2;

// The corners run counter-clockwise with v pointing up; AddCourtyard relies on this when it
// reverses one to cut a hole.
Outline Rectangle(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// Corners run counter-clockwise and the first is not repeated at the end. The wobble gives three
// bulges, with the radius between 1 - wobble and 1 + wobble times its size.
Outline Oval(Spot middle, double radiusU, double radiusV, int corners, double wobble = 0)
{
    Outline outline;
    for (int i = 0; i < corners; ++i)
    {
        // The half step puts flat sides, not corners, on the axes when the number of corners is a
        // multiple of four.
        const double angle = 2 * Pi * (i + 0.5) / corners;
        const double reach = 1 + wobble * std::sin(3 * angle + 1);
        outline.push_back({middle.U + reach * radiusU * std::cos(angle), middle.V + reach * radiusV * std::sin(angle)});
    }
    return outline;
}

// For rings drawn as lines, which would otherwise lack their last side. The ring must not be
// empty.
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
        // The cap keeps the setback at 22 or less, so that far from the equator it does not eat up
        // the block.
        const double setback = SetbackMeters * std::min(stretch, 2.0);
        // Distance from the block's middle to the building line, which becomes 1 in block
        // coordinates. A block 100 wide at the equator gives 50 - 11 = 39.
        _half = {(_northEast.U - _southWest.U) / 2 - setback, (_northEast.V - _southWest.V) / 2 - setback};
    }

    // Must run once per object, since it appends to the shared list and uses up draws.
    void Build()
    {
        AddStreets();
        // The order decides: the square comes first, then the canal rows 2, 16 and -12, then the
        // fixed park south of the square. Only blocks that get past these spend a draw on becoming
        // a park.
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
    // Each call takes the next draw number, so adding, removing or reordering calls changes
    // everything chosen later in the same block.
    double Between(double low, double high) { return std::lerp(low, high, Grid::Chance(_column, _row, ++_draws)); }

    /// The streets' middles in block coordinates.
    Spot Edge() const
    {
        // Larger than 1, as the streets lie outside the building line: with the numbers of the
        // constructor's example, 50 / 39 or about 1.28.
        return {(_northEast.U - _southWest.U) / 2 / _half.U, (_northEast.V - _southWest.V) / 2 / _half.V};
    }

    // Only the given points are bent and the lines between them stay straight, which is why long
    // outlines carry extra points in their middles.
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
        // The height costs one more draw, taken after those for the outline, and is cut down to a
        // whole number.
        _shapes.push_back({"building", "", true, {OnMap(outline)}, static_cast<int>(Between(minHeight, maxHeight))});
    }

    // Only the west and south sides, because the neighbours to the east and north add the other
    // two. Each stretch of street thus appears once.
    void AddStreets()
    {
        const auto [u, v] = Edge();
        AddWay(StreetClass(_column), {{-u, -v}, {-u, 0}, {-u, v}});
        AddWay(StreetClass(_row), {{-u, -v}, {0, -v}, {u, -v}});
    }

    // Four arms from the given distance out to the middles of the streets, leaving the centre
    // free.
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
        // Starts inside the plaza's radius of 0.17, so that no gap shows between them.
        AddCrossPaths(0.15);
        for (const double u : {-0.33, 0.33})
        {
            for (const double v : {-0.33, 0.33})
            {
                // True where the signs differ, north-west and south-east; the other two quarters
                // get trees.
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
        // Reaches to the middles of the streets, so that the canal pieces of neighbouring blocks
        // meet.
        for (const double reach : {0.78, 0.7})
        {
            // Dividing by the half height turns plan metres into block coordinates, so the canal
            // is equally wide in every block: sand to 22.6 metres on either side, then water to
            // 20.3.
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
        // Shore and lake share the same wobble, so the sand follows the water's bulges as an even
        // rim.
        AddArea("landcover", hasLake ? "sand" : "wood", Oval({}, 0.54, 0.48, 24, 0.12));
        if (hasLake)
            AddArea("water", "lake", Oval({}, 0.48, 0.42, 24, 0.12));
    }

    /// Neighbouring blocks share a district, which leans toward houses or toward towers.
    void AddQuarter()
    {
        // Taking off the remainder first makes the division round down below zero too: columns -3
        // to -1 all give -1, where plain -1 / 3 would give 0. Draw number 1 is left to the
        // district, as a block's own start at 2.
        const double district = Grid::Chance((_column - Modulo(_column, DistrictBlocks)) / DistrictBlocks,
                                             (_row - Modulo(_row, DistrictBlocks)) / DistrictBlocks, 1);
        // With a draw of 0.3, a district of 0.2 gives 0.39 and houses, one of 0.9 gives 0.705 and
        // a courtyard.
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
        // The outer houses at their widest end on the building line: 0.74 + 0.26 = 1, and 0.78 +
        // 0.22 = 1 in depth.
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
            // Each shop takes 0.5 less a gap of 0.03: the first runs from -1 to -0.53 and the
            // second starts at -0.5.
            const double right = left + 2.0 / ShopsInRow - 0.03;
            // The fronts stop at least 0.3 from the middle, which keeps the service way clear.
            AddBuilding(Rectangle(left, -1, right, -Between(0.3, 0.5)), 20, 38);
            AddBuilding(Rectangle(left, Between(0.3, 0.5), right, 1), 20, 38);
        }
    }

    void AddSchool()
    {
        AddArea("landuse", "school", Rectangle(-1.1, -1.1, 1.1, 1.1));
        AddArea("landuse", "pitch", Rectangle(-0.4, -0.4, 0.95, 0.95));
        // An L along the south and west sides; its inner edges at -0.6 stay 0.2 away from the
        // pitch.
        AddBuilding({{-1, -1}, {1, -1}, {1, -0.6}, {-0.6, -0.6}, {-0.6, 0.8}, {-1, 0.8}}, 20, 28);
    }

    void AddCourtyard()
    {
        AddArea("landuse", "commercial", Rectangle(-1.1, -1.1, 1.1, 1.1));
        Outline yard = Rectangle(-0.52, -0.52, 0.52, 0.52);
        AddArea("landcover", "grass", yard);
        // With eight corners the flat sides lie at 1.05 * cos(22.5°), about 0.97, so the building
        // stays within its line.
        AddBuilding(Oval({}, 1.05, 1.05, 8), 28, 44);
        // The hole has to run the opposite way to the outer ring, and it goes to the last shape,
        // so nothing may be added between the building and these lines.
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
                // At most 0.44 around 0.56, so towers end at the building line and keep at least
                // 0.24 between them.
                const double half = Between(0.32, 0.44);
                const bool isRound = Between(0, 1) < 0.25;
                AddBuilding(isRound ? Oval({u, v}, half, half, 12) : Rectangle(u - half, v - half, u + half, v + half),
                            45, 120);
            }
        }
    }

    int _column;
    int _row;
    // The caller's list, which must outlive the block.
    std::vector<Shape>& _shapes;
    Spot _southWest;
    Spot _northEast;
    Spot _half;
    // The last number used. It starts at 1 because that one belongs to the district in AddQuarter.
    uint32_t _draws = 1;
};
} // namespace

namespace
{
double BlockMiddle(int block)
{
    return (Grid::Street(block) + Grid::Street(block + 1)) / 2;
}

/// Along a named street, where its labels' middles lie in the other direction of the plan: an avenue's on the
/// crossings halfway between avenues, a lesser street's in the middle of a block, in other blocks for the two
/// directions, so that a short label stays clear of the streets that carry the other direction's labels.
double LabelPlace(bool avenue, bool northward, int period)
{
    // Period 0 starts at street 1: avenue names go to street 4, lesser northward ones to the
    // middle of block 5 and eastward ones to that of block 2.
    const int first = period * AvenueEvery + 1;
    if (avenue)
        return Grid::Street(first + NamedEvery);
    return BlockMiddle(first + (northward ? 4 : 1));
}

StreetLabel LabelAt(std::string_view name, Spot spot, bool northward)
{
    constexpr double Step = 5; // metres either side, to find which way the street runs here
    const Spot along = northward ? Spot{0, Step} : Spot{Step, 0};
    const Point behind = Grid::Bend({spot.U - along.U, spot.V - along.V});
    const Point ahead = Grid::Bend({spot.U + along.U, spot.V + along.V});
    double angle = std::atan2(ahead.Y - behind.Y, ahead.X - behind.X);
    // Turns the text by half a circle when it would stand on its head: 100 degrees becomes -80.
    // Results lie above -90 and up to 90 degrees.
    if (angle > Pi / 2)
        angle -= Pi;
    else if (angle <= -Pi / 2)
        angle += Pi;
    return {name, Grid::Bend(spot), angle};
}
} // namespace

// Returns labels in order of importance, for a caller that places them until space runs out. Some
// lie outside the rectangle, and the same name may occur several times.
std::vector<StreetLabel> StreetLabelsIn(Point southWest, Point northEast, bool lesserStreets)
{
    constexpr int Slack = 2; // blocks, as for the shapes
    const Spot low = Grid::Unbend(southWest);
    const Spot high = Grid::Unbend(northEast);
    // Index 0 holds the range along u and index 1 the one along v, as `across` and `along` pick
    // them below.
    const int lowest[] = {Grid::BlockAt(low.U) - Slack, Grid::BlockAt(low.V) - Slack};
    const int highest[] = {Grid::BlockAt(high.U) + Slack, Grid::BlockAt(high.V) + Slack};
    struct Candidate
    {
        // Lower goes first: 0 and 1 for avenues, 2 and 3 for the streets halfway between them, 4
        // for the repeats close in.
        int Rank;
        StreetLabel Label;
    };
    std::vector<Candidate> candidates;
    for (const bool northward : {true, false})
    {
        // A northward street is a column of the plan: its index runs along u, its labels along v.
        const int across = northward ? 0 : 1;
        const int along = 1 - across;
        for (int street = lowest[across]; street <= highest[across]; ++street)
        {
            const int place = Modulo(street - 1, AvenueEvery);
            const bool avenue = place == 0;
            if (!avenue && !(lesserStreets && place == NamedEvery))
                continue;
            const auto& names = avenue ? (northward ? NorthwardAvenues : EastwardAvenues)
                                       : (northward ? NorthwardStreets : EastwardStreets);
            // Exact division, as the remainder is already taken off: street -5 gives -1, which
            // Modulo turns into the eighth name. Names return after eight avenues.
            const int avenueNumber = (street - 1 - place) / AvenueEvery;
            const std::string_view name = names[Modulo(avenueNumber, static_cast<int>(std::size(names)))];
            const double at = Grid::Street(street);
            const auto offer = [&](int rank, double middle) {
                candidates.push_back({rank, LabelAt(name, northward ? Spot{at, middle} : Spot{middle, at}, northward)});
            };
            // Division rounds toward zero and periods start at street 1, so one more on either
            // side is needed: block -8 belongs to period -2, but -8 / 6 is -1.
            for (int period = lowest[along] / AvenueEvery - 1; period <= highest[along] / AvenueEvery + 1; ++period)
                // Avenues come first, and of them a checkerboard of both directions, so that whoever keeps the
                // labels that fit keeps names of both directions.
                offer((avenue ? 0 : 2) + Modulo(avenueNumber + period + (northward ? 0 : 1), 2),
                      LabelPlace(avenue, northward, period));
            // Close in, a street may be named again wherever there is room.
            if (lesserStreets)
                for (int block = lowest[along]; block <= highest[along]; ++block)
                    offer(4, BlockMiddle(block));
        }
    }
    // Stable, so labels of equal rank keep the order in which they were offered and the result is
    // repeatable.
    std::ranges::stable_sort(candidates, {}, &Candidate::Rank);
    std::vector<StreetLabel> labels;
    for (const auto& candidate : candidates)
        labels.push_back(candidate.Label);
    return labels;
}

// Blocks at the rim come out whole, not clipped, so neighbouring rectangles both contain the
// blocks along their common border.
std::vector<Shape> ShapesIn(Point southWest, Point northEast)
{
    constexpr int Slack = 2; // blocks: how far the bend can carry one into the rectangle
    const Spot low = Grid::Unbend(southWest);
    const Spot high = Grid::Unbend(northEast);
    std::vector<Shape> shapes;
    // Only two corners are unbent, and the slack makes up for what the bend does along the sides
    // between them.
    for (int row = Grid::BlockAt(low.V) - Slack; row <= Grid::BlockAt(high.V) + Slack; ++row)
        for (int column = Grid::BlockAt(low.U) - Slack; column <= Grid::BlockAt(high.U) + Slack; ++column)
            Block(column, row, shapes).Build();
    return shapes;
}
} // namespace Sandbox::Town
