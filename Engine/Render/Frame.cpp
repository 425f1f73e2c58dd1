/*
 * Draws a frame into a target, through a given function or else the current world, and captures
 * the world as an opaque picture.
 */
#include "Engine/Render/Frame.h"

#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/World.h"

namespace Engine
{

void DrawWorld(RenderTarget& target, const std::function<void()>& draw)
{
    DrawStats::Current() = {};
    const RenderTarget::Drawing drawing(target);
    Gl::Clear(Color::Black);
    if (draw)
        draw();
    else
        World::Current().Draw();
}

Bitmap CaptureWorld(int width, int height)
{
    // Width is settled first, as the height may derive from it: on a 1920 by 1080 screen, a height
    // of 540 alone gives 960 by 540.
    if (width <= 0)
        width = height > 0 ? height * Screen::Width() / Screen::Height() : Screen::Width();
    if (height <= 0)
        height = width * Screen::Height() / Screen::Width();

    RenderTarget target(width, height, true);
    DrawWorld(target);
    auto picture = target.ReadPixels();
    picture.MakeOpaque();
    return picture;
}

} // namespace Engine
