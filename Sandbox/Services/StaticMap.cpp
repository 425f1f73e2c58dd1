// The map service's static street images: the generated town drawn from above around a centre, with an optional
// route, as a PNG at double density.

#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Resources.h"
#include "Engine/Ui/Text/Font.h"
#include "Sandbox/Server.h"
#include "Sandbox/Town/Town.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>

namespace Sandbox
{
namespace
{
// Limits each requested side before it is multiplied by Density, so the largest image is 2560 by
// 2560 pixels.
constexpr int MaxSide = 1280;
// Width of the whole world at zoom 0, before Density; every further zoom level doubles it.
constexpr double TilePixels = 512;
// Render accepts only sizes ending in "@2x", so this factor and that suffix have to change
// together.
constexpr int Density = 2;

constexpr Engine::Color32 Land{244, 240, 230, 255};
constexpr Engine::Color32 Grass{196, 226, 180, 255};
constexpr Engine::Color32 Water{160, 206, 236, 255};
constexpr Engine::Color32 Building{226, 220, 210, 255};
constexpr Engine::Color32 RoadCasing{210, 200, 186, 255};
constexpr Engine::Color32 Road{255, 255, 255, 255};
constexpr Engine::Color32 Avenue{255, 226, 150, 255};
constexpr Engine::Color32 NameInk{74, 84, 104, 255};
constexpr Engine::Color32 NameHalo{255, 255, 255, 255};

/// Street names, in image pixels: their size, the halo round their letters, the room kept between two of them, and
/// how far apart one name is written again.
constexpr double NameSize = 26;
// HalfSize adds this to the label's box and Write paints it, so the room kept for a name includes
// its halo.
constexpr double HaloPixels = 2;
constexpr double NameGap = 12;
// Replaces NameGap when both labels carry the same name, so a long street is not named at every
// block.
constexpr double SameNameGap = 480;
/// From here on the streets between avenues are named too.
constexpr double LesserNamesZoom = 15;
// Below this zoom Render skips names altogether; from here up to LesserNamesZoom, StreetLabelsIn
// is asked with its last argument false.
constexpr double NamesZoom = 13.5;

// The window on the town that the drawing functions share. The centre is in world pixels before
// Density, while Width and Height already include it, so the two must not be mixed without
// scaling.
struct View
{
    double CenterX = 0; ///< World pixels at the zoom.
    double CenterY = 0;
    double Zoom = 0;
    int Width = 0; ///< Image pixels.
    int Height = 0;

