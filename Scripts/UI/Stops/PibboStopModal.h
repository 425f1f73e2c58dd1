#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card of a Pibbo stop.
class PibboStopModal final : public Component
{
public:
    static bool IsOpen();
};
} // namespace ZuviQuest::UI
