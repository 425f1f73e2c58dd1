/*
 * Mixes a list of voices into stereo, resampling each clip to the output rate. A channel owns one
 * lasting main voice, found by its id, plus its one-shots. Sounds cut short are not removed at
 * once: they are detached by setting the owner to 0 and the target gain to 0, and Render fades
 * them out and then drops them. One mutex guards the voices, and the private helpers expect it to
 * be held already.
 */
#include "Engine/Audio/Mixer.h"

#include "Engine/Core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
constexpr float RampSeconds = 0.008f;
// A change from silence to full gain takes 0.008 * 48000 = 384 frames.
constexpr float MaxGainChangePerFrame = 1 / (RampSeconds * Mixer::SampleRate);
constexpr float LimiterKnee = 0.85f;
constexpr std::size_t MaxVoices = 64;

/// Leaves ordinary levels alone and rounds off what many sounds at once would clip.
float Limit(float sample)
{
    // Only the part above the knee is squeezed, so the result stays within -1..1. A sample of 1.0
    // exceeds it by 0.15 and becomes 0.85 + 0.15 * tanh(1), about 0.964.
    const float excess = std::abs(sample) - LimiterKnee;
    if (excess <= 0)
        return sample;
    constexpr float Headroom = 1 - LimiterKnee;
    return std::copysign(LimiterKnee + Headroom * std::tanh(excess / Headroom), sample);
}

} // namespace

double Mixer::Voice::Step() const
{
    // Clip frames per output frame: a 44100 Hz clip advances by 0.91875.
    return static_cast<double>(Clip->SampleRate()) / SampleRate;
}

