#pragma once

#include "Engine/Render/RenderTarget.h"

#include <functional>

struct SDL_Rect;
struct SDL_Window;

namespace Engine
{

struct WindowOptions
{
    std::string Title;
    /// 0 picks a portrait size that fits the display.
    int Width = 0;
    int Height = 0;
    /// Draws without a display.
    bool Offscreen = false;
};

/// The process's one window and its OpenGL ES 3.0 context. Neither is ever closed: GPU objects may then die at any
/// time, and drivers leak when they are shut down.
class Window
{
public:
    /// Call it once, before anything is drawn. Throws with the reason when there is no window to be had.
    static Window& Open(const WindowOptions& options);
    /// The open window; opens an offscreen one when there is none.
    static Window& EnsureContext();

    void SetIcon(const Bitmap& icon);
    /// Fits the current world's `Screen` to the window's size. Call it before each frame's input.
    void FitScreen() const;
    /// Draws the current world as `DrawWorld` does, shows it, and follows the screen's sleep setting.
    void Present(const std::function<void()>& draw = {});

private:
    explicit Window(const WindowOptions& options);
    void PresentDirectly(const SDL_Rect& area, const std::function<void()>& draw);

    SDL_Window* _window = nullptr;
    bool _isSoftwareRenderer = false;
    RenderTargetPtr _frame;
};

} // namespace Engine
