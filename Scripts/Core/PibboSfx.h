#pragma once

#include "Scripts/Game.h"

#include <functional>
#include <vector>

namespace Engine
{
class AudioClip;
class AudioSource;
} // namespace Engine

namespace ZuviQuest::Core
{
/// Every interface sound. The clips are computed once, when the service is made, and overlap on one shared source.
class PibboSfx : public Singleton<PibboSfx>
{
public:
    static constexpr auto PrefKey = "pibbogo.sfx.enabled";
    static constexpr int SampleRate = 22050;

    /// The sample at `t` seconds into a clip that lasts `duration` seconds.
    using SampleFunction = std::function<double(double t, double duration)>;

    static PibboSfx& EnsureInstance();

    /// The stored switch, on by default.
    static bool Enabled();
    static void SetEnabled(bool on);
    /// Flips the switch, with a coin sound when that turns it on, and returns the new state.
    static bool Toggle();

    static void PlayTap() { Play(Sound::Tap); }
    static void PlayPet() { Play(Sound::Pet); }
    static void PlayFeed() { Play(Sound::Feed); }
    static void PlayCoin() { Play(Sound::Coin); }
    static void PlayLevelUp() { Play(Sound::LevelUp); }
    static void PlayEquip() { Play(Sound::Equip); }
    static void PlayShutter() { Play(Sound::Shutter); }
    static void PlayError() { Play(Sound::Error); }
    static void PlayDropTap() { Play(Sound::DropTap); }
    static void PlayCorrect() { Play(Sound::Correct); }
    static void PlayCatchBad() { Play(Sound::CatchBad); }
    static void PlayCardFlip() { Play(Sound::CardFlip); }
    static void PlayGachaCrank() { Play(Sound::GachaCrank); }
    static void PlayGachaRoll() { Play(Sound::GachaRoll); }
    static void PlayLegendaryFanfare() { Play(Sound::LegendaryFanfare); }
    static void PlayRideHonk() { Play(Sound::RideHonk); }
    static void PlayEscrowLock() { Play(Sound::EscrowLock); }
    static void PlayReceiptSnap() { Play(Sound::ReceiptSnap); }
    static void PlayHandshakeComplete() { Play(Sound::HandshakeComplete); }

    /// Does nothing while sound is off or without a clip.
    static void PlayClip(const std::shared_ptr<const AudioClip>& clip, float volumeScale);

    /// A mono clip of at least 64 samples, limited to -1..1.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, float duration, const SampleFunction& sample);

private:
    enum class Sound
    {
        Tap,
        Pet,
        Feed,
        Coin,
        LevelUp,
        Equip,
        Shutter,
        Error,
        DropTap,
        Correct,
        CatchBad,
        CardFlip,
        GachaCrank,
        GachaRoll,
        LegendaryFanfare,
        RideHonk,
        EscrowLock,
        ReceiptSnap,
        HandshakeComplete,
    };

    static void Play(Sound sound);

    void OnAwake() override;

    Ref<AudioSource> _source;
    std::vector<std::shared_ptr<const AudioClip>> _clips; ///< In the order of `Sound`; each made when first played.
};
} // namespace ZuviQuest::Core
