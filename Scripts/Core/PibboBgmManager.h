#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class AudioSource;
}

namespace ZuviQuest::Core
{
/// The looping theme music. It ducks under a voice room and the camera, yields to the music player, and pauses with the
/// app; every change of loudness is a fade.
class PibboBgmManager : public Singleton<PibboBgmManager>
{
public:
    static constexpr auto PrefEnabledKey = "pibbogo.bgm.enabled";
    static constexpr auto ResourceClipPath = "PibboGo/Audio/PibboGo_Theme_BGM";
    static constexpr float BaseVolume = 0.34f;
    static constexpr float DuckedVolume = 0.055f;

    static PibboBgmManager& EnsureInstance() { return Ensure(); }

    /// The stored switch, on by default.
    static bool Enabled();
    /// Stores the switch and answers it with a sound.
    static void SetEnabled(bool on);

    static bool IsExternalNftMusicActive();
    /// While set, other music plays in the theme's place.
    static void SetExternalNftMusicOverride(bool active);

    /// Starts the theme unless the app is paused or other music plays.
    void EnsurePlaying();

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

    Routine<> LoadTheme();

    Ref<AudioSource> _source;
    float _currentVol = 0;
    bool _appPaused = false;
};
} // namespace ZuviQuest::Core
