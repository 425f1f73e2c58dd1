#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card of a Pibbo stop.
class PibboStopModal final : public Component
{
public:
    static bool IsOpen();
    static void Show(std::string stopName, bool isHub, std::optional<Vec3> worldPosition = {},
                     std::optional<std::string> zuviPointId = {});
};
} // namespace ZuviQuest::UI
