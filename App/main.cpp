/*
 * Turns the command line into an exit code or a windowed run; an escaping standard exception is
 * logged and gives 1.
 */
#include "App/Run.h"

#include <csignal>

int main(int argc, char** argv)
try
{
    // Writing to a closed pipe or socket now fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    auto parsed = App::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    return App::RunInWindow(std::get<App::CommandLine>(std::move(parsed)));
}
catch (const std::exception& error)
{
    Engine::Log::Error("[App] {}", error.what());
    return 1;
}
