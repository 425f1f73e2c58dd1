/*
 * Drives the mixer from one of two clocks. With a device open, SDL's audio thread pulls samples
 * through a callback; without one, each platform event advances the mixer by the real time that
 * has passed, either skipping the sound or rendering it into the recording. Decoding runs apart
 * from this, as jobs.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Resources.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Scene/World.h"

#include <SDL2/SDL.h>

namespace Engine
{
namespace
{
/// 21 ms: quick enough for a tap sound, and safe on a machine that is busy drawing in software.
constexpr Uint16 DeviceBufferFrames = 1024;

std::int64_t FramesSinceStart()
{
    return std::llround(Time::RealPrecise() * Mixer::SampleRate);
}

void FillDeviceBuffer(void* mixer, Uint8* buffer, int bytes)
{
    // SDL counts bytes, the mixer floats: 1024 stereo frames are 8192 bytes, or 2048 floats.
    static_cast<Mixer*>(mixer)->Render(
        {reinterpret_cast<float*>(buffer), static_cast<std::size_t>(bytes) / sizeof(float)});
}
} // namespace

Audio& Audio::Get()
{
    return Static<Audio>();
}

Audio::Audio() : _framesPlayed(FramesSinceStart())
{
    World::Current().OnPlatform.Subscribe(this, &Audio::FollowClock);
}

Audio::~Audio()
{
    // The callback holds a bare pointer to the mixer. Closing the device ends the callbacks before
    // the members are destroyed.
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
}

void Audio::OpenDevice()
{
    SDL_AudioSpec format{};
    format.freq = Mixer::SampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = Mixer::Channels;
    format.samples = DeviceBufferFrames;
    format.callback = FillDeviceBuffer;
    format.userdata = _mixer.get();
    // A second call keeps the device already open. Allowing no format changes makes SDL convert,
    // so the callback can rely on this exact format.
    if (_device == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        _device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);

    // SDL opens devices paused, so a new one has to be started.
    if (_device == 0)
        Log::Message("[Audio] No sound device, playing silently: {}", SDL_GetError());
    else
        SDL_PauseAudioDevice(_device, 0);
}

void Audio::FollowClock()
{
    const auto now = FramesSinceStart();
    // Differences between rounded totals keep rounding errors from adding up. A 60th of a second
    // gives about 800 frames. The total is updated even while a device plays.
    const auto frames = now - std::exchange(_framesPlayed, now);
    if (_device != 0)
        return;
    if (!_recording)
        return _mixer->Skip(frames);

    const auto start = _recording->size();
    _recording->resize(start + static_cast<std::size_t>(frames) * Mixer::Channels);
    _mixer->Render(std::span(*_recording).subspan(start));
}

std::vector<float> Audio::TakeRecording()
{
    // Leaves an empty buffer in place, so recording goes on. Throws if it was never started.
    return std::exchange(_recording.value(), {});
}

Routine<DecodedAudio> Audio::Decode(std::string name, std::string file)
{
    return RunJob([name = std::move(name), file = std::move(file)] { return AudioClip::Decode(name, file); });
}

Routine<DecodedAudio> Audio::Load(std::string resourcePath)
{
    // Reading the resource happens on the worker too, not just decoding.
    return RunJob([path = std::move(resourcePath)] {
        const auto file = Resources::Read(path, {".wav", ".ogg", ".mp3"});
        return file ? AudioClip::Decode(path, *file) : DecodedAudio{nullptr, "No such resource"};
    });
}
} // namespace Engine
