#pragma once

#include <string>

namespace Platform
{
/// The other apps on the device, by package id.
class InstalledApps
{
public:
    virtual ~InstalledApps() = default;

    virtual bool IsInstalled(const std::string& packageId) const = 0;
    /// Offers the link to that app and no other. False when it is missing or does not take it.
    virtual bool OpenLinkIn(const std::string& packageId, const std::string& url) = 0;
    /// Starts the app, or brings it to the front as it was. False when it is missing.
    virtual bool BringToFront(const std::string& packageId) = 0;
};
} // namespace Platform
