/*
 * Answers questions about the map by looking its driver up anew on each call, so one that appears
 * or disappears later is noticed.
 */
#include "Scripts/Network/Points/MapManagerBridge.h"

#include "Scripts/Location/MapManager.h"

namespace ZuviQuest::Network
{
bool MapManagerBridge::IsMapInitialized() const
{
    const MapManager* map = MapManager::Instance();
    return map && map->IsMapInitialized();
}

Vec3 MapManagerBridge::GeoToWorldPosition(double latitude, double longitude) const
{
    const MapManager* map = MapManager::Instance();
    return map ? map->GeoToWorldPosition(latitude, longitude) : Vec3(0);
}
} // namespace ZuviQuest::Network
