#pragma once

#include "Engine/Audio/Mixer.h"
#include "Engine/Core/Object.h"
#include "Engine/Scene/Routine.h"

namespace Engine
{
/// The current world's sound output. Until a device is opened nothing is heard, but playback follows the world's clock.
class Audio : public Object
{
public:
    static Audio& Get();

    Audio();
    ~Audio() override;

    /// Plays through the system's default device from now on. Without one it logs a line and stays silent.
    void OpenDevice();
    const std::shared_ptr<Mixer>& Output() const { return _mixer; }

    /// For tests, without a device: keeps what would be heard from now on.
    void StartRecording() { _recording.emplace(); }
    /// The interleaved stereo mix since the last call.
    std::vector<float> TakeRecording();

    /// Decodes a WAV, Ogg or MP3 file on a worker thread.
    static Routine<DecodedAudio> Decode(std::string name, std::string file);
    /// The same for a resource, named without its extension.
    static Routine<DecodedAudio> Load(std::string resourcePath);

private:
    void FollowClock();

    std::shared_ptr<Mixer> _mixer = std::make_shared<Mixer>();
    std::uint32_t _device = 0;
    std::int64_t _framesPlayed;
    std::optional<std::vector<float>> _recording;
};
} // namespace Engine
