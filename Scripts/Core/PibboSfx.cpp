/*
 * Computes each interface sound from its recipe the first time it is asked for, and plays it as a
 * one-shot on a shared source. Play uses the sound's number as index into both the recipes and
 * `_clips`, so the recipes must keep the order of the `Sound` enum.
 */
#include "Scripts/Core/PibboSfx.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/SfxRecipes.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr float SourceVolume = 0.78f;
constexpr std::int64_t MinSamples = 64;
} // namespace

PibboSfx& PibboSfx::EnsureInstance()
{
    return Instance() ? *Instance() : Node::Create("PibboSfxEngine").Add<PibboSfx>();
}

void PibboSfx::OnAwake()
{
    _source = GetNode().Add<AudioSource>(SourceVolume);
    _clips.resize(SfxRecipes().size());
}

bool PibboSfx::Enabled()
{
    return Prefs::GetInt(PrefKey, 1) == 1;
}

void PibboSfx::SetEnabled(bool on)
{
    Prefs::SetInt(PrefKey, on ? 1 : 0);
    Prefs::Save();
}

bool PibboSfx::Toggle()
{
    const bool on = !Enabled();
    // Stored before the coin is played, because PlayClip reads the stored switch and would stay
    // silent otherwise.
    SetEnabled(on);
    if (on)
        PlayCoin();
    return on;
}

void PibboSfx::Play(Sound sound)
{
    const auto index = static_cast<std::size_t>(sound);
    const SfxRecipe& recipe = SfxRecipes()[index];
    AudioClipPtr& clip = EnsureInstance()._clips.at(index);
    // Synthesising every sound would hold up the start, and most are never heard in a session.
    if (!clip)
        clip = Synthesize(recipe.Name, recipe.Duration, recipe.Sample);
    PlayClip(clip, recipe.VolumeScale);
}

void PibboSfx::PlayClip(const AudioClipPtr& clip, float volumeScale)
{
    auto& sfx = EnsureInstance();
    if (!Enabled() || !clip || !sfx._source)
        return;
    sfx._source->PlayOneShot(clip, volumeScale);
}

AudioClipPtr PibboSfx::Synthesize(std::string name, float duration, const SampleFunction& sample)
{
    // A duration of 0.1 s gives 2205 samples; 0.001 s would give 22 and is raised to 64. The
    // sample function then sees times past `duration`, up to 63 / 22050 s.
    std::vector<float> samples(
        static_cast<std::size_t>(std::max(RoundToInt64(duration * float{SampleRate}), MinSamples)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(sample(static_cast<double>(i) / SampleRate, duration));
    return AudioClip::FromSamples(std::move(name), samples, SampleRate);
}
} // namespace ZuviQuest::Core
