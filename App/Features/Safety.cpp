/*
 * Bootstraps the live safety part and then hooks up its overlay, in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"

namespace App
{
Feature SafetyFeature()
{
    return {.AfterScene = [] {
        PibboSafetyLive::Bootstrap();
        PibboSafetyOverlay::Hook();
    }};
}
} // namespace App
