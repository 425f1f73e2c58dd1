/*
 * Opens a channel on the current world's mixer and applies the starting volume.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/Audio.h"

namespace Engine
{
AudioSource::AudioSource(float volume) : Channel(Audio::Get().Output())
{
    SetVolume(volume);
}
} // namespace Engine
