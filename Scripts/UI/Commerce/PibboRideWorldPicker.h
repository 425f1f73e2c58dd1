#pragma once

#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Game.h"

#include <functional>
#include <optional>

namespace ZuviQuest::UI
{
/// Picks a point by a tap on the live 3D map, drawn at 168 outside the modal coordination.
class PibboRideWorldPicker final : public Component
{
public:
    using Picked = std::function<void(Core::PibboRidePoint)>;
    using Action = std::function<void()>;

    static bool IsOpen();
    /// Without a canvas or a ready map it runs `onFar`, then `onClosed`. "Far Map" runs `onFar` in place of
    /// `onClosed`.
    static void Open(std::string title, std::optional<Core::PibboRidePoint> start, Picked onPicked, Action onFar,
                     Action onClosed);
    static void Close();
};
} // namespace ZuviQuest::UI
