#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// Draws the active ride's route, pins, pickup leg and coins on the map, or the planned route before booking.
class PibboRideRouteRenderer final : public Singleton<PibboRideRouteRenderer>
{
public:
    /// Stores the planned route and redraws; nothing without a renderer.
    static void ShowPreview(const Core::PibboRidePoint& pickup, const Core::PibboRidePoint& dest, Core::PibboPath path);
    static void ClearPreview();
};
} // namespace ZuviQuest::Map
