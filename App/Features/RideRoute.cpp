/*
 * Bootstraps the ride route renderer in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"

namespace App
{
Feature RideRouteFeature()
{
    return {.AfterScene = [] { PibboRideRouteRenderer::Bootstrap(); }};
}
} // namespace App
