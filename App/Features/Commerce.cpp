/*
 * Starts the commerce engine once the main scene has woken.
 */
#include "App/Feature.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

namespace App
{
Feature CommerceFeature()
{
    return {.AfterScene = [] { PibboCommerceEngine::Bootstrap(); }};
}
} // namespace App
