#include "Engine/Render/Window.h"

#include "Engine/Render/Frame.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Screen.h"

#include <SDL2/SDL.h>
#include <malloc.h>

namespace Engine
{
namespace
{

/// A window opens this high, or as high as the display's share allows, and half as wide.
constexpr int PreferredHeight = 1000;
constexpr float DisplayShare = 0.9f;
constexpr int MinimumWidth = 180;
constexpr Color LetterboxColor{0.05f, 0.07f, 0.12f};

Window* openWindow = nullptr;

[[noreturn]] void Fail(std::string_view step)
{
    throw std::runtime_error(fmt::format("Cannot {}: {}", step, SDL_GetError()));
}

/// The software rasteriser frees and allocates large blocks every frame, and runs four times slower when each goes back
/// to the system.
void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
}

void StartVideo(bool offscreen)
{
    if (offscreen)
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("start the video system");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The software rasteriser draws a frame straight into the window, which therefore needs depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
}

/// For a given width, the height of the tallest screen, so that the window opens without bars.
int FittingHeight(int width)
{
    const int wanted = width > 0 ? width * 20 / 9 : PreferredHeight;
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0)
        return wanted;
    return std::min(wanted, static_cast<int>(display.h * DisplayShare));
}

bool RendersInSoftware()
{
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

/// The screen's viewport in pixels, of which a dense display has several to the window unit.
SDL_Rect ViewportInPixels(SDL_Window* window)
{
    int units = 0, pixels = 0;
    SDL_GetWindowSize(window, &units, nullptr);
    SDL_GL_GetDrawableSize(window, &pixels, nullptr);
    const auto scaled = [&](float value) { return static_cast<int>(std::lround(value * pixels / std::max(units, 1))); };
    const Rect viewport = Screen::Viewport();
    return {scaled(viewport.X), scaled(viewport.Y), scaled(viewport.Width), scaled(viewport.Height)};
}

bool FillsWindow(SDL_Window* window, const SDL_Rect& area)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return area.x == 0 && area.y == 0 && area.w == width && area.h == height;
}

void FollowSleepSetting()
{
    if (Screen::SleepTimeout() == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace

Window& Window::Open(const WindowOptions& options)
{
    if (openWindow)
        throw std::logic_error("The window is open already.");
    openWindow = new Window(options);
    return *openWindow;
}

Window& Window::EnsureContext()
{
    return openWindow ? *openWindow : Open({.Width = 180, .Height = 400, .Offscreen = true});
}

Window::Window(const WindowOptions& options)
{
    KeepFreedMemory();
    StartVideo(options.Offscreen);
    const int height = options.Height > 0 ? options.Height : FittingHeight(options.Width);
    const int width = options.Width > 0 ? options.Width : height / 2;
    _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window)
        Fail("open a window");
    SDL_SetWindowMinimumSize(_window, MinimumWidth, 2 * MinimumWidth);
    if (!SDL_GL_CreateContext(_window))
        Fail("create an OpenGL ES 3.0 context");
    _isSoftwareRenderer = RendersInSoftware();
    SDL_GL_SetSwapInterval(_isSoftwareRenderer ? 0 : 1);
}

void Window::SetIcon(const Bitmap& icon)
{
    Bitmap topDown = icon;
    topDown.FlipRows();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.Pixels().data(), icon.Width(), icon.Height(), 32,
                                                              4 * icon.Width(), SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

void Window::FitScreen() const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    Screen::FitWindow(width, height);
}

void Window::Present(const std::function<void()>& draw)
{
    FollowSleepSetting();
    const SDL_Rect area = ViewportInPixels(_window);
    if (_isSoftwareRenderer && FillsWindow(_window, area))
    {
        PresentDirectly(area, draw);
        return;
    }
    if (!_frame || _frame->_isWindow || _frame->Width() != area.w || _frame->Height() != area.h)
        _frame = RenderTarget::Create(area.w, area.h, !_isSoftwareRenderer);
    DrawWorld(*_frame, draw);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame->_framebuffer);
    Gl::Clear(LetterboxColor);
    const Gl::Timed timed;
    glBlitFramebuffer(0, 0, area.w, area.h, area.x, area.y, area.x + area.w, area.y + area.h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    SDL_GL_SwapWindow(_window);
}

void Window::PresentDirectly(const SDL_Rect& area, const std::function<void()>& draw)
{
    // The software rasteriser's copy between framebuffers of different pixel layouts is a full-screen pass of its own,
    // and the first costs it some 50 ms of shader building. Without multisampling there is nothing to resolve, so a
    // frame that fills the window is drawn where it is shown.
    if (!_frame || !_frame->_isWindow || _frame->Width() != area.w || _frame->Height() != area.h)
        _frame = RenderTarget::OfWindow(area.w, area.h);
    DrawWorld(*_frame, draw);
    SDL_GL_SwapWindow(_window);
}

} // namespace Engine
