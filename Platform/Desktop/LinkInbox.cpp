#include "Platform/Desktop/LinkInbox.h"

#include "Engine/Storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
std::string PipePath(const std::string& dataFolder)
{
    return Engine::Files::Combine(dataFolder, "links.pipe");
}
} // namespace

LinkInbox::LinkInbox(const std::string& dataFolder)
{
    Engine::Files::CreateFolder(dataFolder);
    mkfifo(PipePath(dataFolder).c_str(), S_IRUSR | S_IWUSR);
    _pipe = open(PipePath(dataFolder).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

LinkInbox::~LinkInbox()
{
    if (_pipe >= 0)
        close(_pipe);
}

bool LinkInbox::Send(const std::string& dataFolder, const std::string& link)
{
    // Opening a pipe in this way fails unless someone is reading it.
    const int pipe = open(PipePath(dataFolder).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (pipe < 0)
        return false;
    const std::string line = link + '\n';
    const bool sent = write(pipe, line.data(), line.size()) == ssize_t(line.size());
    close(pipe);
    return sent;
}

std::vector<std::string> LinkInbox::Take()
{
    char buffer[4096];
    for (ssize_t count; (count = read(_pipe, buffer, sizeof buffer)) > 0;)
        _unfinished.append(buffer, std::size_t(count));

    std::vector<std::string> links;
    for (std::size_t end; (end = _unfinished.find('\n')) != std::string::npos; _unfinished.erase(0, end + 1))
        if (end > 0)
            links.push_back(_unfinished.substr(0, end));
    return links;
}
} // namespace Platform
