#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// What plays.
enum class MusicPlaybackSource
{
    HarborTheme,
    OwnedNftMaster,
    DiscoverPreview
};

/// The music player's state and playback.
class PibboNftMusicManager : public Singleton<PibboNftMusicManager>
{
public:
    static PibboNftMusicManager& EnsureInstance() { return Ensure(); }

    bool HandleMusicDeepLink(const std::string& /*link*/) { return false; }               // TODO
    bool IsPlaying() const { return false; }                                              // TODO
    MusicPlaybackSource ActiveSource() const { return MusicPlaybackSource::HarborTheme; } // TODO
};
} // namespace ZuviQuest::Core
