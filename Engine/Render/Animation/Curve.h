#pragma once

#include "Engine/Core/Math.h"

#include <algorithm>
#include <vector>

namespace Engine
{
/// A value that changes through keyframes, easing out of each and into the next. Outside its keys it holds still.
///
///     const FloatCurve charge{{0, 0}, {1.2f, 1}, {1.5f, 0}};
template <class Value>
class Curve
{
public:
    struct Keyframe
    {
        float Time; ///< Seconds, rising from key to key.
        Value At;
    };

    Curve() = default;
    Curve(std::initializer_list<Keyframe> keys) : _keys(keys) {}

    /// The same keys, joined at constant speed.
    Curve Linear() const
    {
        Curve copy = *this;
        copy._isEased = false;
        return copy;
    }

    bool IsEmpty() const { return _keys.empty(); }

    /// A curve without keys gives `fallback`.
    Value Evaluate(float time, Value fallback = {}) const
    {
        if (_keys.empty())
            return fallback;
        const auto next = std::ranges::upper_bound(_keys, time, {}, &Keyframe::Time);
        if (next == _keys.begin())
            return next->At;
        const auto& previous = *(next - 1);
        if (next == _keys.end())
            return previous.At;
        const float progress = InverseLerp(previous.Time, next->Time, time);
        return Lerp(previous.At, next->At, _isEased ? SmoothStep01(progress) : progress);
    }

private:
    std::vector<Keyframe> _keys;
    bool _isEased = true;
};

using FloatCurve = Curve<float>;
using Vec3Curve = Curve<Vec3>;
} // namespace Engine
