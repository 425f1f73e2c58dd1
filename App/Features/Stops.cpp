#include "App/Feature.h"
#include "Scripts/Map/PibboMysteryDropSpawner.h"
#include "Scripts/Map/PibboStopWorldSystem.h"

namespace App
{
Feature StopsFeature()
{
    return {.AfterScene = [] {
        PibboMysteryDropSpawner::Bootstrap();
        PibboStopWorldSystem::Bootstrap();
    }};
}
} // namespace App
