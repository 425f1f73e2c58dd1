/*
 * Plays one track at a time by downloading it whole and handing the decoded clip to a sound
 * channel. PlayStream only starts the transfer; what follows happens in Follow, which the polled
 * getters, Pause and Resume call first. Follow takes over the finished download, starts the clip
 * and notices its end, so the state moves on only while somebody polls. Wishes made before the
 * clip exists wait in _seekMs, _isPaused and _stream.Loop until Follow applies them.
 */
#include "Platform/Desktop/DesktopBackgroundMusic.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace Platform
{
namespace
{
/// A phone's service gives up on a stream after about this long.
constexpr float FetchTimeoutSeconds = 30;
constexpr double MillisPerSecond = 1000;
} // namespace

DesktopBackgroundMusic::DesktopBackgroundMusic() : _channel(Engine::Audio::Get().Output()) {}

DesktopBackgroundMusic::~DesktopBackgroundMusic() = default;

void DesktopBackgroundMusic::PlayStream(const BackgroundStream& stream)
{
    _stream = stream;
    // Without this the former track would sound on during the download, and PositionMs would
    // report its place instead of the new start.
    _channel.SetClip(nullptr);
    _channel.SetVolume(std::clamp(stream.Volume, 0.0f, 1.0f));
    _isRunning = true;
    _isPaused = false;
    _wasPlaying = false;
    _errorCode = 0;
    // A completion that nobody has consumed yet belongs to the former track and is dropped with
    // it.
    _completedTokenId = 0;
    Fetch(stream.Url, stream.StartMs);
}

void DesktopBackgroundMusic::RefreshStreamUrl(const std::string& url, int positionMs)
{
    if (!_isRunning)
        return;
    _stream.Url = url;
    // The whole track is in memory already; a new address matters only while the old one is still being fetched.
    if (_download)
        Fetch(url, positionMs);
}

void DesktopBackgroundMusic::Fetch(std::string url, int positionMs)
{
    // Only the lower bound can be applied here; Follow applies the upper one, once the length is
    // known.
    _seekMs = std::max(0, positionMs);
    // Replacing the pointer drops a transfer that is still under way, so a late answer from the
    // former address cannot be taken for this one.
    _download = std::make_unique<Engine::HttpTransfer>(
        Engine::HttpRequest{.Url = std::move(url), .TimeoutSeconds = FetchTimeoutSeconds});
}

void DesktopBackgroundMusic::Pause()
{
    // Follow must come before the flag is set: once _isPaused is true, a track that has just ended
    // would no longer be reported as completed.
    Follow();
    if (!_isRunning)
        return;
    _isPaused = true;
    _channel.Pause();
}

void DesktopBackgroundMusic::Resume()
{
    Follow();
    if (!_isRunning || !_isPaused)
        return;
    _isPaused = false;
    // Without a clip, clearing the flag is enough, since Follow plays the clip when it arrives.
    if (_channel.Clip())
        _channel.Play();
}

void DesktopBackgroundMusic::Stop()
{
    _download.reset();
    _channel.SetClip(nullptr);
    _isRunning = _isPaused = _wasPlaying = false;
    _errorCode = 0;
    _stream = {};
}

void DesktopBackgroundMusic::SetVolume(float volume)
{
    _channel.SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void DesktopBackgroundMusic::SetLoop(bool loop)
{
    _stream.Loop = loop;
    _channel.SetLoops(loop);
}

void DesktopBackgroundMusic::Follow()
{
    if (_download && _download->IsDone())
    {
        const Engine::HttpResponse response = std::move(_download->Response());
        // Resetting keeps the next Follow from handling the same download again, and ends the
        // buffering state.
        _download.reset();
        Engine::DecodedAudio decoded;
        if (response.IsSuccess())
            decoded = Engine::AudioClip::Decode(_stream.Title, response.Body);
        // One test covers a failed request and undecodable data, because a failed request leaves
        // `decoded` empty. The service still counts as running afterwards; only the error code
        // tells.
        if (!decoded.Clip)
        {
            Engine::Log::Warning("[BackgroundMusic] Stream failed: {}",
                                 response.Error.empty() ? decoded.Error : response.Error);
            _errorCode = FetchErrorCode;
            _channel.SetClip(nullptr);
            return;
        }
        _channel.SetClip(decoded.Clip);
        _channel.SetLoops(_stream.Loop);
        // Held to the clip's length: 90000 ms in a track of 60 s seeks to 60.
        _channel.Seek(std::min(static_cast<float>(_seekMs / MillisPerSecond), decoded.Clip->Length()));
        if (!_isPaused)
            _channel.Play();
    }
    const bool playing = _channel.IsPlaying();
    // A channel that played at the last Follow and is silent now, neither paused nor emptied, has
    // reached its end.
    if (_wasPlaying && !playing && !_isPaused && _channel.Clip())
        _completedTokenId = _stream.TokenId;
    _wasPlaying = playing;
}

bool DesktopBackgroundMusic::IsServiceRunning()
{
    Follow();
    return _isRunning;
}

bool DesktopBackgroundMusic::IsPlayingNow()
{
    Follow();
    // A download counts as playing, so that whoever polls does not take the loading time for
    // silence.
    return _isRunning && !_isPaused && (_download || _channel.IsPlaying());
}

bool DesktopBackgroundMusic::IsPausedNow()
{
    Follow();
    return _isRunning && _isPaused;
}

bool DesktopBackgroundMusic::IsBufferingNow()
{
    Follow();
    return _download != nullptr;
}

int DesktopBackgroundMusic::CurrentTokenId()
{
    return _isRunning ? _stream.TokenId : 0;
}

int DesktopBackgroundMusic::PositionMs()
{
    Follow();
    // Until the clip is there, the position that was asked for stands in.
    return _channel.Clip() ? static_cast<int>(_channel.PlayTime() * MillisPerSecond) : _seekMs;
}

int DesktopBackgroundMusic::DurationMs()
{
    return _channel.Clip() ? static_cast<int>(_channel.Clip()->Length() * MillisPerSecond) : 0;
}

int DesktopBackgroundMusic::LastErrorCode()
{
    Follow();
    return _errorCode;
}

int DesktopBackgroundMusic::ConsumeCompletedTokenId()
{
    Follow();
    return std::exchange(_completedTokenId, 0);
}

int DesktopBackgroundMusic::ConsumePendingNavDelta()
{
    return std::exchange(_navDelta, 0);
}
} // namespace Platform
