/*
 * Does the arithmetic behind vectors, angles, rotations and boxes on plain values and keeps no
 * state; a spring's velocity lives with the caller. Angle code rests on Repeat, which feeds
 * Wrap360 and then AngleDelta, so that stepping and smoothing work on the nearest equivalent of
 * the target. Direction code rests on Normalized, whose exact zero vector marks a missing
 * direction and is what the rotation builders test for.
 */
#include "Engine/Core/Math.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float ShortestDirection = 1e-5f;
// Keeps 2 / smoothTime finite, and an infinite maxSpeed times smoothTime from becoming NaN when
// smoothTime is 0.
constexpr float ShortestSmoothSeconds = 0.0001f;

template <class V>
V StepAlongLine(V current, V target, float maxStep)
{
    const float distance = Distance(current, target);
    return distance == 0 || distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

/// One step of the spring for an offset `change` from the target that is already limited.
template <class V>
V AdvanceSpring(V current, V change, V& velocity, float smoothTime, float dt)
{
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays within 0..1 for x from 0 up, so a long frame cannot blow the
    // spring up. With smoothTime 0.5 and dt 0.25, x is 1 and decay about 0.368.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const V push = (velocity + omega * change) * dt;
    // push must be taken from the old velocity first. From rest at 0 toward 10 with those numbers,
    // push is -10, velocity becomes 14.7 and the result about 2.6.
    velocity = (velocity - omega * push) * decay;
    return (current - change) + (change + push) * decay;
}

// Switches the helper axis when a unit direction comes near z, since a cross product of near
// parallel vectors has almost no length.
Vec3 AnyPerpendicular(Vec3 direction)
{
    return Normalized(Cross(std::abs(direction.z) < 0.9f ? Axis::Forward : Axis::Up, direction));
}
} // namespace

Vec2 Lerp(Vec2 from, Vec2 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec3 Lerp(Vec3 from, Vec3 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t)
{
    return from + (to - from) * t;
}

Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t)
{
    return from + (to - from) * t;
}

float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep01(float t)
{
    const float c = Clamp01(t);
    return c * c * (3 - 2 * c);
}

