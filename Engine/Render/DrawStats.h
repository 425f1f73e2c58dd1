#pragma once

namespace Engine
{

/// What the graphics context was asked to do since the start of the last drawn frame.
struct DrawStats
{
    int DrawCalls = 0;
    int Triangles = 0;
    /// Time that the main thread spent inside uploads, clears, draws and presentation.
    double GlSeconds = 0;

    static DrawStats& Current();
};

} // namespace Engine
