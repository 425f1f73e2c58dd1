/*
 * Ensures the sound effects instance and then the background music manager's, in the AfterScene
 * step.
 */
#include "App/Feature.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Core/PibboSfx.h"

namespace App
{
Feature SoundFeature()
{
    return {.AfterScene = [] {
        PibboSfx::EnsureInstance();
        PibboBgmManager::EnsureInstance();
    }};
}
} // namespace App
