#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Choices in an arc around a held button.
class PibboRadialHoldMenu final : public Component
{
public:
    static bool IsOpen();
};
} // namespace ZuviQuest::UI
