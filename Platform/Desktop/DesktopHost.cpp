/*
 * Tells the app about the machine it runs on, with a device id that is kept in the data folder and
 * made anew when the file is missing or holds no UUID.
 */
#include "Platform/Desktop/DesktopHost.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Settings.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"

#include <sys/utsname.h>

using namespace Engine;

namespace Platform
{
namespace
{
utsname Kernel()
{
    // Zeroed first, so a failing uname leaves empty names.
    utsname kernel{};
    uname(&kernel);
    return kernel;
}
} // namespace

DesktopHost::DesktopHost()
{
    const std::string path = Folders::Data("device-id");
    _deviceId = Files::Read(path).value_or("");
    if (IsUuid(_deviceId))
        return;
    _deviceId = NewCompactUuid();
    // If saving fails, the id still serves this run, but the next start makes another.
    if (!Files::Write(path, _deviceId))
        Log::Error("[Host] The device id could not be saved.");
}

std::string DesktopHost::AppVersion() const
{
    return Settings::Text("app.version");
}

std::string DesktopHost::DeviceModel() const
{
    return fmt::format("Desktop {}", Kernel().machine);
}

std::string DesktopHost::OperatingSystem() const
{
    const utsname kernel = Kernel();
    return fmt::format("{} {}", kernel.sysname, kernel.release);
}
} // namespace Platform
