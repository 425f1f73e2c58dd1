#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The screen on which the player chooses and names a creature.
class CharacterCreationView final : public Component
{
public:
    void Show(bool visible, bool withPop = false);
};
} // namespace ZuviQuest::UI
