#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Bitmap.h"

#include <functional>

namespace Engine
{
/// Paints a picture from plain shapes, for generated stand-in art. Positions run right and down from the top left in
/// fractions of the picture's height, so that a circle stays round whatever the width. Each shape blends its colour by
/// the colour's alpha over what is there; the picture itself stays opaque.
class Painter
{
public:
    /// Starts opaque black.
    Painter(int width, int height);

    /// The width in fractions of the height.
    float Width() const { return float(_picture.Width()) / _scale; }
    Bitmap Take() { return std::move(_picture); }

    /// Every pixel whose middle `inside` holds, looking only between `left`, `top`, `right` and `bottom`.
    void Fill(const std::function<bool(float x, float y)>& inside, Color colour, float left = 0, float top = 0,
              float right = Unbounded, float bottom = Unbounded);
    /// Whole rows from `top` to `bottom`, shading from `from` to `to`; opaque.
    void Gradient(float top, float bottom, Color from, Color to);
    void Box(float left, float top, float right, float bottom, Color colour);
    void Ellipse(float x, float y, float radiusX, float radiusY, Color colour);
    void Circle(float x, float y, float radius, Color colour) { Ellipse(x, y, radius, radius, colour); }
    /// A convex four-sided shape, its corners in order around it.
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color colour);

private:
    static constexpr float Unbounded = 1e6f;

    /// The pixel just past `edge`, within `count`.
    int Limit(float edge, int count) const;

    Bitmap _picture;
    float _scale;
};
} // namespace Engine