    /// Image pixels, x right and y down from the top-left corner.
    std::pair<double, double> Project(Town::Point point) const
    {
        // At zoom 0 the world is 512 wide and the town's origin falls at 256. With CenterX 256 and
        // Width 800, a point at world x 266 lands at (266 - 256) * 2 + 400 = 420.
        const double world = TilePixels * std::exp2(Zoom);
        const double x = (point.X + Town::HalfWorldMeters) / (2 * Town::HalfWorldMeters) * world;
        // Town Y grows upwards and image y downwards, hence the subtraction from the top edge.
        const double y = (Town::HalfWorldMeters - point.Y) / (2 * Town::HalfWorldMeters) * world;
        return {(x - CenterX) * Density + Width / 2.0, (y - CenterY) * Density + Height / 2.0};
    }
    // Metres per image pixel, so Density divides here too. Road widths and the area asked of the
    // town both rest on it.
    double MetersPerPixel() const { return 2 * Town::HalfWorldMeters / (TilePixels * std::exp2(Zoom)) / Density; }
    // Undoes the formula by which Render sets CenterX and CenterY. Render, Project and this must
    // agree, or the shapes fetched would not be those in the picture.
    Town::Point Centre() const
    {
        const double world = TilePixels * std::exp2(Zoom);
        return {CenterX / world * 2 * Town::HalfWorldMeters - Town::HalfWorldMeters,
                Town::HalfWorldMeters - CenterY / world * 2 * Town::HalfWorldMeters};
    }
};

// Accepts the text only if the whole of it is one finite number: "14" passes, while "14abc", "nan"
// and "inf" are answered with 422.
double Number(std::string_view text)
{
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The empty test is needed on its own: for empty text strtod stops where it began, which is
    // also the end.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value))
        throw Problem(422, "BAD_NUMBER");
    return value;
}

// Gives one part more than there are separators, so "a,,b" has three parts and empty text one
// empty part. The parts are views, so the text passed in must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;)
    {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, end is npos and the oversized count makes substr take the
        // rest.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Callers count rows from the top and the bitmap from the bottom, so the row is flipped here.
// Points off the image are dropped, and the colour replaces the pixel without mixing.
void Put(Engine::Bitmap& image, int x, int yDown, Engine::Color32 color)
{
    if (x >= 0 && yDown >= 0 && x < image.Width() && yDown < image.Height())
        image.At(x, image.Height() - 1 - yDown) = color;
}

/// Mixes `color` over the pixel by `amount`, 0..1.
void Blend(Engine::Bitmap& image, int x, int yDown, Engine::Color32 color, double amount)
{
    // Nothing is checked against the edges here, unlike in Put, so the caller has to clip first,
    // as Write's loops do.
    Engine::Color32& pixel = image.At(x, image.Height() - 1 - yDown);
    // The difference is taken as int and may be negative: from 200 to 100 by 0.25 gives 175.
    const auto mix = [amount](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * amount));
    };
    pixel = {mix(pixel.R, color.R), mix(pixel.G, color.G), mix(pixel.B, color.B), pixel.A};
}

/// Every pixel within half the width of the segment.
void Line(Engine::Bitmap& image, std::pair<double, double> a, std::pair<double, double> b, double width,
          Engine::Color32 color)
{
    const double half = width / 2;
    // The box round the segment, widened by half the width and cut to the image, keeps the loops
    // short for small segments and finite for far-off ones.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.first, b.first) - half)));
    const int x1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(std::max(a.first, b.first) + half)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.second, b.second) - half)));
    const int y1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(std::max(a.second, b.second) + half)));
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    // Two equal ends would otherwise divide by zero; with this floor the segment becomes a round
    // dot.
    const double lengthSquared = std::max(dx * dx + dy * dy, 1e-9);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            // The nearest point is held between the two ends, which rounds them off, so
            // consecutive pieces of a road meet without a notch at the bend.
            const double t = std::clamp(((x - a.first) * dx + (y - a.second) * dy) / lengthSquared, 0.0, 1.0);
            const double ex = x - (a.first + t * dx);
            const double ey = y - (a.second + t * dy);
            if (ex * ex + ey * ey <= half * half)
                Put(image, x, y, color);
        }
}

/// Even-odd scanline fill of a ring and its holes.
void Fill(Engine::Bitmap& image, const View& view, const std::vector<std::vector<Town::Point>>& rings,
          Engine::Color32 color)
{
    std::vector<std::vector<std::pair<double, double>>> projected;
    // Top and bottom start the wrong way round, so rings without points leave the row loop empty.
    double top = image.Height();
    double bottom = 0;
    for (const auto& ring : rings)
    {
        auto& out = projected.emplace_back();
        for (const Town::Point& point : ring)
        {
            out.push_back(view.Project(point));
            top = std::min(top, out.back().second);
            bottom = std::max(bottom, out.back().second);
        }
    }
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(image.Height(), static_cast<int>(bottom) + 1); ++y)
    {
        // Rows are sampled at their middle.
        const double scan = y + 0.5;
        std::vector<double> crossings;
        for (const auto& ring : projected)
            for (std::size_t i = 0; i < ring.size(); ++i)
            {
                const auto& p = ring[i];
                // The last point joins back to the first, so a ring may repeat its first point or
                // not; a repeated one only adds an edge of no height.
                const auto& q = ring[(i + 1) % ring.size()];
                // An edge counts only if its ends lie on different sides of the scan line, with a
                // point on the line always taken as above it. A corner is thus not counted twice
                // where an outline passes through, and level edges never reach the division below.
                if ((p.second <= scan) != (q.second <= scan))
                    crossings.push_back(p.first + (scan - p.second) / (q.second - p.second) * (q.first - p.first));
            }
        // Crossings of all rings are sorted together, which is what cuts the holes: an outline at
        // 10 and 90 with a hole at 40 and 60 fills 10 to 40 and 60 to 90.
        std::ranges::sort(crossings);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = std::max(0, static_cast<int>(crossings[i]));
                 x < std::min(image.Width(), static_cast<int>(crossings[i + 1]) + 1); ++x)
                Put(image, x, y, color);
    }
}

