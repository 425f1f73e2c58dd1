#pragma once

#include "Engine/Core/Event.h"
#include "Platform/Host.h"

namespace Platform
{
class DesktopHost final : public Host
{
public:
    /// Makes the device id on the first run.
    DesktopHost();

    std::string AppVersion() const override;
    std::string DeviceId() const override { return _deviceId; }
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    std::string PlatformName() const override { return "Linux"; }
    void Quit() override { WantsToQuit = true; }

    /// Read by whoever runs the frames.
    bool WantsToQuit = false;
    /// The path of a file that was dropped on the window.
    Engine::Event<std::string> OnFileDropped;

private:
    std::string _deviceId;
};
} // namespace Platform
