#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// A server loot spawn on the map.
class WorldLootMarker final : public Component
{
public:
    std::string SpawnId;
    /// Such as "chest" or "gift".
    std::string Kind;
};
} // namespace ZuviQuest::Map
