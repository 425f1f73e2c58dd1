#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The music player screen.
class PibboNftMusicPlayerModal final : public Component
{
public:
    enum class Tab
    {
        MyMusic,
        Discover,
        Audio
    };
    static void Show(Tab tab = Tab::MyMusic);
};
} // namespace ZuviQuest::UI
