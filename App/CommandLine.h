#pragma once

#include "App/Application.h"

#include <variant>

namespace App
{
struct CommandLine
{
    App::Launch Launch;
    /// Draws without a display, and opens no browser.
    bool IsHeadless = false;
    /// Ends the run after this long; 0 never does.
    double QuitAfterSeconds = 0;
    /// Where to save a picture of the last frame.
    std::string Screenshot;
};

/// The options; or, when the help or an error was printed, the code to exit with.
std::variant<CommandLine, int> ParseCommandLine(int argc, const char* const* argv);
} // namespace App
