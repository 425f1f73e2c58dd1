#pragma once

#include "Engine/Core/Event.h"

#include <string>

namespace Platform
{
/// Links out to other apps and the browser, and links into this app.
class Links
{
public:
    virtual ~Links() = default;

    /// Hands the address to whoever opens its scheme. False when nobody took it.
    virtual bool Open(const std::string& url) = 0;

    /// The link that started the app or last brought it to the front; empty when there is none.
    virtual std::string LaunchLink() const = 0;
    /// Forgets it, so that it is not handled again.
    virtual void ClearLaunchLink() = 0;

    /// A link reached the running app; raised at the start of a frame.
    Engine::Event<std::string> OnLink;
};
} // namespace Platform
