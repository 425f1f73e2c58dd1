/*
 * Paints one of three scenes with simple shapes, chosen by the start of the place's name. Heights
 * run from 0 at the top to 1 at the bottom, and positions across from 0 to the painter's Width().
 * Each scene starts with Sky and works from back to front, so the order of the calls decides what
 * covers what. Nothing is random: the same name and size take the same drawing steps.
 */
#include "Sandbox/Town/Postcards.h"

#include "Engine/Render/Painter.h"

#include <cmath>

namespace Sandbox::Town
{
namespace
{
using Engine::Color;
using Engine::Painter;

constexpr Color SkyTop{0.42f, 0.70f, 0.96f, 1};
constexpr Color SkyLow{0.86f, 0.94f, 1.00f, 1};
constexpr Color Sun{1.00f, 0.88f, 0.46f, 1};
constexpr Color Cloud{1, 1, 1, 0.92f};
constexpr Color Leaf{0.30f, 0.68f, 0.38f, 1};
constexpr Color LeafLight{0.46f, 0.80f, 0.46f, 1};
constexpr Color Trunk{0.52f, 0.36f, 0.24f, 1};
constexpr Color Water{0.36f, 0.70f, 0.92f, 1};
constexpr Color Foam{0.86f, 0.96f, 1.00f, 1};
constexpr Color Stone{0.86f, 0.80f, 0.76f, 1};
constexpr Color StoneShade{0.70f, 0.63f, 0.60f, 1};
constexpr Color Wood{0.70f, 0.50f, 0.32f, 1};
constexpr Color Window{0.96f, 0.98f, 1.00f, 1};
constexpr Color HouseColours[] = {{0.98f, 0.74f, 0.66f, 1},
                                  {0.98f, 0.90f, 0.62f, 1},
                                  {0.70f, 0.86f, 0.96f, 1},
                                  {0.86f, 0.78f, 0.96f, 1},
                                  {0.74f, 0.92f, 0.80f, 1}};

// Fills only down to the horizon; the scene must paint everything below it.
void Sky(Painter& painter, float horizon)
{
    painter.Gradient(0, horizon, SkyTop, SkyLow);
    painter.Circle(painter.Width() * 0.82f, 0.16f, 0.08f, Sun);
    // The middle puff sits at 0.13 and the outer two at 0.17, which rounds the cloud's top.
    for (const float x : {0.18f, 0.26f, 0.33f})
        painter.Circle(painter.Width() * x, 0.15f + 0.02f * (x > 0.25f && x < 0.3f ? -1.0f : 1.0f), 0.06f, Cloud);
}

// `ground` is the foot of the trunk and `size` scales every part. The crown reaches 1.3 sizes
// above the ground: with ground 0.74 and size 0.3 its top is at 0.35.
void Tree(Painter& painter, float x, float ground, float size)
{
    painter.Box(x - 0.12f * size, ground - 0.5f * size, x + 0.12f * size, ground, Trunk);
    painter.Circle(x, ground - 0.8f * size, 0.5f * size, Leaf);
    painter.Circle(x - 0.14f * size, ground - 0.92f * size, 0.24f * size, LeafLight);
}

void Houses(Painter& painter, float ground)
{
    float left = 0;
    // Widths repeat every 3 houses, heights every 4 and colours every 5, so the same house returns
    // only after 60. The last one may run past the right edge.
    for (int i = 0; left < painter.Width(); ++i)
    {
        const float width = 0.22f + 0.05f * float(i % 3), height = 0.16f + 0.06f * float((i * 7) % 4);
        const Color wall = HouseColours[i % std::size(HouseColours)];
        painter.Box(left, ground - height, left + width - 0.01f, ground, wall);
        // The limits keep the windows inside the wall. The second house, 0.27 wide and 0.34 high,
        // gets 4 rows of 3.
        for (float wy = ground - height + 0.04f; wy < ground - 0.05f; wy += 0.07f)
            for (float wx = left + 0.04f; wx < left + width - 0.06f; wx += 0.07f)
                painter.Box(wx, wy, wx + 0.035f, wy + 0.035f, Window);
        left += width;
    }
}

void Fountain(Painter& painter)
{
    const float middle = painter.Width() / 2;
    Sky(painter, 0.52f);
    Houses(painter, 0.52f);
    painter.Gradient(0.52f, 1, Color{0.94f, 0.86f, 0.72f, 1}, Color{0.98f, 0.92f, 0.80f, 1});
    for (float y = 0.58f; y < 1; y += 0.09f)
        painter.Box(0, y, painter.Width(), y + 0.008f, Color{0.88f, 0.78f, 0.64f, 1});
    Tree(painter, 0.2f, 0.74f, 0.3f);
    Tree(painter, painter.Width() - 0.2f, 0.74f, 0.3f);
    // The shaded ellipse is a little larger and lower than the stone one, which gives the basin a
    // thick rim, and the smaller water ellipse leaves a ring of stone around it.
    painter.Ellipse(middle, 0.8f, 0.62f, 0.13f, StoneShade);
    painter.Ellipse(middle, 0.78f, 0.6f, 0.12f, Stone);
    painter.Ellipse(middle, 0.77f, 0.52f, 0.085f, Water);
    for (const float side : {-1.0f, 1.0f})
        painter.Fill(
            [=](float x, float y) {
                // An arc of water from the top bowl down into the basin.
                const float t = (x - middle) * side;
                // `t` is negative on the other half of the picture, so each pass draws one of the
                // two mirrored arcs. The arc is highest at t = 0.06, at height 0.42, and has come
                // down to 0.636 at t = 0.36.
                return t > 0.02f && t < 0.36f && std::abs(y - (0.42f + 2.4f * std::pow(t - 0.06f, 2.0f))) < 0.014f;
            },
            Foam);
    painter.Box(middle - 0.04f, 0.46f, middle + 0.04f, 0.77f, StoneShade);
    // Painted after the column so that the bowl hides the column's flat top at 0.46.
    painter.Ellipse(middle, 0.47f, 0.17f, 0.04f, Stone);
    painter.Ellipse(middle, 0.36f, 0.025f, 0.1f, Foam);
}

void Harbour(Painter& painter)
{
    Sky(painter, 0.5f);
    painter.Gradient(0.5f, 1, Color{0.30f, 0.62f, 0.86f, 1}, Color{0.20f, 0.50f, 0.76f, 1});
    // The waves cross the whole width and come before the pier, which then covers them. They sway
    // by 0.01 and lie 0.07 apart, so they never touch.
    for (float y = 0.56f; y < 1; y += 0.07f)
        painter.Fill([=](float x, float py) { return std::abs(py - y - 0.01f * std::sin(x * 30)) < 0.005f; }, Foam);
    const float left = painter.Width() * 0.38f;
    painter.Box(left, 0.7f, painter.Width(), 1, Wood);
    for (float x = left; x < painter.Width(); x += 0.09f)
        painter.Box(x, 0.7f, x + 0.006f, 1, Color{0.58f, 0.40f, 0.26f, 1});
    const float stall = painter.Width() * 0.62f;
    painter.Box(stall, 0.4f, stall + 0.5f, 0.72f, Color{1, 0.96f, 0.88f, 1});
    painter.Box(stall + 0.06f, 0.5f, stall + 0.44f, 0.62f, Color{0.44f, 0.30f, 0.22f, 1});
    // Eight stripes of 0.07 make an awning 0.56 wide, which overhangs the 0.5 wide stall by 0.03
    // on both sides.
    for (int stripe = 0; stripe < 8; ++stripe)
        painter.Box(stall - 0.03f + 0.07f * float(stripe), 0.32f, stall + 0.04f + 0.07f * float(stripe), 0.42f,
                    stripe % 2 ? Color{1, 1, 1, 1} : Color{0.94f, 0.34f, 0.36f, 1});
    painter.Box(stall + 0.1f, 0.22f, stall + 0.4f, 0.3f, Color{0.18f, 0.60f, 0.50f, 1});
    const float table = painter.Width() * 0.46f;
    painter.Ellipse(table, 0.78f, 0.09f, 0.025f, Color{1, 1, 1, 1});
    painter.Box(table - 0.008f, 0.55f, table + 0.008f, 0.86f, Color{0.4f, 0.4f, 0.44f, 1});
    // A parasol: a triangle with its tip at 0.46 that widens to 0.18 on either side at 0.56, just
    // low enough to cover the top of the pole at 0.55.
    painter.Fill([=](float x, float y) { return y > 0.46f && y < 0.56f && std::abs(x - table) < (y - 0.46f) * 1.8f; },
                 Color{0.98f, 0.80f, 0.30f, 1});
}

void Park(Painter& painter)
{
    Sky(painter, 0.56f);
    // This hill's edge lies between 0.45 and 0.55, above the sky's end at 0.56, so no unpainted
    // strip is left between them.
    painter.Fill([](float x, float y) { return y > 0.5f + 0.05f * std::sin(x * 5); }, Color{0.56f, 0.82f, 0.50f, 1});
    painter.Fill([](float x, float y) { return y > 0.62f + 0.04f * std::sin(x * 4 + 2); }, LeafLight);
    const float middle = painter.Width() / 2;
    // Starts at the lowest point of the nearer hill's edge, so the path never shows above the
    // grass. It widens from 0.04 on either side to about 0.35 at the bottom, as if coming closer.
    painter.Fill([=](float x, float y) { return y > 0.66f && std::abs(x - middle) < 0.04f + (y - 0.66f) * 0.9f; },
                 Color{0.96f, 0.88f, 0.70f, 1});
    // Trees further right stand lower and are larger. Their places do not scale with Width(), so a
    // narrow picture loses those on the right.
    for (const float x : {0.22f, 0.5f, 1.2f, 1.45f})
        Tree(painter, x, 0.68f + 0.05f * x, 0.26f + 0.04f * x);
    painter.Circle(middle + 0.35f, 0.9f, 0.03f, Color{1, 0.56f, 0.64f, 1});
    painter.Circle(middle - 0.42f, 0.86f, 0.03f, Color{1, 0.86f, 0.34f, 1});
}
} // namespace

Engine::Bitmap PaintPostcard(std::string_view place, int width, int height)
{
    Painter painter(width, height);
    // Only the start of the name counts, so "fountain-2" is a fountain too, and an empty name
    // gives the park.
    if (place.starts_with("fountain"))
        Fountain(painter);
    else if (place.starts_with("harbour"))
        Harbour(painter);
    else
        Park(painter);
    return painter.Take();
}
} // namespace Sandbox::Town