float Mixer::Voice::Read(int channel) const
{
    const auto count = Clip->FrameCount();
    const auto frame = static_cast<std::int64_t>(Position);
    // The curve needs one frame before and two after the position. At the edges a loop wraps
    // round, so its seam is smooth too; other clips read silence there.
    const auto at = [&](std::int64_t index) {
        if (index >= 0 && index < count)
            return Clip->Sample(index, channel);
        return Loops ? Clip->Sample((index + count) % count, channel) : 0.0f;
    };

    // Catmull-Rom: straight lines between samples would add an audible buzz to clips of a low rate.
    const float a = at(frame - 1), b = at(frame), c = at(frame + 1), d = at(frame + 2);
    const auto t = static_cast<float>(Position - static_cast<double>(frame));
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

void Mixer::Voice::Advance(double frames)
{
    Position += frames;
    const auto count = static_cast<double>(Clip->FrameCount());
    if (Position < count)
        return;
    // A loop keeps its overshoot to stay in time: position 100.4 in a clip of 100 frames becomes
    // 0.4. Other clips rewind, so the next Play starts over. The count is above zero, because
    // empty clips are refused before they can play.
    Position = Loops ? std::fmod(Position, count) : 0;
    IsPlaying = Loops;
}

void Mixer::Voice::MixInto(std::span<float> output)
{
    const double step = Step();
    for (std::size_t i = 0; i + 1 < output.size() && IsPlaying; i += Channels)
    {
        // Gain moves by at most one small step per frame, which is what makes every volume change
        // a ramp.
        Gain += std::clamp(TargetGain - Gain, -MaxGainChangePerFrame, MaxGainChangePerFrame);
        const float left = Read(0);
        output[i] += Gain * left;
        output[i + 1] += Gain * (Clip->Channels() == 1 ? left : Read(1));
        Advance(step);
    }
}

void Mixer::Render(std::span<float> output)
{
    std::ranges::fill(output, 0.0f);
    const std::scoped_lock lock(_mutex);
    for (auto& voice : _voices)
    {
        if (voice.IsPlaying)
            voice.MixInto(output);
    }
    DropFinished();
    // Limiting comes after the sum, since only the total can tell whether it would clip.
    std::ranges::transform(output, output.begin(), Limit);
}

void Mixer::Skip(std::int64_t frames)
{
    const std::scoped_lock lock(_mutex);
    for (auto& voice : _voices)
    {
        // Nobody hears skipped frames, so ramps finish at once and voices that were fading out are
        // dropped below.
        voice.Gain = voice.TargetGain;
        if (voice.IsPlaying)
            voice.Advance(static_cast<double>(frames) * voice.Step());
    }
    DropFinished();
}

void Mixer::DropFinished()
{
    std::erase_if(_voices, [](const Voice& voice) {
        // Detached voices go once silent or ended, one-shots once ended. A channel's main voice
        // must stay even when idle, because Main() relies on finding it.
        return voice.Owner == 0 ? !voice.IsPlaying || voice.Gain <= 0 : voice.IsOneShot && !voice.IsPlaying;
    });
}

Channel::Channel(std::shared_ptr<Mixer> mixer) : _mixer(std::move(mixer))
{
    const std::scoped_lock lock(_mixer->_mutex);
    // Ids start at 1, which leaves 0 free to mark detached voices.
    _id = ++_mixer->_lastChannelId;
    _mixer->_voices.push_back({.Owner = _id, .TargetGain = _volume});
}

Channel::~Channel()
{
    const std::scoped_lock lock(_mixer->_mutex);
    for (auto& voice : _mixer->_voices)
    {
        // Detaches the main voice and the one-shots alike. They fade out in the mixer after the
        // channel is gone.
        if (voice.Owner == _id)
        {
            voice.Owner = 0;
            voice.TargetGain = 0;
        }
    }
}

Mixer::Voice& Channel::Main() const
{
    // It was added before any of this channel's one-shots.
    return *std::ranges::find(_mixer->_voices, _id, &Mixer::Voice::Owner);
}

// Lets the main voice change abruptly without a click: a detached copy plays on from the old
// position and fades, while the main voice restarts from zero gain. Appending may move the voices,
// so references from Main() taken earlier become invalid.
void Channel::FadeOutCopyOfMain()
{
    auto tail = Main();
    Main().Gain = 0;
    if (!tail.IsPlaying)
        return;
    tail.Owner = 0;
    tail.TargetGain = 0;
    _mixer->_voices.push_back(std::move(tail));
}

void Channel::SetClip(AudioClipPtr clip)
{
    const std::scoped_lock lock(_mixer->_mutex);
    FadeOutCopyOfMain();
    _clip = std::move(clip);
    Main().Clip = _clip;
    Main().IsPlaying = false;
    Main().Position = 0;
}

void Channel::SetVolume(float volume)
{
    // Written so that NaN as well as negative values gives 0.
    _volume = volume > 0 ? Clamp01(volume) : 0;
    const std::scoped_lock lock(_mixer->_mutex);
    for (auto& voice : _mixer->_voices)
    {
        if (voice.Owner == _id)
            voice.TargetGain = _volume * voice.Scale;
    }
}

bool Channel::Loops() const
{
    const std::scoped_lock lock(_mixer->_mutex);
    return Main().Loops;
}

void Channel::SetLoops(bool loops)
{
    const std::scoped_lock lock(_mixer->_mutex);
    Main().Loops = loops;
}

void Channel::Play()
{
    const std::scoped_lock lock(_mixer->_mutex);
    auto& voice = Main();
    if (voice.IsPlaying || !_clip || _clip->FrameCount() == 0)
        return;
    voice.IsPlaying = true;
    // At the very start of a clip full gain keeps its attack intact. Starting in mid-wave would
    // click, so there the gain ramps up from 0.
    voice.Gain = voice.Position == 0 ? voice.TargetGain : 0;
}

void Channel::Pause()
{
    const std::scoped_lock lock(_mixer->_mutex);
    FadeOutCopyOfMain();
    Main().IsPlaying = false;
}

void Channel::Stop()
{
    // SetClip takes the lock itself, and the mutex is not recursive, so it has to return before
    // the lock is taken here.
    SetClip(_clip);
    const std::scoped_lock lock(_mixer->_mutex);
    for (auto& voice : _mixer->_voices)
    {
        if (voice.Owner == _id && voice.IsOneShot)
        {
            voice.Owner = 0;
            voice.TargetGain = 0;
        }
    }
}

bool Channel::IsPlaying() const
{
    const std::scoped_lock lock(_mixer->_mutex);
    return Main().IsPlaying;
}

float Channel::PlayTime() const
{
    const std::scoped_lock lock(_mixer->_mutex);
    return _clip ? static_cast<float>(Main().Position / _clip->SampleRate()) : 0;
}

void Channel::Seek(float seconds)
{
    if (!_clip)
        return;
    const double lastFrame = std::max(0.0, static_cast<double>(_clip->FrameCount() - 1));
    const std::scoped_lock lock(_mixer->_mutex);
    FadeOutCopyOfMain();
    // Past the end it stops at the last frame: seeking to 5 s in a one-second clip at 48000 Hz
    // gives 47999. If the clip is playing, the old and new positions cross-fade.
    Main().Position = seconds > 0 ? std::min(static_cast<double>(seconds) * _clip->SampleRate(), lastFrame) : 0;
}

void Channel::PlayOneShot(AudioClipPtr clip, float volumeScale)
{
    if (!clip || clip->FrameCount() == 0)
        return;
    // Raised before locking, so a subscriber may use the mixer without a deadlock. It is raised
    // even if the voice limit then drops the sound.
    _mixer->OnOneShot.Raise(clip->Name());

    const std::scoped_lock lock(_mixer->_mutex);
    // The limit counts all voices, including idle main ones and those fading out.
    if (_mixer->_voices.size() >= MaxVoices)
        return;
    const float scale = Clamp01(volumeScale);
    _mixer->_voices.push_back({.Clip = std::move(clip),
                               .Owner = _id,
                               .Scale = scale,
                               .Gain = _volume * scale,
                               .TargetGain = _volume * scale,
                               .IsOneShot = true,
                               .IsPlaying = true});
}
} // namespace Engine
