#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform
{
/// Keeps two programs off one data folder, and carries a second `pibbogo <link>` to the one that runs there.
///
/// The running app holds a lock on the folder's "app.lock" for as long as it lives; the system lets go of it when the
/// process ends, however it ends. A link travels as a file of its own in the folder's "links" inbox, which appears
/// whole or not at all, so a link of any length arrives as it was sent and nothing half-written is ever read.
class LinkInbox
{
public:
    /// Takes the folder for this program and empties its inbox of links that an app which has gone never read. Null
    /// when another program holds the folder. Throws std::runtime_error when the folder cannot be locked at all.
    static std::unique_ptr<LinkInbox> Claim(const std::string& dataFolder);

    ~LinkInbox();
    LinkInbox(const LinkInbox&) = delete;
    LinkInbox& operator=(const LinkInbox&) = delete;

    /// True when a program holds the folder.
    static bool IsHeld(const std::string& dataFolder);

    /// Leaves the link whole in the inbox of the program that holds the folder. False, with nothing left behind,
    /// when no program holds it, when the link is empty or when it cannot be written.
    static bool Send(const std::string& dataFolder, const std::string& link);

    /// The links that came since the last call, oldest first. It never waits.
    std::vector<std::string> Take();

private:
    LinkInbox(int lock, std::string inbox);

    int _lock;
    std::string _inbox;
};
} // namespace Platform
