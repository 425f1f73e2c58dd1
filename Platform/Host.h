#pragma once

#include <string>

/// One small interface per device service. Each is a service of the world: `Service<Platform::Links>()`.
/// The clipboard is on `Engine::Input`, and the safe area on `Engine::Screen`.
namespace Platform
{
/// The device that the app runs on, and the app's place in it.
class Host
{
public:
    virtual ~Host() = default;

    /// Such as "1.0.0".
    virtual std::string AppVersion() const = 0;
    /// The same for as long as the app's data is kept.
    virtual std::string DeviceId() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    /// "Android" on a phone, "Linux" on the desktop.
    virtual std::string PlatformName() const = 0;

    /// Ends the program after this frame.
    virtual void Quit() = 0;
};
} // namespace Platform
