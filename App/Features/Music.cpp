/*
 * Provides the desktop player as the background music device and ensures the music manager's
 * instance in the AfterScene step.
 */
#include "App/Feature.h"
#include "Platform/Desktop/DesktopBackgroundMusic.h"
#include "Scripts/Core/PibboNftMusicManager.h"

namespace App
{
Feature MusicFeature()
{
    return {.ProvideDevices = [] { Provide<Platform::BackgroundMusic, Platform::DesktopBackgroundMusic>(); },
            .AfterScene = [] { PibboNftMusicManager::EnsureInstance(); }};
}
} // namespace App
