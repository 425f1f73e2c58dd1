#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Input/Input.h"

#include <optional>

namespace Engine
{
/// Tells a tap on what lies behind the interface (the world, a map) from a drag, a long press or a press on a widget.
/// Its owner hands it the pointer in every frame in which it listens.
class TapGesture
{
public:
    /// Whether a press that reaches a limit exactly still counts as a tap.
    enum class Limits
    {
        Reachable, ///< a tap moves at most the pixels and lasts at most the seconds
        Excluded,  ///< a tap moves less than the pixels and lasts less than the seconds
    };

    /// A tap stays within `maxPixels` (virtual-screen pixels) and `maxSeconds` (unscaled).
    TapGesture(float maxPixels, double maxSeconds, Limits limits = Limits::Reachable)
        : _maxPixels(maxPixels), _maxSeconds(maxSeconds), _limits(limits)
    {}

    /// Follows this frame's pointer, and in the frame of a release that ends a tap returns where it ended. A press
    /// that starts over the interface is no tap.
    std::optional<Vec2> Read(const PointerState& pointer);

private:
    float _maxPixels;
    double _maxSeconds;
    Limits _limits;
    bool _tracking = false;
    Vec2 _downAt{};
    double _downTime = 0;
};
} // namespace Engine
