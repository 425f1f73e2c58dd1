/*
 * Fits a portrait screen of a chosen pixel width into a window of any shape. The window's
 * proportions, once clamped, set the screen's height and the viewport, and FromWindow uses both to
 * turn window positions into screen pixels.
 */
#include "Engine/Render/Screen.h"

#include "Engine/Core/Services.h"

namespace Engine::Screen
{
namespace
{

/// Height over width.
constexpr float ShortestShape = 16.0f / 9;
constexpr float TallestShape = 20.0f / 9;

struct State
{
    int Width = DefaultWidth;
    Vec2 Window{DefaultWidth, DefaultWidth * 20 / 9};
    float TopInset = 0;
    float BottomInset = 0;
    int TargetFrameRate = -1;
    Engine::SleepTimeout Sleep = Engine::SleepTimeout::SystemSetting;
};

float Shape()
{
    const Vec2 window = Static<State>().Window;
    return Clamp(window.y / window.x, ShortestShape, TallestShape);
}

} // namespace

int Width()
{
    return Static<State>().Width;
}

// Follows from the width and the window's shape: 1080 wide gives 2400 at 20/9 and 1920 at 16/9.
int Height()
{
    return static_cast<int>(std::lround(Width() * Shape()));
}

Vec2 Size()
{
    return {Width(), Height()};
}

void SetWidth(int width)
{
    Static<State>().Width = std::max(width, 1);
}

Rect SafeArea()
{
    const auto& state = Static<State>();
    return Rect::FromCorners({0, state.BottomInset}, Size() - Vec2(0, state.TopInset));
}

void SetSafeInsets(float top, float bottom)
{
    Static<State>().TopInset = top;
    Static<State>().BottomInset = bottom;
}

int TargetFrameRate()
{
    return Static<State>().TargetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond)
{
    Static<State>().TargetFrameRate = framesPerSecond;
}

Engine::SleepTimeout SleepTimeout()
{
    return Static<State>().Sleep;
}

void SetSleepTimeout(Engine::SleepTimeout timeout)
{
    Static<State>().Sleep = timeout;
}

void FitWindow(int windowWidth, int windowHeight)
{
    // A size without area keeps the last good one, since Shape divides by the window's width.
    if (windowWidth > 0 && windowHeight > 0)
        Static<State>().Window = {windowWidth, windowHeight};
}

// A window of 1600 by 900 is clamped to 16/9, so the height limits the width to 506.25. The result
// is 506 by 900 with its corner at (547, 0). At least one unit per side remains, so FromWindow can
// divide by the size.
Rect Viewport()
{
    const Vec2 window = Static<State>().Window;
    const float width = std::min(window.x, window.y / Shape());
    const Vec2 size = glm::max(glm::round(Vec2(width, width * Shape())), 1.0f);
    const Vec2 corner = glm::floor((window - size) / 2.0f);
    return Rect::FromCorners(corner, corner + size);
}

Vec2 FromWindow(Vec2 windowPosition)
{
    const Rect viewport = Viewport();
    // Window positions count downward, screen positions upward.
    const Vec2 fromBottomLeft(windowPosition.x, Static<State>().Window.y - windowPosition.y);
    return (fromBottomLeft - viewport.Min()) * Size() / viewport.Size();
}

} // namespace Engine::Screen