// Drawn width in metres by road class; a class not listed gets 8.
double RoadMeters(std::string_view kind)
{
    if (kind == "primary" || kind == "secondary" || kind == "trunk")
        return 14;
    if (kind == "path")
        return 3;
    return 8;
}

// Later shapes cover earlier ones, so the order is ground, buildings, road edges, road surfaces.
void DrawTown(Engine::Bitmap& image, const View& view)
{
    const double metres = view.MetersPerPixel();
    const double halfW = image.Width() / 2.0 * metres;
    const double halfH = image.Height() / 2.0 * metres;
    const Town::Point centre = view.Centre();
    const auto shapes = Town::ShapesIn({centre.X - halfW, centre.Y - halfH}, {centre.X + halfW, centre.Y + halfH});
    for (const auto& shape : shapes)
        if (shape.IsPolygon && shape.Layer != "building")
            Fill(image, view, shape.Paths, shape.Layer == "water" ? Water : Grass);
    for (const auto& shape : shapes)
        if (shape.IsPolygon && shape.Layer == "building")
            Fill(image, view, shape.Paths, Building);
    // All casings go down before any surface. Done road by road, the casing of one street would
    // cut across the surface of another at each crossing.
    for (const bool casing : {true, false})
        for (const auto& shape : shapes)
            if (!shape.IsPolygon && shape.Layer == "transportation")
                for (const auto& path : shape.Paths)
                    for (std::size_t i = 0; i + 1 < path.size(); ++i)
                    {
                        // Roads never get thinner than 2 pixels. An 8 metre street at 0.5 metres
                        // per pixel is 16 wide, and its casing 19, which shows 1.5 on either side.
                        const double width = std::max(2.0, RoadMeters(shape.Class) / metres) + (casing ? 3 : 0);
                        // Only "primary" gets the avenue colour; "secondary" and "trunk" share its
                        // width but stay white.
                        const Engine::Color32 color = casing ? RoadCasing : shape.Class == "primary" ? Avenue : Road;
                        Line(image, view.Project(path[i]), view.Project(path[i + 1]), width, color);
                    }
}

/// One line of text laid out once, to be written anywhere at any angle.
class Name
{
public:
    Name(const Engine::Font& font, std::string_view text)
    {
        std::vector<Engine::Font::Glyph> glyphs;
        font.Shape(Engine::Text::CodePoints(text), false, glyphs);
        double pen = 0;
        for (const auto& glyph : glyphs)
        {
            // Positions are kept in ems from the pen's start, so one layout serves any size passed
            // to Write.
            _glyphs.push_back({pen + glyph.OffsetX, glyph.OffsetY, font.Rasterise(glyph.Id)});
            pen += glyph.Advance;
        }
        _width = pen;
        // Capitals sit in the middle of the line, so the middle of a capital is the label's middle.
        _middle = font.Ascent() - font.LineHeight() / 2;
    }

    /// Half the label's length and height in pixels at `size` pixels to the em, halo included.
    std::pair<double, double> HalfSize(double size) const
    {
        // _middle is the height of the label's centre above the baseline, so the box reaches down
        // to the baseline and as far up again.
        return {_width * size / 2 + HaloPixels, _middle * size + HaloPixels};
    }

