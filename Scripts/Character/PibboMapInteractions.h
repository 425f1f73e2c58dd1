#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// The avatar's reactions to taps.
class PibboMapInteractions final : public Component
{
public:
    /// With `rewardPet` the cheer also pets the creature.
    void TriggerCheerBurst(bool rewardPet);
};
} // namespace ZuviQuest::Character
