/*
 * Routes links out of the app and into it. Open offers a link to the opener of its scheme and
 * raises OnUnclaimed when none takes it. Delivered links wait in a list until the world's
 * OnDeliver event hands them on.
 */
#include "Platform/Desktop/DesktopLinks.h"

#include "Engine/Core/Text.h"
#include "Engine/Scene/World.h"

#include <SDL.h>

using namespace Engine;

namespace Platform
{
DesktopLinks::DesktopLinks(std::string launchLink) : _launchLink(std::move(launchLink))
{
    World::Current().OnDeliver.Subscribe(this, &DesktopLinks::RaiseArrived);
}

bool DesktopLinks::Open(const std::string& url)
{
    OnOpened.Raise(url);
    const auto colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    const auto opener = _openers.find(Text::ToLower(url.substr(0, colon)));
    if (opener != _openers.end() && opener->second(url))
        return true;
    OnUnclaimed.Raise(url);
    return OnUnclaimed.HasSubscribers();
}

void DesktopLinks::Claim(const std::string& scheme, Opener opener)
{
    _openers[scheme] = std::move(opener);
}

void DesktopLinks::UseSystemBrowser()
{
    for (const char* scheme : {"http", "https"})
        Claim(scheme, [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

void DesktopLinks::Deliver(std::string url)
{
    _arrived.push_back(std::move(url));
}

void DesktopLinks::RaiseArrived()
{
    // Emptying the list first means that a link delivered by a listener waits for the next round
    // and cannot upset this loop.
    for (const std::string& url : std::exchange(_arrived, {}))
    {
        _launchLink = url;
        OnLink.Raise(url);
    }
}
} // namespace Platform
