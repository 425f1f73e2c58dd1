#include "Platform/Desktop/LinkInbox.h"

#include "Engine/Storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace Platform
{
namespace
{
constexpr auto LockName = "app.lock";
constexpr auto InboxName = "links";
constexpr std::string_view LinkEnding = ".link";

std::string LockPath(const std::string& dataFolder)
{
    return Engine::Files::Combine(dataFolder, LockName);
}

std::string InboxPath(const std::string& dataFolder)
{
    return Engine::Files::Combine(dataFolder, InboxName);
}

/// The whole file, as a lock that belongs to this open file and not to the process: a second open in the same
/// process meets it too, and closing the file lets go of it.
flock WholeFile(short type)
{
    flock range{};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

int OpenLockFile(const std::string& dataFolder)
{
    return open(LockPath(dataFolder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

/// Sorts by the moment it was sent, and no two senders share a name.
std::string NewLinkName()
{
    static std::atomic<unsigned> sent = 0;
    const auto nanoseconds = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
    return fmt::format("{:020}-{}-{}{}", nanoseconds, getpid(), sent++, LinkEnding);
}
} // namespace

LinkInbox::LinkInbox(int lock, std::string inbox) : _lock(lock), _inbox(std::move(inbox)) {}

LinkInbox::~LinkInbox()
{
    close(_lock);
}

std::unique_ptr<LinkInbox> LinkInbox::Claim(const std::string& dataFolder)
{
    Engine::Files::CreateFolder(dataFolder);
    const int lock = OpenLockFile(dataFolder);
    if (lock < 0)
        throw std::runtime_error(fmt::format("The data folder {} cannot be locked: {}", dataFolder, strerror(errno)));
    flock range = WholeFile(F_WRLCK);
    if (fcntl(lock, F_OFD_SETLK, &range) != 0)
    {
        const int error = errno;
        close(lock);
        if (error == EAGAIN || error == EACCES)
            return nullptr;
        throw std::runtime_error(fmt::format("The data folder {} cannot be locked: {}", dataFolder, strerror(error)));
    }

    // What is left in the inbox was meant for an app that has gone; acting on it now would surprise the player.
    const std::string inbox = InboxPath(dataFolder);
    Engine::Files::CreateFolder(inbox);
    for (const std::string& left : Engine::Files::List(inbox))
        Engine::Files::Delete(left);
    return std::unique_ptr<LinkInbox>(new LinkInbox(lock, inbox));
}

bool LinkInbox::IsHeld(const std::string& dataFolder)
{
    const int lock = open(LockPath(dataFolder).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
        return false;
    // Asks without taking it, so that a program starting at the same moment never finds the folder busy.
    flock range = WholeFile(F_WRLCK);
    const bool held = fcntl(lock, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    close(lock);
    return held;
}

bool LinkInbox::Send(const std::string& dataFolder, const std::string& link)
{
    if (link.empty() || !IsHeld(dataFolder))
        return false;
    const std::string path = Engine::Files::Combine(InboxPath(dataFolder), NewLinkName());
    if (!Engine::Files::Write(path, link, Engine::Files::Access::OwnerOnly))
        return false;
    // The app may have ended while the link was written. When it did and never took the link, take it back, so
    // that the caller knows and the next app does not find it.
    if (IsHeld(dataFolder) || !Engine::Files::Exists(path))
        return true;
    Engine::Files::Delete(path);
    return false;
}

std::vector<std::string> LinkInbox::Take()
{
    std::vector<std::string> links;
    for (const std::string& path : Engine::Files::List(_inbox))
    {
        if (!path.ends_with(LinkEnding))
            continue; // a link still being written
        if (auto link = Engine::Files::Read(path); link && !link->empty())
            links.push_back(std::move(*link));
        Engine::Files::Delete(path);
    }
    return links;
}
} // namespace Platform