    /// Dark letters in a light halo, centred on `at` and turned `angle` radians anticlockwise.
    void Write(Engine::Bitmap& image, std::pair<double, double> at, double angle, double size) const
    {
        const auto [halfLength, halfHeight] = HalfSize(size);
        // Half the diagonal, so one upright square holds the label's box at any angle.
        const double reach = std::hypot(halfLength, halfHeight) + 1;
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        for (int y = std::max(0, static_cast<int>(at.second - reach));
             y <= std::min(image.Height() - 1, static_cast<int>(at.second + reach)); ++y)
            for (int x = std::max(0, static_cast<int>(at.first - reach));
                 x <= std::min(image.Width() - 1, static_cast<int>(at.first + reach)); ++x)
            {
                // Into the label's own frame, in ems from its pen's start on the baseline; y grows up.
                const double dx = x + 0.5 - at.first;
                const double up = at.second - (y + 0.5);
                // Turns the pixel back by the angle. At angle 0 and size 26, a pixel 26 to the
                // right of the centre is one em past the middle of the text.
                const double along = (dx * cosine + up * sine) / size + _width / 2;
                const double above = (-dx * sine + up * cosine) / size + _middle;
                // Signed pixels outside the nearest letter's outline.
                const double outside = Outside(along, above) * size / Engine::Font::FieldPixelsPerEm;
                // Full up to 1.5 pixels from the outline, half at 2 and gone at 2.5, which softens
                // the edge.
                const double halo = std::clamp(HaloPixels + 0.5 - outside, 0.0, 1.0);
                if (halo <= 0)
                    continue;
                // The halo goes first and the ink over it. Ink needs a distance under 0.5, where
                // the halo is already full, so the skip above never loses any.
                Blend(image, x, y, NameHalo, halo);
                Blend(image, x, y, NameInk, std::clamp(0.5 - outside, 0.0, 1.0));
            }
    }

private:
    struct Placed
    {
        double Left; ///< Ems from the pen's start to the glyph's origin.
        double Up;
        Engine::Font::Field Field;
    };

