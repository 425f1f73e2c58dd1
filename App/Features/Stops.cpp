/*
 * Adds the loot manager to the scene's frame, with its markers parented to the world map, and
 * bootstraps the drop spawner before the stop system in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/Map/PibboMysteryDropSpawner.h"
#include "Scripts/Map/PibboStopWorldSystem.h"
#include "Scripts/Network/WorldLootManager.h"

namespace App
{
namespace
{
void Author(MainScene& scene)
{
    scene.Frame.AddChild("WorldLootManager").Add<WorldLootManager>().MarkerParent = scene.WorldMap;
}
} // namespace

Feature StopsFeature()
{
    return {.Author = Author, .AfterScene = [] {
                PibboMysteryDropSpawner::Bootstrap();
                PibboStopWorldSystem::Bootstrap();
            }};
}
} // namespace App
