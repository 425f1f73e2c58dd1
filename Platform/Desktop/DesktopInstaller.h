#pragma once

#include "Engine/Core/Object.h"
#include "Platform/Installer.h"

namespace Platform
{
/// Asks for the permission as a phone does, then keeps the package where it is and says so. It runs nothing.
class DesktopInstaller final : public Installer, public Engine::Object
{
public:
    int VersionCode() const override;
    bool CanInstallPackages() const override { return _isAllowed; }
    std::string StartInstall(const std::string& packagePath) override;
    std::string GetState() const override { return _state; }

private:
    bool _isAllowed = false;
    std::string _state = "IDLE";
};
} // namespace Platform
