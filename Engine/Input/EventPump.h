#pragma once

#include "Engine/Core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Input;

/// What happened to the window since the last pump.
struct WindowEvents
{
    bool Quit = false;
    bool Resized = false;
    std::optional<bool> Minimised; ///< True when minimised, false when restored.
    std::optional<bool> Focused;
    std::vector<std::string> DroppedFiles;
};

/// Carries the window system's events into `Input`, and hooks the system clipboard into it.
class EventPump
{
public:
    /// Maps a point of the window (origin top left, y down) to virtual-screen pixels.
    using PointMapping = std::function<Vec2(Vec2)>;

    /// The window must be open, and `input` must outlive the pump.
    EventPump(Input& input, PointMapping windowToScreen);

    /// Takes every waiting event. Call once before each frame, and also while paused.
    WindowEvents Pump();

private:
    Input& _input;
    PointMapping _windowToScreen;
};
} // namespace Engine
