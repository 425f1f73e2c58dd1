#pragma once

#include "Engine/Core/Math.h"

namespace Engine
{

enum class SleepTimeout
{
    SystemSetting = -2,
    NeverSleep = -1
};

/// The portrait screen that game code sees, whatever the window's size. Positions are in its pixels, from the bottom
/// left. It is 16/9 to 20/9 as high as it is wide; a window of another shape is letterboxed. The state is per world.
namespace Screen
{

inline constexpr float Dpi = 440;
inline constexpr int DefaultWidth = 1080;

int Width();
/// 20/9 of the width until a window says otherwise.
int Height();
Vec2 Size();
/// For a scene that was laid out for another pixel size.
void SetWidth(int width);

/// The part of the screen that no notch or system bar covers.
Rect SafeArea();
/// The heights of the covered bands, in screen pixels; both start at 0.
void SetSafeInsets(float top, float bottom);

/// Frames per second that the main loop aims for; -1, the default, leaves it to the loop.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
Engine::SleepTimeout SleepTimeout();
void SetSleepTimeout(Engine::SleepTimeout timeout);

/// Adapts the screen's height to a window of this size.
void FitWindow(int windowWidth, int windowHeight);
/// Where the screen lies in that window, centred, in whole window units.
Rect Viewport();
/// The screen position of a window position, which counts from the top left. It may lie outside the screen.
Vec2 FromWindow(Vec2 windowPosition);

} // namespace Screen
} // namespace Engine
