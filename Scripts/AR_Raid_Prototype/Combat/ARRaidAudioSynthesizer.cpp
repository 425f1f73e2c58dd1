/*
 * Computes sounds as sample arrays and plays them through an audio source on its own node. On
 * waking, each generator fills a buffer of the requested length, MakeClip scales it, and the
 * result is stored in the clip set. Generators describe a sound over a normalized time t, so their
 * envelopes stretch with the clip's length. Playback only reads the finished clips.
 */
#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"

#include "Engine/Core/Numbers.h"

namespace ZuviQuest::ARRaid::Combat
{
namespace
{
constexpr int SampleRate = 44100;

struct Oscillator
{
    // Radians, added up sample by sample. Because the phase is carried over, a changing frequency
    // bends the tone without a jump in the wave.
    float Phase = 0;

    /// Advances by one sample at that frequency and gives the sine.
    float Next(float hertz) { return std::sin(Phase += 2 * Pi * hertz / SampleRate); }
};

float Noise()
{
    return 2 * Random::Value() - 1;
}

/// Fills the samples with `wave(t)`, where t runs from 0 toward 1.
template <class Wave>
void Fill(std::span<float> samples, Wave wave)
{
    // t never reaches 1, and an empty span is left alone without dividing by zero.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = wave(float(i) / float(samples.size()));
}

void Sweep(std::span<float> samples)
{
    Fill(samples, [tone = Oscillator()](float t) mutable {
        // Its own statement, because Next must advance the phase before the triangle wave below
        // reads it.
        const float sine = tone.Next(Lerp(850, 220, t));
        return std::exp(-5.5f * t) * (0.75f * sine + 0.25f * PingPong(tone.Phase / Pi, 1));
    });
}

void NoiseBurst(std::span<float> samples)
{
    Fill(samples, [tone = Oscillator()](float t) mutable {
        return std::exp(-12 * t) * (0.6f * tone.Next(320) + 0.4f * Noise());
    });
}

void Bell(std::span<float> samples)
{
    constexpr float Hertz = 1350;
    Oscillator first, second, third;
    Fill(samples, [&](float t) {
        // The upper partials lie slightly off 2 and 3 times the base, which gives a metallic beat.
        // The weights add up to 1.05, which the clip's amplitude of 0.65 brings to about 0.68,
        // below full scale.
        return std::exp(-4 * t) *
               (0.6f * first.Next(Hertz) + 0.3f * second.Next(2.02f * Hertz) + 0.15f * third.Next(3.01f * Hertz));
    });
}

void TwoTones(std::span<float> samples)
{
    // With an odd count, the second tone gets the extra sample. Each half has its own t from 0
    // toward 1.
    const std::size_t half = samples.size() / 2;
    Oscillator low, high;
    // This envelope falls back to about zero at the seam, and the second tone's sine starts near
    // zero, so the two join without a click.
    Fill(samples.first(half), [&](float t) { return low.Next(587) * std::sin(Pi * t); });
    Fill(samples.subspan(half), [&](float t) { return high.Next(880) * std::exp(-3.5f * t); });
}

void Whoosh(std::span<float> samples)
{
    Fill(samples, [filtered = 0.f](float t) mutable {
        const float swell = std::sin(Pi * t);
        // A low-pass filter that moves part of the way to fresh noise with each sample. The share
        // goes from 0.05 at the ends to 0.25 in the middle, so the sound is brightest where it is
        // loudest.
        filtered += (Clamp01(swell) * 0.2f + 0.05f) * (Noise() - filtered);
        return swell * filtered;
    });
}

void Wobble(std::span<float> samples)
{
    Fill(samples, [tone = Oscillator()](float t) mutable {
        // The pitch swings between 175 and 265 Hz. The 0.8 is the clip's length in seconds, as
        // given in OnAwake, and makes the swing 7 Hz; change both together.
        return std::exp(-2 * t) * tone.Next(220 + 45 * std::sin(2 * Pi * 7 * t * 0.8f));
    });
}

void Fanfare(std::span<float> samples)
{
    constexpr float NotesHertz[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // The total of 1.2 s is split into 4.2 parts: three notes of one part, about 0.286 s, and a
    // last one of 1.2 parts. It must match the length given in OnAwake.
    constexpr float NoteSeconds = 1.2f / 4.2f;
    const auto startOf = [](int note) { return std::size_t(RoundToInt(NoteSeconds * float(note) * SampleRate)); };
    for (int note = 0; note < 4; ++note)
    {
        const bool isLast = note == 3;
        // The notes start at samples 0, 12600, 25200 and 37800. The last runs to the buffer's end,
        // so rounding leaves no gap; a buffer shorter than the last start would make the spans
        // invalid.
        const std::size_t end = isLast ? samples.size() : startOf(note + 1);
        Fill(samples.first(end).subspan(startOf(note)), [&, tone = Oscillator()](float u) mutable {
            const float sine = tone.Next(NotesHertz[note]);
            // The doubled phase adds the octave. The first three notes swell and sink to about
            // 0.31, while the last one rings out.
            return (0.7f * sine + 0.3f * std::sin(2 * tone.Phase)) *
                   (isLast ? std::exp(-2.2f * u) : std::sin(0.9f * Pi * u));
        });
    }
}

AudioClipPtr MakeClip(std::string name, float seconds, float amplitude, void (*generate)(std::span<float>))
{
    std::vector<float> samples(std::size_t(std::ceil(seconds * SampleRate)));
    generate(samples);
    for (float& sample : samples)
        sample *= amplitude;
    return AudioClip::FromSamples(std::move(name), samples, SampleRate);
}
} // namespace

void ARRaidAudioSynthesizer::OnAwake()
{
    _audioSource = GetNode().GetOrAdd<AudioSource>();
    _clips = {.Blaster = MakeClip("BlasterPew", 0.12f, 0.45f, Sweep),
              .Hit = MakeClip("HitCrunch", 0.08f, 0.5f, NoiseBurst),
              .Crit = MakeClip("CritChime", 0.35f, 0.65f, Bell),
              .SweetSpot = MakeClip("SweetSpotSuccess", 0.3f, 0.7f, TwoTones),
              .Dodge = MakeClip("DodgeWhoosh", 0.22f, 0.6f, Whoosh),
              .Stagger = MakeClip("StaggerWobble", 0.8f, 0.6f, Wobble),
              .Victory = MakeClip("VictoryFanfare", 1.2f, 0.8f, Fanfare)};
}

void ARRaidAudioSynthesizer::PlayClip(const AudioClipPtr& clip, float volumeScale)
{
    // Quietly does nothing before OnAwake has set the source, or for an empty clip.
    if (_audioSource && clip)
        _audioSource->PlayOneShot(clip, volumeScale);
}
} // namespace ZuviQuest::ARRaid::Combat