    /// In field pixels, from the distance fields: negative inside a letter, and at most the fields' spread outside.
    double Outside(double along, double above) const
    {
        constexpr double Spread = Engine::Font::FieldSpreadPixels;
        double nearest = Spread;
        for (const auto& [left, up, field] : _glyphs)
        {
            const double fx = (along - left) * Engine::Font::FieldPixelsPerEm - field.Left - 0.5;
            const double fy = (above - up) * Engine::Font::FieldPixelsPerEm - field.Bottom - 0.5;
            // Beyond the outermost sample centres there is nothing to interpolate, so the glyph
            // has no say for this pixel.
            if (fx < 0 || fy < 0 || fx > field.Width - 1 || fy > field.Height - 1)
                continue;
            // Keeps x0 + 1 within the field: at the last sample x0 is Width - 2 and tx is 1.
            const int x0 = std::min(static_cast<int>(fx), field.Width - 2);
            const int y0 = std::min(static_cast<int>(fy), field.Height - 2);
            const double tx = fx - x0;
            const double ty = fy - y0;
            const auto at = [&](int x, int y) { return double(field.Pixels[std::size_t(y) * field.Width + x]); };
            // Mixes the four samples round the point. A value of 64 means half a spread outside
            // the outline, and values above 128 come out negative, inside the letter.
            const double value = std::lerp(std::lerp(at(x0, y0), at(x0 + 1, y0), tx),
                                           std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
            // 128 on the outline, 0 a spread outside it.
            nearest = std::min(nearest, (128 - value) / 128 * Spread);
        }
        // The smallest distance over all glyphs wins, so the halos of neighbouring letters merge
        // into one shape.
        return nearest;
    }

    std::vector<Placed> _glyphs;
    double _width = 0;
    double _middle = 0;
};

/// The street names that find room, the avenues' first; a name that would run off the picture is left out.
void DrawStreetNames(Engine::Bitmap& image, const View& view, const Engine::Font& font)
{
    const double metres = view.MetersPerPixel();
    const double halfW = image.Width() / 2.0 * metres;
    const double halfH = image.Height() / 2.0 * metres;
    const Town::Point centre = view.Centre();
    const auto labels = Town::StreetLabelsIn({centre.X - halfW, centre.Y - halfH}, {centre.X + halfW, centre.Y + halfH},
                                             view.Zoom >= LesserNamesZoom);
    // Each name is laid out once, however many labels repeat it. The keys view the labels' text,
    // so the map must not outlive it.
    std::map<std::string_view, Name> names;
    struct Box
    {
        double Left, Top, Right, Bottom;
        std::string_view Name;
    };
    std::vector<Box> taken;
    for (const auto& label : labels)
    {
        const Name& name = names.try_emplace(label.Name, font, label.Name).first->second;
        const auto [halfLength, halfHeight] = name.HalfSize(NameSize);
        const double c = std::abs(std::cos(label.Angle));
        const double s = std::abs(std::sin(label.Angle));
        // Half the upright box round the turned label: 100 by 15 turned a quarter becomes 15 by
        // 100.
        const double reachX = halfLength * c + halfHeight * s;
        const double reachY = halfLength * s + halfHeight * c;
        const auto [x, y] = view.Project(label.At);
        const Box box{x - reachX, y - reachY, x + reachX, y + reachY, label.Name};
        if (box.Left < 0 || box.Top < 0 || box.Right > image.Width() || box.Bottom > image.Height())
            continue;
        // Two boxes clash only if they come closer than the gap both across and down. Labels are
        // taken in the order given, so an earlier one keeps its place.
        const auto overlaps = [&](const Box& other) {
            const double gap = other.Name == box.Name ? SameNameGap : NameGap;
            return box.Left < other.Right + gap && other.Left < box.Right + gap && box.Top < other.Bottom + gap &&
                   other.Top < box.Bottom + gap;
        };
        if (std::ranges::any_of(taken, overlaps))
            continue;
        // Only labels that are written are recorded, so a rejected one blocks nobody.
        taken.push_back(box);
        name.Write(image, {x, y}, label.Angle, NameSize);
    }
}

// Reads pairs of latitude and longitude, each stored as the difference from the pair before, which
// is why lat and lon carry over between rounds.
std::vector<Town::Place> DecodePolyline(std::string_view text, int precision)
{
    std::vector<Town::Place> places;
    const double scale = std::pow(10.0, precision);
    std::int64_t lat = 0;
    std::int64_t lon = 0;
    std::size_t i = 0;
    const auto next = [&](std::int64_t& value) {
        std::uint64_t result = 0;
        int shift = 0;
        // Stops after twelve characters, so a number that never ends cannot shift past the 64
        // bits.
        while (i < text.size() && shift < 60)
        {
            // Each character carries five bits, lowest first, and 0x20 marks that more follow.
            const auto b = static_cast<std::uint64_t>(static_cast<unsigned char>(text[i++]) - 63);
            result |= (b & 0x1f) << shift;
            shift += 5;
            if (b < 0x20)
            {
                // The lowest bit is the sign: "A" gives 2 and adds 1, while "@" gives 1 and
                // subtracts 1.
                value +=
                    (result & 1) ? ~static_cast<std::int64_t>(result >> 1) : static_cast<std::int64_t>(result >> 1);
                return true;
            }
        }
        return false;
    };
    // Text that breaks off ends the list; a latitude without its longitude is dropped and the
    // places before it are kept.
    while (next(lat) && next(lon))
        places.push_back({static_cast<double>(lat) / scale, static_cast<double>(lon) / scale});
    return places;
}

/// "path-6+29b6f6-0.85(encoded)".
void DrawOverlay(Engine::Bitmap& image, const View& view, std::string_view overlay)
{
    const std::size_t open = overlay.find('(');
    if (!overlay.starts_with("path-") || open == std::string_view::npos || !overlay.ends_with(')'))
        throw Problem(422, "BAD_OVERLAY");
    // Takes what lies between the brackets: for "path-6(ab)" open is 6 and the size 10, which
    // leaves 2 characters from position 7.
    const std::string encoded = Engine::Url::Unescape(overlay.substr(open + 1, overlay.size() - open - 2));
    const auto places = DecodePolyline(encoded, 5);
    // Fewer than two places draw nothing. The width and colour are fixed here, not read from the
    // overlay's text.
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        Line(image, view.Project(Town::ToPoint(places[i])), view.Project(Town::ToPoint(places[i + 1])), 12,
             {41, 182, 246, 230});
}

/// `font` writes the street names; without one the picture has none.
Response Render(const Request& request, std::string_view overlay, const Engine::Font* font)
{
    if (request.Query("access_token").empty())
        throw Problem(401, "NO_TOKEN");
    // Has to stay a named variable, because the parts from Split point into it.
    const std::string centreText = request.Segment("center");
    const auto centre = Split(centreText, ',');
    std::string size = request.Segment("size");
    // Expects four parts, as in "10.5,50.2,14,0": longitude, latitude, zoom and a fourth that must
    // be there but is not read.
    if (centre.size() != 4 || !size.ends_with("@2x"))
        throw Problem(422, "BAD_VIEW");
    // Drops "@2x", so "600x400@2x" becomes 600 by 400 and the image 1200 by 800. This comes before
    // Split, whose parts view this string.
    size.resize(size.size() - 3);
    const auto sides = Split(size, 'x');
    if (sides.size() != 2)
        throw Problem(422, "BAD_SIZE");
    // The address gives longitude first, while ToPoint takes latitude first.
    const double lon = Number(centre[0]);
    const double lat = Number(centre[1]);
    View view{.Zoom = Number(centre[2])};
    const double w = Number(sides[0]);
    const double h = Number(sides[1]);
    // Tested before the casts and the bitmap, so neither meets a side below 1 or above MaxSide.
    // Fractions of a side are cut off later.
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide || view.Zoom < 0 || view.Zoom > 22 || std::abs(lat) > 85.1)
        throw Problem(422, "BAD_SIZE");
    view.Width = static_cast<int>(w) * Density;
    view.Height = static_cast<int>(h) * Density;
    const Town::Point point = Town::ToPoint({lat, lon});
    const double world = TilePixels * std::exp2(view.Zoom);
    // The same formula as in Project, which puts the requested place exactly at the middle of the
    // image.
    view.CenterX = (point.X + Town::HalfWorldMeters) / (2 * Town::HalfWorldMeters) * world;
    view.CenterY = (Town::HalfWorldMeters - point.Y) / (2 * Town::HalfWorldMeters) * world;

