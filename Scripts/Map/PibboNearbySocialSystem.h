#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// The radar of nearby explorers.
class PibboNearbySocialSystem final : public Singleton<PibboNearbySocialSystem>
{
public:
    /// The radar's own screen is open.
    static bool IsModalOpen();
    /// How many explorers it shows; 0 in ghost mode.
    int VisibleNearbyCount() const;
};
} // namespace ZuviQuest::Map
