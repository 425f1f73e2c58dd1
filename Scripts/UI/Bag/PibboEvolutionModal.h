#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card that celebrates an evolution.
class PibboEvolutionModal final : public Component
{
public:
    static void Show(int stage, std::string evolutionTitle, int level, int bonusPts);
    static bool IsOpen();
};
} // namespace ZuviQuest::UI
