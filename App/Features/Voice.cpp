/*
 * Provides the desktop voice plugin as the voice device and bootstraps the voice manager in the
 * AfterScene step.
 */
#include "App/Feature.h"
#include "Platform/Desktop/DesktopVoicePlugin.h"
#include "Scripts/Network/PibboVoiceManager.h"

namespace App
{
Feature VoiceFeature()
{
    return {.ProvideDevices = [] { Provide<Platform::VoicePlugin, Platform::DesktopVoicePlugin>(); },
            .AfterScene = [] { PibboVoiceManager::Bootstrap(); }};
}
} // namespace App
