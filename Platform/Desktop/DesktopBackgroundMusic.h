#pragma once

#include "Engine/Audio/Mixer.h"
#include "Engine/Core/Object.h"
#include "Engine/Net/Http.h"
#include "Platform/BackgroundMusic.h"

#include <memory>
#include <optional>

namespace Platform
{
/// The background playback service on a desktop: it downloads the whole track, then plays it through the engine's
/// sound output until stopped. It keeps playing while the window is minimised, as the phone's service does.
/// There are no media controls; `PressNext` and `PressPrevious` stand in for theirs.
class DesktopBackgroundMusic final : public BackgroundMusic, public Engine::Object
{
public:
    /// The error code of an address that could not be fetched or decoded.
    static constexpr int FetchErrorCode = 1;

    DesktopBackgroundMusic();
    ~DesktopBackgroundMusic() override;

    void PlayStream(const BackgroundStream& stream) override;
    void RefreshStreamUrl(const std::string& url, int positionMs) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void SetVolume(float volume) override;
    void SetLoop(bool loop) override;

    bool IsServiceRunning() override;
    bool IsPlayingNow() override;
    bool IsPausedNow() override;
    bool IsBufferingNow() override;
    int CurrentTokenId() override;
    int PositionMs() override;
    int DurationMs() override;
    int LastErrorCode() override;
    int ConsumeCompletedTokenId() override;
    int ConsumePendingNavDelta() override;

    void PressNext() { _navDelta = 1; }
    void PressPrevious() { _navDelta = -1; }
    /// What was last asked of it, for a look from outside.
    const BackgroundStream& Stream() const { return _stream; }
    float Volume() const { return _channel.Volume(); }
    const std::string& StreamUrl() const { return _stream.Url; }

private:
    void Fetch(std::string url, int positionMs);
    /// Takes over a finished download and notices the end of the track.
    void Follow();

    Engine::Channel _channel;
    BackgroundStream _stream;
    std::unique_ptr<Engine::HttpTransfer> _download;
    int _seekMs = 0;
    bool _isRunning = false;
    bool _isPaused = false;
    bool _wasPlaying = false;
    int _errorCode = 0;
    int _completedTokenId = 0;
    int _navDelta = 0;
};
} // namespace Platform
