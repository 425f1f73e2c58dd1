/*
 * Provides the desktop installer as the installer device and bootstraps the updater in the
 * AfterScene step.
 */
#include "App/Feature.h"
#include "Platform/Desktop/DesktopInstaller.h"
#include "Scripts/Core/PibboOtaUpdater.h"

namespace App
{
Feature UpdaterFeature()
{
    return {.ProvideDevices = [] { Provide<Platform::Installer, Platform::DesktopInstaller>(); },
            .AfterScene = PibboOtaUpdater::Bootstrap};
}
} // namespace App
