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
    if (!pointer.WasReleased || !std::exchange(_tracking, false))
        return std::nullopt;
    if (Distance(pointer.Position, _downAt) > _maxPixels || Time::UnscaledPrecise() - _downTime > _maxSeconds)
        return std::nullopt;
    return pointer.Position;
}
} // namespace Engine
