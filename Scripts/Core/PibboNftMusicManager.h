#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// The music player's state and playback.
class PibboNftMusicManager : public Singleton<PibboNftMusicManager>
{
public:
    static PibboNftMusicManager& EnsureInstance() { return Ensure(); }

    bool HandleMusicDeepLink(const std::string& /*link*/) { return false; } // TODO
};
} // namespace ZuviQuest::Core
