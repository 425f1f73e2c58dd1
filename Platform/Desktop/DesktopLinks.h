#pragma once

#include "Platform/Links.h"

#include <map>

namespace Platform
{
/// Web addresses go to the user's browser, other schemes to the simulated app that claimed them.
class DesktopLinks final : public Links, public Engine::Object
{
public:
    using Opener = std::function<bool(const std::string& url)>;

    explicit DesktopLinks(std::string launchLink);

    bool Open(const std::string& url) override;
    std::string LaunchLink() const override { return _launchLink; }
    void ClearLaunchLink() override { _launchLink.clear(); }

    /// Gives the links of a scheme, in lower case, to `opener`.
    void Claim(const std::string& scheme, Opener opener);
    /// Lets the user's browser have http and https. Without it nothing leaves the program.
    void UseSystemBrowser();
    /// Brings a link to the app at the start of its next frame.
    void Deliver(std::string url);

    /// A link that nobody opened, such as a phone number to dial. It counts as taken when someone listens.
    Engine::Event<std::string> OnUnclaimed;
    /// Every link that the app opens, whoever takes it.
    Engine::Event<std::string> OnOpened;

private:
    void RaiseArrived();

    std::string _launchLink;
    std::vector<std::string> _arrived;
    std::map<std::string, Opener> _openers;
};
} // namespace Platform
