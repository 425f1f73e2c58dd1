#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
/// How the nearby point pins ask the map whether it is ready and where a place lies in the world.
class MapManagerBridge final : public Singleton<MapManagerBridge>
{
public:
    /// The map driver exists and has been initialised.
    bool IsMapInitialized() const;
    /// The driver's world position for the place; the zero vector without a driver.
    Vec3 GeoToWorldPosition(double latitude, double longitude) const;
};
} // namespace ZuviQuest::Network
