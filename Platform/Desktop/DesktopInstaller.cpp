/*
 * Walks through a package installation with cards of the desktop shell. Allowing the permission
 * only sets a flag and does not go on with the package, so StartInstall has to be called again
 * afterwards.
 */
#include "Platform/Desktop/DesktopInstaller.h"

#include "Engine/Core/Settings.h"
#include "Platform/Desktop/DesktopShell.h"

namespace Platform
{
int DesktopInstaller::VersionCode() const
{
    return Engine::Settings::Int("app.versionCode");
}

std::string DesktopInstaller::StartInstall(const std::string& packagePath)
{
    if (!_isAllowed)
    {
        DesktopShell::Instance()->Show({"Install unknown apps",
                                        "May PibboGo install its own updates?",
                                        {{"Allow", Guarded([this] { _isAllowed = true; })}, {"Back"}}});
        return "NEED_PERMISSION";
    }

    // Set before the card is shown, so that closing the card has the last word and returns the
    // state to IDLE.
    _state = "PENDING_USER";
    DesktopShell::Instance()->Show({"Package installer",
                                    "The desktop installs nothing. The verified package is kept at\n" + packagePath,
                                    {{"Close", Guarded([this] { _state = "IDLE"; })}}});
    return "STARTED";
}
} // namespace Platform
