/*
 * Converts between latitude and longitude, Web Mercator metres and a straight street plan, and
 * finds streets and ways on that plan. A place goes through ToPoint and Unbend to become a plan
 * coordinate, where streets are plain numbers from Street, and comes back through Bend and
 * ToPlace. NearestStreet and Route both start from NearestKerb, which does the first half of that
 * trip. Street positions are computed from their index through Chance and not stored, so the same
 * place gives the same streets on every run.
 */
#include "Sandbox/Town/Grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sandbox::Town
{
namespace
{
constexpr double Pi = std::numbers::pi;
constexpr double BlockMeters = 80;
constexpr double BlockVariationMeters = 20;
constexpr double BendMeters = 38;
constexpr double BendWavelengthMeters = 1300;
/// A longer way is drawn with fewer points than it has crossings.
constexpr int MaxPointsPerLeg = 500;

// ToPoint is not constexpr, so this may be filled in only at start-up; Bend and Unbend should not
// be called from another file's static initialisers.
const Point Origin = ToPoint(Square);

// Zero and flat at 0, so streets near the square run almost straight; it grows to 76 m at 650 m
// and is back to 0 at 1300 m.
double Sway(double along)
{
    return BendMeters * (1 - std::cos(2 * Pi * along / BendWavelengthMeters));
}

int NearestStreetIndex(double coordinate)
{
    const int block = Grid::BlockAt(coordinate);
    // A tie goes to the higher street. Coordinate 10 lies in block 0, 50 m from street 0 at -40
    // and 30 m from street 1 at 40, so the answer is 1.
    return coordinate - Grid::Street(block) < Grid::Street(block + 1) - coordinate ? block : block + 1;
}

/// A place on a street and the crossing nearest to it.
struct Kerb
{
    Grid::Spot Spot;
    int Column;
    int Row;
};

Kerb NearestKerb(Place place)
{
    const Grid::Spot spot = Grid::Unbend(ToPoint(place));
    const int column = NearestStreetIndex(spot.U);
    const int row = NearestStreetIndex(spot.V);
    // Only the coordinate with less far to go is moved onto its street; the other stays, so the
    // spot lies beside the place and not at the crossing.
    if (std::abs(spot.U - Grid::Street(column)) < std::abs(spot.V - Grid::Street(row)))
        return {{Grid::Street(column), spot.V}, column, row};
    return {{spot.U, Grid::Street(row)}, column, row};
}

/// Goes on to `next`, dropping a corner that the way would only have to come back from.
void Extend(std::vector<Grid::Spot>& corners, Grid::Spot next)
{
    // With U the same and V going 10, 40, 20, the 40 is dropped and the way runs 10, 20. Dropping
    // one corner can line up the ones before it, hence the loop. Exact comparison works because
    // equal coordinates come from the same Street call or spot.
    while (corners.size() > 1)
    {
        const Grid::Spot before = corners[corners.size() - 2];
        const Grid::Spot last = corners.back();
        if (!(before.U == last.U && last.U == next.U) && !(before.V == last.V && last.V == next.V))
            break;
        corners.pop_back();
    }
    corners.push_back(next);
}
} // namespace

Point ToPoint(Place place)
{
    // The projection runs off to infinity at the poles, so latitude stops at 85 degrees.
    const double latitude = std::clamp(place.Latitude, -85.0, 85.0);
    return {std::clamp(place.Longitude, -180.0, 180.0) * HalfWorldMeters / 180,
            std::asinh(std::tan(latitude * Pi / 180)) * HalfWorldMeters / Pi};
}

Place ToPlace(Point point)
{
    return {std::atan(std::sinh(point.Y * Pi / HalfWorldMeters)) * 180 / Pi, point.X * 180 / HalfWorldMeters};
}

Place FromSquare(double eastMeters, double northMeters)
{
    const Point middle = ToPoint(Square);
    return ToPlace({middle.X + eastMeters, middle.Y + northMeters});
}

Point Grid::Bend(Spot spot)
{
    const double east = spot.U + Sway(spot.V);
    return {Origin.X + east, Origin.Y + spot.V - Sway(east)};
}

Grid::Spot Grid::Unbend(Point point)
{
    // Undoes Bend's two shifts in reverse order. East is known from the point, which gives V, and
    // V then gives U, so the inverse needs no iteration.
    const double east = point.X - Origin.X;
    const double v = point.Y - Origin.Y + Sway(east);
    return {east - Sway(v), v};
}

double Grid::Street(int index)
{
    // Streets 0 and 1 stay at exactly -40 and 40 to frame the square. The others move by up to 10
    // m, which keeps neighbours 60 to 100 m apart and in order.
    const double shift = index == 0 || index == 1 ? 0 : Chance(index, 0, 0) - 0.5;
    return (index - 0.5) * BlockMeters + shift * BlockVariationMeters;
}

int Grid::BlockAt(double coordinate)
{
    // Rounds to the nearest unshifted street, at most 40 m away. As shifts stay within 10 m, only
    // that street or the one before it can be the answer.
    const int street = static_cast<int>(std::lround(coordinate / BlockMeters + 0.5));
    return coordinate >= Street(street) ? street : street - 1;
}

double Grid::Chance(int a, int b, uint32_t draw)
{
    // The casts give negative indices a fixed bit pattern. Changing any constant here moves every
    // shifted street.
    uint64_t bits = (uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b)) + draw * 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    // Keeps the top 53 bits, which a double holds exactly, so the result can be 0 but never 1.
    return std::ldexp(static_cast<double>(bits >> 11), -53);
}

Place NearestStreet(Place place)
{
    return ToPlace(Grid::Bend(NearestKerb(place).Spot));
}

std::vector<Place> Route(Place from, Place to)
{
    const Kerb start = NearestKerb(from);
    const Kerb end = NearestKerb(to);
    // The way follows the start's column to this row, crosses to the end's column and goes on from
    // there. Rows 0 and 5 give row 2; with equal rows the two column legs shrink to nothing.
    const int middleRow = (start.Row + end.Row) / 2;

    std::vector<Grid::Spot> corners{start.Spot};
    for (const auto& [column, row] : {std::pair(start.Column, start.Row), std::pair(start.Column, middleRow),
                                      std::pair(end.Column, middleRow), std::pair(end.Column, end.Row)})
        Extend(corners, {Grid::Street(column), Grid::Street(row)});
    Extend(corners, end.Spot);

    std::vector<Place> way{ToPlace(Grid::Bend(start.Spot))};
    for (size_t i = 1; i < corners.size(); ++i)
    {
        const Grid::Spot a = corners[i - 1];
        const Grid::Spot b = corners[i];
        const double blocks = std::hypot(b.U - a.U, b.V - a.V) / BlockMeters;
        // Points lie at most about 40 m apart so that the line follows the bend: a 200 m leg is
        // 2.5 blocks and gets 5 steps. The lower limit keeps a leg of no length from dividing by
        // zero.
        const int steps = std::clamp(static_cast<int>(std::ceil(2 * blocks)), 1, MaxPointsPerLeg);
        for (int step = 1; step <= steps; ++step)
        {
            const double t = static_cast<double>(step) / steps;
            way.push_back(ToPlace(Grid::Bend({std::lerp(a.U, b.U, t), std::lerp(a.V, b.V, t)})));
        }
    }
    return way;
}
} // namespace Sandbox::Town
