#pragma once

#include "Engine/Render/RenderTarget.h"

namespace Engine
{

/// Draws the current world's screen, scene and then overlay, over the whole target, and restarts `DrawStats`.
void DrawWorld(RenderTarget& target);

/// A multisampled, opaque picture of the current world's screen. A size of 0 follows from the other and the screen's
/// shape; with both 0 it is the screen's own.
Bitmap CaptureWorld(int width = 0, int height = 0);

} // namespace Engine
