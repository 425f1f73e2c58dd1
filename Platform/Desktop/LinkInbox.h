#pragma once

#include <string>
#include <vector>

namespace Platform
{
/// How a second `pibbogo <link>` reaches the running app: a named pipe in the data folder that only the user can
/// write to, with one link to a line.
class LinkInbox
{
public:
    explicit LinkInbox(const std::string& dataFolder);
    ~LinkInbox();
    LinkInbox(const LinkInbox&) = delete;
    LinkInbox& operator=(const LinkInbox&) = delete;

    /// False when no app is running on that folder. An empty link only asks whether one is.
    static bool Send(const std::string& dataFolder, const std::string& link);

    /// The links that came since the last call. It never waits.
    std::vector<std::string> Take();

private:
    int _pipe;
    std::string _unfinished;
};
} // namespace Platform
