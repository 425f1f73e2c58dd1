/*
 * Plays the looping theme and fades it by one rule. OnUpdate asks the stored setting, the app's
 * pause and the external music flag whether music is wanted, picks a Fade and steps the volume
 * toward it. The other methods mostly change those inputs or start the source early; turning the
 * music off just stores the setting and lets the fade follow.
 */
#include "Scripts/Core/PibboBgmManager.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Network/PibboVoiceManager.h"

namespace ZuviQuest::Core
{
namespace
{
struct Fade
{
    float Volume;
    float Rate; ///< Base volumes a second.
};

// From silence to BaseVolume takes 1 / 0.9, about 1.1 seconds; Silent goes the other way in a
// quarter of a second.
constexpr Fade Playing{PibboBgmManager::BaseVolume, 0.9f};
constexpr Fade Ducked{PibboBgmManager::DuckedVolume, 3.5f};
constexpr Fade Silent{0, 4};
constexpr float InaudibleVolume = 0.002f;

// Kept outside the manager, so the flag can be set before an instance exists.
struct ExternalMusic
{
    bool IsActive = false;
};

bool ShouldDuck()
{
    const auto* voice = PibboVoiceManager::Existing();
    const auto* camera = MobileCameraService::Existing();
    return (voice && (voice->IsConnected() || voice->IsConnecting())) || (camera && camera->IsCameraActive());
}
} // namespace

bool PibboBgmManager::Enabled()
{
    return Prefs::GetInt(PrefEnabledKey, 1) == 1;
}

void PibboBgmManager::SetEnabled(bool on)
{
    Prefs::SetInt(PrefEnabledKey, on ? 1 : 0);
    Prefs::Save();
    auto& music = EnsureInstance();
    if (!on)
        return PibboSfx::PlayTap();
    music.EnsurePlaying();
    PibboSfx::PlayCoin();
}

bool PibboBgmManager::IsExternalNftMusicActive()
{
    return Static<ExternalMusic>().IsActive;
}

void PibboBgmManager::SetExternalNftMusicOverride(bool active)
{
    Static<ExternalMusic>().IsActive = active;
    // Does nothing when the flag was just set, since EnsurePlaying checks it; OnUpdate then fades
    // the theme out.
    if (Instance() && Enabled())
        Instance()->EnsurePlaying();
}

void PibboBgmManager::OnAwake()
{
    _source = GetNode().Add<AudioSource>(0.0f);
    _source->SetLoops(true);
    Start(LoadTheme());
}

Routine<> PibboBgmManager::LoadTheme()
{
    const auto theme = co_await Audio::Load(ResourceClipPath);
    if (!theme.Clip)
        Log::Warning("[PibboBgmManager] Theme clip not found at Resources/{}", ResourceClipPath);
    _source->SetClip(theme.Clip);
    if (Enabled())
        EnsurePlaying();
}

void PibboBgmManager::EnsurePlaying()
{
    // Does not ask Enabled, so callers check it first.
    if (_source && !_appPaused && !IsExternalNftMusicActive())
        _source->Play();
}

void PibboBgmManager::OnUpdate()
{
    if (!_source || !_source->Clip())
        return;
    const bool wanted = Enabled() && !_appPaused && !IsExternalNftMusicActive();
    if (wanted)
        _source->Play();

    const Fade fade = !wanted ? Silent : ShouldDuck() ? Ducked : Playing;
    // Unscaled time keeps the fade going while the game's time is stopped.
    _currentVol = StepToward(_currentVol, fade.Volume, Time::UnscaledDelta() * fade.Rate * BaseVolume);
    _source->SetVolume(_currentVol);
    // Pauses only once the fade is through, so the theme does not break off.
    if (!wanted && _currentVol <= InaudibleVolume)
        _source->Pause();
}

void PibboBgmManager::OnPause(bool paused)
{
    // Set first, as EnsurePlaying reads it.
    _appPaused = paused;
    if (paused && _source)
        _source->Pause();
    else if (Enabled())
        EnsurePlaying();
}
} // namespace ZuviQuest::Core
