/*
 * Has the main menu and quick HUD bootstrapped in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"

namespace App
{
Feature MenuFeature()
{
    return {.AfterScene = PibboMainMenuAndQuickHud::Bootstrap};
}
} // namespace App
