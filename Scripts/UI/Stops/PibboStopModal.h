#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card of a Pibbo stop.
class PibboStopModal final : public Component
{
public:
    static bool IsOpen();
    /// Opens a card; the only way in.
    static void Show(const std::string& stopName, bool isHub, std::optional<Vec3> worldPosition = {},
                     const std::string& pointId = {});
};
} // namespace ZuviQuest::UI
