#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card of a place, with its check-in.
class PibboLocationDetailModal final : public Component
{
public:
    static bool IsOpen();
};
} // namespace ZuviQuest::UI
