#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The gacha machine.
class PibboGachaModal final : public Component
{
public:
    static bool IsOpen();
};
} // namespace ZuviQuest::UI
