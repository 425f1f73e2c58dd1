#pragma once

#include "App/CommandLine.h"

#include <functional>

namespace App
{
/// Called after each frame that the window has shown; false ends the run there.
using FrameShown = std::function<bool()>;

/// Runs the app in its window, as the program does, until the player closes it, the run's time is up or `shown`
/// says so. Returns the program's exit code.
int RunInWindow(CommandLine options, const FrameShown& shown = {});
} // namespace App
