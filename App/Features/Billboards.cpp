/*
 * Starts the live billboard spawner before the main scene exists.
 */
#include "App/Feature.h"
#include "Scripts/Network/LiveBillboardSpawner.h"

namespace App
{
Feature BillboardsFeature()
{
    return {.BeforeScene = [] { LiveBillboardSpawner::Bootstrap(); }};
}
} // namespace App
