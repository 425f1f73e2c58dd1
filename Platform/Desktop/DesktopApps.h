#pragma once

#include "Engine/Core/Services.h"
#include "Platform/InstalledApps.h"
#include "Platform/Links.h"

#include <set>

namespace Platform
{
/// The simulated apps. Each takes its links by claiming their scheme with `DesktopLinks`.
class DesktopApps final : public InstalledApps
{
public:
    std::set<std::string> Packages;
    /// The last app that was brought to the front.
    std::string InFront;

    bool IsInstalled(const std::string& packageId) const override { return Packages.contains(packageId); }

    bool OpenLinkIn(const std::string& packageId, const std::string& url) override
    {
        return IsInstalled(packageId) && Engine::Service<Links>().Open(url);
    }

    bool BringToFront(const std::string& packageId) override
    {
        if (IsInstalled(packageId))
            InFront = packageId;
        return IsInstalled(packageId);
    }
};
} // namespace Platform
