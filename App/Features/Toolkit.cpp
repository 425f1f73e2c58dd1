/*
 * Bootstraps the modal coordinator and then the theme system in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"

namespace App
{
Feature ToolkitFeature()
{
    return {.AfterScene = [] {
        PibboModalCoordinator::Bootstrap();
        PibboThemeSystem::Bootstrap();
    }};
}
} // namespace App
