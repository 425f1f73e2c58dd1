#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card that celebrates an evolution.
class PibboEvolutionModal final : public Component
{
public:
    static void Show(int stage, std::string evolutionTitle, int level, int bonusPts);
    /// The care system's current stage, title and level, without a bonus.
    static void Show();
    static bool IsOpen();
};
} // namespace ZuviQuest::UI
