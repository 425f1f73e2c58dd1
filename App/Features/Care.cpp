/*
 * Starts the inventory and pet managers before the main scene exists, and the care system and its
 * online sync once the scene has woken.
 */
#include "App/Feature.h"
#include "Scripts/Core/InventoryManager.h"
#include "Scripts/Core/PetManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Network/PibboLandOnlineSync.h"

namespace App
{
Feature CareFeature()
{
    Feature feature;
    feature.BeforeScene = [] {
        InventoryManager::Bootstrap();
        PetManager::Bootstrap();
    };
    feature.AfterScene = [] {
        PibboCareSystem::Bootstrap();
        PibboLandOnlineSync::Bootstrap();
    };
    return feature;
}
} // namespace App