    Engine::Bitmap image(view.Width, view.Height, Land);
    // Below zoom 12 the picture stays plain land, with the route if there is one.
    if (view.Zoom >= 12)
        DrawTown(image, view);
    if (font && view.Zoom >= NamesZoom)
        DrawStreetNames(image, view, *font);
    // Drawn last, so the route covers streets and names. A malformed overlay therefore fails only
    // after the town has been drawn.
    if (!overlay.empty())
        DrawOverlay(image, view, overlay);
    return Response::Bytes("image/png", image.EncodePng());
}
} // namespace

// Registers two addresses, with and without an overlay, that share Render.
void InstallStaticMap(Server& server)
{
    constexpr auto Base = "/static-map/styles/v1/{owner}/{style}/static/";
    // Loaded once and held by both handlers, so it lives as long as they do. If the file is not
    // found it stays null and the pictures come without names.
    std::shared_ptr<const Engine::Font> font;
    if (const auto file = Engine::Resources::Find("PibboGo/Fonts/Nunito-Bold", {".ttf"}))
        font = std::make_shared<Engine::Font>(*file);
    server.Web("GET", std::string(Base) + "{center}/{size}",
               [font](const Request& request) { return Render(request, {}, font.get()); });
    server.Web("GET", std::string(Base) + "{overlay}/{center}/{size}",
               [font](const Request& request) { return Render(request, request.Segment("overlay"), font.get()); });
}
} // namespace Sandbox
