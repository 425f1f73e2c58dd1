/*
 * Provides the desktop's camera and share sheet under their platform interfaces, then starts the
 * camera service in a later step, when both are registered.
 */
#include "App/Feature.h"
#include "Platform/Desktop/DesktopCamera.h"
#include "Platform/Desktop/DesktopShareSheet.h"
#include "Scripts/Device/MobileCameraService.h"

namespace App
{
Feature DeviceFeature()
{
    return {.ProvideDevices =
                [] {
                    Provide<Platform::Camera, Platform::DesktopCamera>();
                    Provide<Platform::ShareSheet, Platform::DesktopShareSheet>();
                },
            .BeforeScene = [] { MobileCameraService::Bootstrap(); }};
}
} // namespace App
