#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <optional>

/// Space is left-handed: x east, y up, z north, one unit about one metre. Angles are degrees, yaw is clockwise from
/// above, and Euler angles apply in the order z, x, y. Vectors start at zero and rotations at the identity.
namespace Engine
{
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace Axis
{
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
} // namespace Axis

/// Unlike std::clamp this is defined for low > high, where `low` wins for values under it.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high)
{
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value)
{
    return Clamp(value, 0, 1);
}

constexpr float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}

/// Every Lerp clamps `t` to 0..1.
constexpr float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t);
Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t);

/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
/// 3c² - 2c³ of `t` clamped to 0..1.
float SmoothStep01(float t);
/// `value` wrapped into 0..length.
float Repeat(float value, float length);
/// `value` folded back and forth between 0 and `length`.
float PingPong(float value, float length);
/// Equal but for the rounding of single precision.
bool Approximately(float a, float b);

float Wrap360(float degrees);
/// The signed shortest turn, in -180..180.
float AngleDelta(float from, float to);
/// Turns the fraction `t` (clamped) of the shortest way; the result is not wrapped.
float LerpAngleStep(float current, float target, float t);

/// The target when it lies within `maxStep`, else one such step toward it.
float StepToward(float current, float target, float maxStep);
Vec2 StepToward(Vec2 current, Vec2 target, float maxStep);
Vec3 StepToward(Vec3 current, Vec3 target, float maxStep);
float StepTowardAngle(float current, float target, float maxStep);

/// A critically damped approach that takes about `smoothTime` seconds, never overshoots and updates `velocity`.
float SpringSmooth(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
Vec3 SpringSmooth(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float dt);
float SpringSmoothAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

float Length(Vec2 v);
float Length(Vec3 v);
float LengthSquared(Vec2 v);
float LengthSquared(Vec3 v);
float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
/// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
/// `v` with its height set to 0.
Vec3 Flat(Vec3 v);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);
/// 0..180; 0 when either has no direction.
float AngleBetween(Vec3 a, Vec3 b);
/// -180..180, positive when the turn from `from` to `to` is clockwise seen from the tip of `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

Quat Euler(float x, float y, float z);
Quat Euler(Vec3 degrees);
/// Each angle in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns +z to `forward`. The identity for a zero direction; any fitting roll when `forward` is along `up`.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
/// Along the shorter arc, `t` clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);
Quat RotateToward(Quat from, Quat to, float maxDegrees);
float AngleBetween(Quat a, Quat b);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

struct Pose
{
    Vec3 Position;
    Quat Rotation;
};

/// A `Vec2` held as two plain floats, for arrays that are copied in bulk: the project's glm vectors start at zero and
/// so copy member by member, while these copy as bytes. It reads and writes as the `Vec2` it holds. Like a float it
/// holds nothing in particular when made without braces; `Float2{}` is zero.
struct Float2
{
    float x, y;

    constexpr Float2() = default;
    constexpr Float2(float x, float y) : x(x), y(y) {}
    constexpr Float2(const Vec2& v) : x(v.x), y(v.y) {}
    constexpr operator Vec2() const { return {x, y}; }
    bool operator==(const Float2&) const = default;
};

/// A `Vec3` held as three plain floats, as `Float2` holds a `Vec2`.
struct Float3
{
    float x, y, z;

    constexpr Float3() = default;
    constexpr Float3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Float3(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator Vec3() const { return {x, y, z}; }
    Float3& operator+=(const Vec3& v) { return *this = Vec3(*this) + v; }
    bool operator==(const Float3&) const = default;
};

/// An axis-aligned rectangle from its lowest corner.
struct Rect
{
    float X = 0, Y = 0, Width = 0, Height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    /// The low edges are inside, the high edges outside.
    bool Contains(Vec2 p) const { return p.x >= X && p.x < X + Width && p.y >= Y && p.y < Y + Height; }
    bool operator==(const Rect&) const = default;
};

struct Ray
{
    Vec3 Origin;
    Vec3 Direction = Axis::Forward; ///< Of length 1.

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// An axis-aligned box.
struct Bounds
{
    Vec3 Min;
    Vec3 Max;

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Max - Min; }
    Vec3 Extents() const { return (Max - Min) * 0.5f; }
    bool Contains(Vec3 point) const;
    Vec3 ClosestPoint(Vec3 point) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one after a transformation.
    Bounds Transformed(const Mat4& matrix) const;
    /// The distance at which the ray enters; 0 when it starts inside.
    std::optional<float> IntersectRay(const Ray& ray) const;
};
} // namespace Engine
