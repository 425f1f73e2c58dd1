#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A decoded sound, or why there is none.
struct DecodedAudio
{
    AudioClipPtr Clip;
    std::string Error;
};

/// A mono or stereo sound held in memory. It never changes, so any thread may share it.
class AudioClip
{
public:
    /// Bounds what a sound file can make us allocate: 256 MB, or 23 minutes of stereo at 48 kHz.
    static constexpr std::size_t MaxSamples = std::size_t{128} << 20;

    /// `samples` are interleaved and limited to -1..1.
    static AudioClipPtr FromSamples(std::string name, std::span<const float> samples, int sampleRate, int channels = 1);

    /// Decodes a WAV, Ogg or MP3 file. A song takes a second or so: run it as a job.
    static DecodedAudio Decode(std::string name, std::string_view file, std::size_t maxSamples = MaxSamples);

    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    /// Samples per channel.
    std::int64_t FrameCount() const { return std::ssize(_samples) / _channels; }
    /// Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / _sampleRate); }

    /// -1..1. A mono clip answers the same for both channels.
    float Sample(std::int64_t frame, int channel = 0) const
    {
        const auto index = _channels == 1 ? frame : frame * 2 + channel;
        return static_cast<float>(_samples[static_cast<std::size_t>(index)]) / FullScale;
    }

private:
    static constexpr float FullScale = 32767;

    static void Append(std::vector<std::int16_t>& samples, std::span<const float> values);

    std::string _name;
    std::vector<std::int16_t> _samples;
    int _sampleRate;
    int _channels;
};
} // namespace Engine
