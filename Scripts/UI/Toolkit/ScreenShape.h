#pragma once

#include "Engine/Render/Screen.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// What the safe-area components watch. The screen is always upright, so there is no orientation to compare.
struct ScreenShape
{
    static ScreenShape Current() { return {Screen::SafeArea(), Screen::Size()}; }

    bool operator==(const ScreenShape&) const = default;

    bool HasArea() const { return Size.x > 0 && Size.y > 0; }
    /// The safe area's corners as fractions of the screen.
    Vec2 SafeMin() const { return SafeArea.Min() / Size; }
    Vec2 SafeMax() const { return SafeArea.Max() / Size; }

    Rect SafeArea;
    Vec2 Size;
};
} // namespace ZuviQuest::UI
