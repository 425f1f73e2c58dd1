/*
 * Remembers where and when a press began and, at the release, compares distance and time with the
 * limits to tell a tap from other gestures.
 */
#include "Engine/Ui/TapGesture.h"

#include "Engine/Core/Time.h"
#include "Engine/Ui/PointerRouter.h"

#include <utility>

namespace Engine
{
std::optional<Vec2> TapGesture::Read(const PointerState& pointer)
{
    if (pointer.WasPressed)
    {
        _tracking = !PointerRouter::IsOverUi(pointer.Position);
        _downAt = pointer.Position;
        _downTime = Time::UnscaledPrecise();
    }
    // The exchange ends the tracking, so a second release without a new press yields nothing. A
    // press and release in one frame can still be a tap, since the press was recorded just above.
    if (!pointer.WasReleased || !std::exchange(_tracking, false))
        return std::nullopt;
    const float moved = Distance(pointer.Position, _downAt);
    const double held = Time::UnscaledPrecise() - _downTime;
    const bool within = _limits == Limits::Reachable ? moved <= _maxPixels && held <= _maxSeconds
                                                     : moved < _maxPixels && held < _maxSeconds;
    return within ? std::optional(pointer.Position) : std::nullopt;
}
} // namespace Engine
