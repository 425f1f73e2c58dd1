#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The timed mini-game that a mystery drop opens.
class PibboMiniGameModal final : public Component
{
public:
    enum class GameKind
    {
        QuickMath,
        CatchPibbo,
        MemoryMatch
    };
    static bool IsOpen();
    static void Show(GameKind kind, const std::string& dropName, std::function<void()> onComplete);
};
} // namespace ZuviQuest::UI
