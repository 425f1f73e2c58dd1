/*
 * Bootstraps the voice HUD launcher in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/UI/Voice/PibboVoiceHudLauncher.h"

namespace App
{
Feature VoiceHudFeature()
{
    return {.AfterScene = ZuviQuest::UI::PibboVoiceHudLauncher::Bootstrap};
}
} // namespace App
