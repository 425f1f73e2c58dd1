/*
 * Rasterises shapes straight into a bitmap, one test per pixel middle. Box, Ellipse and Quad hand
 * Fill a test and a bounding box, and Fill does the blending; Gradient writes its rows directly
 * and replaces what was there.
 */
#include "Engine/Render/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
/// Positive when `p` lies left of the way from `a` to `b`, with y down.
float Side(Vec2 a, Vec2 b, Vec2 p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace

Painter::Painter(int width, int height) : _picture(width, height, Color32(0, 0, 0)), _scale(float(std::max(height, 1)))
{}

int Painter::Limit(float edge, int count) const
{
    // Rounds up to an exclusive end: an edge at 0.5 of a height of 101 gives 51, so pixel 50 is
    // still looked at.
    return std::clamp(int(std::ceil(edge * _scale)), 0, count);
}

void Painter::Fill(const std::function<bool(float x, float y)>& inside, Color colour, float left, float top,
                   float right, float bottom)
{
    const int firstColumn = std::max(0, int(left * _scale)), lastColumn = Limit(right, _picture.Width());
    const int firstLine = std::max(0, int(top * _scale)), lastLine = Limit(bottom, _picture.Height());
    for (int line = firstLine; line < lastLine; ++line)
        for (int column = firstColumn; column < lastColumn; ++column)
        {
            const float x = (float(column) + 0.5f) / _scale, y = (float(line) + 0.5f) / _scale;
            if (!inside(x, y))
                continue;
            // Lines count down from the top while the bitmap's rows count up from the bottom,
            // hence the flip.
            Color32& pixel = _picture.At(column, _picture.Height() - 1 - line);
            const Color under{float(pixel.R) / 255, float(pixel.G) / 255, float(pixel.B) / 255, 1};
            pixel = Color32(Lerp(under, colour, colour.A).WithAlpha(1));
        }
}

void Painter::Gradient(float top, float bottom, Color from, Color to)
{
    for (int line = std::max(0, int(top * _scale)); line < Limit(bottom, _picture.Height()); ++line)
    {
        // Measured at the line's upper edge: over a whole picture four pixels high the shares are
        // 0, 0.25, 0.5 and 0.75, so `to` itself is not reached.
        const Color colour = Lerp(from, to, (float(line) / _scale - top) / (bottom - top)).WithAlpha(1);
        for (int column = 0; column < _picture.Width(); ++column)
            _picture.At(column, _picture.Height() - 1 - line) = Color32(colour);
    }
}

void Painter::Box(float left, float top, float right, float bottom, Color colour)
{
    Fill([](float, float) { return true; }, colour, left, top, right, bottom);
}

void Painter::Ellipse(float x0, float y0, float radiusX, float radiusY, Color colour)
{
    Fill(
        [=](float x, float y) {
            // Scales the ellipse to a unit circle. A zero radius gives infinity or NaN, neither of
            // which is below 1, so nothing is painted.
            const float u = (x - x0) / radiusX, v = (y - y0) / radiusY;
            return u * u + v * v < 1;
        },
        colour, x0 - radiusX, y0 - radiusY, x0 + radiusX, y0 + radiusY);
}

// The two `Side` terms add up to twice the signed area: 2 for the corners (0,0), (1,0), (1,1),
// (0,1), and -2 in reverse order. Multiplying by that sign lets one test serve both.
void Painter::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color colour)
{
    // Either winding: inside lies on the same side of all four edges.
    const float turn = Side(a, b, c) + Side(c, d, a) >= 0 ? 1.0f : -1.0f;
    Fill(
        [=](float x, float y) {
            const Vec2 p{x, y};
            return turn * Side(a, b, p) >= 0 && turn * Side(b, c, p) >= 0 && turn * Side(c, d, p) >= 0 &&
                   turn * Side(d, a, p) >= 0;
        },
        colour, std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
        std::max({a.y, b.y, c.y, d.y}));
}
} // namespace Engine
