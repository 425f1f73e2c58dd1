/*
 * Turns sound files in memory into 16-bit clips by way of libsndfile. Decode opens the bytes
 * through MemoryFile's callbacks, checks the format, then reads float blocks that Append converts
 * to 16 bits. FromSamples shares that conversion but starts from ready floats. Bad files come back
 * as an error text, whereas constructing a clip with an unsupported format throws.
 */
#include "Engine/Audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace Engine
{
namespace
{
constexpr int MinSampleRateHz = 1000;
constexpr int MaxSampleRateHz = 384000;
constexpr sf_count_t SamplesPerRead = 16384;

bool IsPlayable(int sampleRate, int channels)
{
    return sampleRate >= MinSampleRateHz && sampleRate <= MaxSampleRateHz && (channels == 1 || channels == 2);
}

/// Lets the decoder read a file that is already in memory.
struct MemoryFile
{
    std::string_view Bytes;
    sf_count_t Position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Size(void* self) { return std::ssize(Of(self).Bytes); }
    static sf_count_t Tell(void* self) { return Of(self).Position; }

    // The clamp keeps the position within the file: at 90 of 100 bytes, a seek of 20 from the
    // current position lands on 100.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self)
    {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Size(self);
        return Of(self).Position = origin + std::clamp(offset, -origin, Size(self) - origin);
    }

    static sf_count_t Read(void* out, sf_count_t wanted, void* self)
    {
        // Near the end this gives fewer bytes than wanted, and 0 at the end, which the decoder
        // takes as the end of the file.
        const auto count = std::clamp<sf_count_t>(wanted, 0, Size(self) - Tell(self));
        if (count > 0)
            std::memcpy(out, Of(self).Bytes.data() + Tell(self), static_cast<std::size_t>(count));
        Of(self).Position += count;
        return count;
    }
};

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// The decoder keeps a pointer to `file`, so that must outlive the returned handle and stay where
// it is. A failed open gives an empty handle.
SoundFile Open(MemoryFile& file, SF_INFO& info)
{
    // Opening writes the library's global error state.
    static std::mutex opening;
    const std::scoped_lock lock(opening);
    // The null entry is the write callback, which reading does not need.
    SF_VIRTUAL_IO io{MemoryFile::Size, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    return {sf_open_virtual(&io, SFM_READ, &info, &file), sf_close};
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate), _channels(channels)
{
    // `name` has already been moved from, so the message uses the member.
    if (!IsPlayable(sampleRate, channels))
        throw std::invalid_argument("Unsupported sample rate or channel count in clip " + _name);
}

void AudioClip::Append(std::vector<std::int16_t>& samples, std::span<const float> values)
{
    for (const float value : values)
    {
        // NaN would pass through the clamp and has no integer value, so it becomes silence. Full
        // scale is symmetric: -1 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
        const float limited = std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f);
        samples.push_back(static_cast<std::int16_t>(std::lrint(limited * FullScale)));
    }
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const float> samples, int sampleRate, int channels)
{
    std::vector<std::int16_t> packed;
    packed.reserve(samples.size());
    Append(packed, samples);
    return std::make_shared<AudioClip>(std::move(name), std::move(packed), sampleRate, channels);
}

DecodedAudio AudioClip::Decode(std::string name, std::string_view file, std::size_t maxSamples)
{
    MemoryFile memory{file};
    // libsndfile expects a zeroed format when it opens a file for reading.
    SF_INFO info{};
    const auto sound = Open(memory, info);
    if (!sound)
        return {nullptr, "Not a WAV, Ogg or MP3 file"};
    // Checked here so that a bad file gives an error; the constructor would throw.
    if (!IsPlayable(info.samplerate, info.channels))
        return {nullptr, "Unsupported sample rate or channel count"};

    // The length in the header may be a lie, so the buffer grows only with what really decodes.
    std::vector<std::int16_t> samples;
    // A read must ask for whole frames; an even block size suits both mono and stereo.
    std::vector<float> block(SamplesPerRead);
    for (sf_count_t count = 0; (count = sf_read_float(sound.get(), block.data(), SamplesPerRead)) > 0;)
    {
        // Tested before appending, so the samples kept never exceed the limit.
        if (samples.size() + static_cast<std::size_t>(count) > maxSamples)
            return {nullptr, "The sound is too long"};
        Append(samples, std::span(block).first(static_cast<std::size_t>(count)));
    }
    // Less than one whole frame counts as empty: a stereo file needs at least two samples.
    if (std::ssize(samples) < info.channels)
        return {nullptr, "The file holds no sound"};

    // Growing can leave much spare capacity, which the clip would otherwise hold for its whole
    // life.
    samples.shrink_to_fit();
    return {std::make_shared<AudioClip>(std::move(name), std::move(samples), info.samplerate, info.channels), {}};
}
} // namespace Engine
