#pragma once

#include "Engine/Render/RenderTarget.h"

#include <functional>

namespace Engine
{

/// Draws the current world's screen, scene and then overlay, over the whole target, and restarts `DrawStats`.
/// `draw` replaces the plain `World::Draw`; the main loop passes a whole frame that draws.
void DrawWorld(RenderTarget& target, const std::function<void()>& draw = {});

/// A multisampled, opaque picture of the current world's screen. A size of 0 follows from the other and the screen's
/// shape; with both 0 it is the screen's own.
Bitmap CaptureWorld(int width = 0, int height = 0);

} // namespace Engine
