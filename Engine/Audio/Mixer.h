#pragma once

#include "Engine/Audio/AudioClip.h"

#include "Engine/Core/Event.h"

#include <mutex>

namespace Engine
{
/// Sums every playing sound into one stereo stream. Safe to use from the main and the device thread at once.
///
/// Nothing starts, stops or changes loudness abruptly in mid-wave: every such change is a ramp of a few milliseconds.
class Mixer
{
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    /// Overwrites `output` with the next interleaved frames.
    void Render(std::span<float> output);
    /// Moves playback on as if so many frames had been rendered.
    void Skip(std::int64_t frames);

    /// With the clip's name, on the thread that played it.
    Event<std::string> OnOneShot;

private:
    friend class Channel;

    struct Voice
    {
        AudioClipPtr Clip;
        std::uint64_t Owner = 0; ///< The channel's id; 0 while fading out after a stop.
        double Position = 0;     ///< In frames of the clip.
        float Scale = 1;         ///< Of the channel's volume.
        float Gain = 0;
        float TargetGain = 0;
        bool IsOneShot = false;
        bool Loops = false;
        bool IsPlaying = false;

        double Step() const;
        float Read(int channel) const;
        void Advance(double frames);
        void MixInto(std::span<float> output);
    };

    void DropFinished();

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::uint64_t _lastChannelId = 0;
};

/// One track of a mixer: plays one clip with transport controls, and any number of one-shots over it.
/// Falls silent when destroyed. Game code uses it through `AudioSource`.
class Channel
{
public:
    explicit Channel(std::shared_ptr<Mixer> mixer);
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    const AudioClipPtr& Clip() const { return _clip; }
    /// Stops and rewinds; null takes the clip away.
    void SetClip(AudioClipPtr clip);

    /// 0..1, and 1 at first. It also scales the one-shots.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    bool Loops() const;
    void SetLoops(bool loops);

    /// Plays from where it was paused or sought to; from the start after a stop or the clip's end.
    void Play();
    void Pause();
    /// Rewinds, and ends the one-shots too.
    void Stop();
    /// Whether the clip is playing; one-shots do not count.
    bool IsPlaying() const;

    /// Seconds into the clip.
    float PlayTime() const;
    void Seek(float seconds);

    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

private:
    // These expect the mixer's lock to be held.
    Mixer::Voice& Main() const;
    void FadeOutCopyOfMain();

    std::shared_ptr<Mixer> _mixer;
    std::uint64_t _id;
    AudioClipPtr _clip;
    float _volume = 1;
};
} // namespace Engine
