#pragma once

#include <string>

namespace Platform
{
/// The device's package installer. Any call may throw.
class Installer
{
public:
    virtual ~Installer() = default;

    /// Of the installed package.
    virtual int VersionCode() const = 0;
    virtual bool CanInstallPackages() const = 0;
    /// "NEED_PERMISSION" when the user must first allow it, "ERROR:..." when it did not start, any other text when
    /// it did. Empty is no answer.
    virtual std::string StartInstall(const std::string& packagePath) = 0;
    /// "IDLE", "PREPARING", "COMMITTED", "PENDING_USER", "SUCCESS" or "ERROR:...".
    virtual std::string GetState() const = 0;
};
} // namespace Platform
