#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Game.h"

#include <functional>
#include <optional>

namespace ZuviQuest::UI
{
/// The far-map point picker over static street images, drawn at 168 outside the modal coordination.
class PibboRideMapPicker final : public Component
{
public:
    using Picked = std::function<void(Core::PibboRidePoint)>;
    using Closed = std::function<void()>;

    static bool IsOpen();
    /// Every way out runs `onClosed` once; Use Point runs it before `onPicked`.
    static void Open(std::string title, std::optional<Core::PibboRidePoint> start,
                     std::optional<Core::PibboRidePoint> other, Core::PibboPath route, Picked onPicked,
                     Closed onClosed);
    static void Close();
};
} // namespace ZuviQuest::UI