float Repeat(float value, float length)
{
    // floor rounds down, so negatives wrap upward: -30 with length 360 gives 330. A tiny negative
    // can round to length itself, so the upper end is included.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length)
{
    return length - std::abs(Repeat(value, length * 2) - length);
}

bool Approximately(float a, float b)
{
    // The tolerance grows with the larger operand; its floor, the smallest normal float, lets two
    // zeros pass the strict comparison.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Wrap360(float degrees)
{
    return Repeat(degrees, 360);
}

float AngleDelta(float from, float to)
{
    // 350 to 10 wraps -340 to 20; 10 to 350 gives 340, hence -20. A half turn stays +180.
    const float delta = Wrap360(to - from);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngleStep(float current, float target, float t)
{
    return current + AngleDelta(current, target) * Clamp01(t);
}

float StepToward(float current, float target, float maxStep)
{
    if (std::abs(target - current) <= maxStep)
        return target;
    return current + (target > current ? maxStep : -maxStep);
}

Vec2 StepToward(Vec2 current, Vec2 target, float maxStep)
{
    return StepAlongLine(current, target, maxStep);
}

Vec3 StepToward(Vec3 current, Vec3 target, float maxStep)
{
    return StepAlongLine(current, target, maxStep);
}

float StepTowardAngle(float current, float target, float maxStep)
{
    const float delta = AngleDelta(current, target);
    return std::abs(delta) <= maxStep ? target : StepToward(current, current + delta, maxStep);
}

float SpringSmooth(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt)
{
    smoothTime = std::max(smoothTime, ShortestSmoothSeconds);
    // Limiting the offset limits the speed: the spring then pulls toward a point at most maxSpeed
    // * smoothTime away.
    const float change = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float result = AdvanceSpring(current, change, velocity, smoothTime, dt);
    // From below, a result above the target has passed it; from above, one not above it has
    // arrived. Clearing the velocity then stops the next step from carrying on beyond.
    if ((target > current) != (result > target))
        return result;
    velocity = 0;
    return target;
}

Vec3 SpringSmooth(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float dt)
{
    smoothTime = std::max(smoothTime, ShortestSmoothSeconds);
    const Vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 result = AdvanceSpring(current, change, velocity, smoothTime, dt);
    // A positive product means the result lies beyond the target as seen from the start.
    if (Dot(target - current, result - target) <= 0)
        return result;
    velocity = {};
    return target;
}

float SpringSmoothAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt)
{
    return SpringSmooth(current, current + AngleDelta(current, target), velocity, smoothTime, maxSpeed, dt);
}

float Length(Vec2 v)
{
    return glm::length(v);
}

float Length(Vec3 v)
{
    return glm::length(v);
}

float LengthSquared(Vec2 v)
{
    return glm::dot(v, v);
}

float LengthSquared(Vec3 v)
{
    return glm::dot(v, v);
}

float Distance(Vec2 a, Vec2 b)
{
    return Length(a - b);
}

float Distance(Vec3 a, Vec3 b)
{
    return Length(a - b);
}

float Dot(Vec3 a, Vec3 b)
{
    return glm::dot(a, b);
}

Vec3 Cross(Vec3 a, Vec3 b)
{
    return glm::cross(a, b);
}

Vec2 Normalized(Vec2 v)
{
    const float length = Length(v);
    return length > ShortestDirection ? v / length : Vec2();
}

Vec3 Normalized(Vec3 v)
{
    const float length = Length(v);
    return length > ShortestDirection ? v / length : Vec3();
}

Vec2 ClampLength(Vec2 v, float maxLength)
{
    return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}

Vec3 ClampLength(Vec3 v, float maxLength)
{
    return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}

Vec3 Flat(Vec3 v)
{
    return {v.x, 0, v.z};
}

bool IsFinite(Vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(Quat q)
{
    return IsFinite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w);
}

float AngleBetween(Vec3 a, Vec3 b)
{
    const float sine = Length(Cross(a, b)), cosine = Dot(a, b);
    // Both parts scale with the two lengths, so the inputs need not be unit vectors, and atan2
    // stays accurate near 0 and 180.
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * RadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis)
{
    const float angle = AngleBetween(from, to);
    return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

Quat Euler(float x, float y, float z)
{
    // The rightmost factor turns first. EulerAngles takes apart exactly this order, so the two
    // must change together.
    return AngleAxis(y, Axis::Up) * AngleAxis(x, Axis::Right) * AngleAxis(z, Axis::Forward);
}

Quat Euler(Vec3 degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vec3 EulerAngles(Quat rotation)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 radians(std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y));
    // Looking straight up or down, yaw and roll are the same turn.
    if (level < 1e-4f)
        radians = {radians.x, std::atan2(-m[0].z, m[0].x), 0};
    // Wrap360 can return 360 itself; fmod turns that into 0.
    const auto wrapped = [](float angle) { return std::fmod(Wrap360(angle * RadToDeg), 360.f); };
    return {wrapped(radians.x), wrapped(radians.y), wrapped(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    const Vec3 unit = Normalized(axis);
    return unit == Vec3() ? Quat() : glm::angleAxis(degrees * DegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3())
        return {};
    const Vec3 x = Normalized(Cross(Normalized(up), z));
    if (x == Vec3())
        return FromToRotation(Axis::Forward, z);
    return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to)
{
    const Vec3 start = Normalized(from), end = Normalized(to);
    const Vec3 axis = Normalized(Cross(start, end));
    // A zero axis means parallel or opposite directions; for opposite ones, any perpendicular
    // serves for the half turn.
    return AngleAxis(AngleBetween(start, end), axis == Vec3() ? AnyPerpendicular(start) : axis);
}

Quat Inverse(Quat rotation)
{
    return glm::conjugate(rotation);
}

Quat Slerp(Quat from, Quat to, float t)
{
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateToward(Quat from, Quat to, float maxDegrees)
{
    const float angle = AngleBetween(from, to);
    // A turn of 90 with maxDegrees 30 slerps by a third. Testing for 0 keeps a negative maxDegrees
    // from dividing by zero.
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

float AngleBetween(Quat a, Quat b)
{
    const Quat turn = Inverse(a) * b;
    // The vector part holds the sine of half the angle and w its cosine, hence the doubling. Since
    // q and -q are the same rotation, abs picks the shorter turn.
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

bool Bounds::Contains(Vec3 point) const
{
    return ClosestPoint(point) == point;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const
{
    return glm::min(glm::max(point, Min), Max);
}

void Bounds::Encapsulate(Vec3 point)
{
    Encapsulate(Bounds{point, point});
}

// A default Bounds is the point at the origin, so growing from one also takes in the origin.
void Bounds::Encapsulate(const Bounds& other)
{
    Min = glm::min(Min, other.Min);
    Max = glm::max(Max, other.Max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    const Vec3 center(matrix * Vec4(Center(), 1));
    const Vec3 half = Extents();
    // Sums how far each half edge reaches along the world axes, which covers all eight corners. A
    // cube with half size 1 turned 45 degrees about y reaches 1.41 on x and z.
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const
{
    // Starting at 0 leaves out what lies behind the origin.
    float enter = 0, leave = Infinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float origin = ray.Origin[axis], direction = ray.Direction[axis];
        if (direction == 0)
        {
            if (origin < Min[axis] || origin > Max[axis])
                return std::nullopt;
            continue;
        }
        const float low = (Min[axis] - origin) / direction, high = (Max[axis] - origin) / direction;
        // A negative direction meets the high face first: from 6 along -1, a box of 2..4 gives low
        // 4 and high 2, so it enters at 2.
        enter = std::max(enter, std::min(low, high));
        leave = std::min(leave, std::max(low, high));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}
} // namespace Engine
