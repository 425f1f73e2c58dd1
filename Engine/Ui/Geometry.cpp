/*
 * Maps boxes through an affine transform and inverts such transforms.
 */
#include "Engine/Ui/Geometry.h"

#include <cmath>

namespace Engine
{
Box2 Affine2::Bounds(const Box2& box) const
{
    const Vec2 center = Point(box.Center());
    // Absolute values let both axes add up whichever way they point: a 4 x 2 box turned by 90
    // degrees reaches (1, 2).
    const Vec2 reach = (glm::abs(X) * box.Width() + glm::abs(Y) * box.Height()) * 0.5f;
    return {center - reach, center + reach};
}

Affine2 Affine2::Inverse() const
{
    const float determinant = X.x * Y.y - X.y * Y.x;
    if (std::abs(determinant) < 1e-12f)
        return {{0, 0}, {0, 0}, Box2::Everything().Max};
    Affine2 inverse{Vec2(Y.y, -X.y) / determinant, Vec2(-Y.x, X.x) / determinant};
    inverse.Origin = -inverse.Direction(Origin);
    return inverse;
}
} // namespace Engine
