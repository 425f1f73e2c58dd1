#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A made-up town that covers the whole earth and is always the same at a given place: a gently
/// curving street grid with avenues, canals, parks and blocks of houses, shops and towers.
namespace Sandbox::Town
{
struct Place
{
    double Latitude = 0;
    double Longitude = 0;
};

/// Web Mercator metres: x grows east, y north.
struct Point
{
    double X = 0;
    double Y = 0;
};

constexpr double HalfWorldMeters = 20037508.342789244;
Point ToPoint(Place place);
Place ToPlace(Point point);

/// The middle of the town square, where the game starts. The square is open for 34 m in every
/// direction and the block south of it is a park.
constexpr Place Square{1.126184, 104.046382};

/// The place so many metres east and north of the square's middle.
Place FromSquare(double eastMeters, double northMeters);

/// A line or polygon, named as the OpenMapTiles schema names it.
struct Shape
{
    std::string_view Layer; ///< "landuse", "landcover", "water", "transportation" or "building".
    std::string_view Class; ///< "grass", "lake", "primary", "minor", "path" ...; empty for a building.
    bool IsPolygon = false;
    std::vector<std::vector<Point>> Paths; ///< One line, or a counter-clockwise ring and its clockwise holes.
    int HeightMeters = 0;
};

/// Everything that touches a rectangle, and a little that lies around it.
std::vector<Shape> ShapesIn(Point southWest, Point northEast);

/// Where a street's name is written: centred on `At`, along the street, `Angle` radians anticlockwise from east and
/// turned so that it never reads upside down.
struct StreetLabel
{
    std::string_view Name;
    Point At;
    double Angle = 0;
};

/// The names of the avenues in and around a rectangle, each offered once between each two avenues that cross it, and
/// with `lesserStreets` those of the streets halfway between avenues too, and every named street again on every
/// block; the more important first. Labels overlap, so whoever writes them keeps those that find room, in this order.
std::vector<StreetLabel> StreetLabelsIn(Point southWest, Point northEast, bool lesserStreets);

/// The nearest place on a street, which is always clear of buildings.
Place NearestStreet(Place place);

/// A way along the streets, from the street nearest `from` to the street nearest `to`.
std::vector<Place> Route(Place from, Place to);

/// The great-circle distance.
double Meters(Place a, Place b);
/// An encoded polyline of the way, with `precision` decimals (5 or 6).
std::string EncodePolyline(const std::vector<Place>& way, int precision);

/// The town as an MVT tile.
std::string VectorTile(int zoom, int x, int y);
} // namespace Sandbox::Town
