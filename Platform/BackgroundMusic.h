#pragma once

#include <string>

namespace Platform
{
/// What `BackgroundMusic::PlayStream` plays.
struct BackgroundStream
{
    int TokenId = 0;
    std::string Url;
    std::string Title; ///< Shown by the device's media controls.
    std::string Subtitle;
    bool Loop = false;
    float Volume = 1;
    int StartMs = 0;
};

/// The device's background playback service: it streams one track while the app is minimised and shows it in the
/// system's media controls. The app never waits for it; it polls the getters about once a second. Any call may throw.
class BackgroundMusic
{
public:
    virtual ~BackgroundMusic() = default;

    /// Replaces whatever plays. The service counts as running as soon as this returns, and its error code is 0 again.
    virtual void PlayStream(const BackgroundStream& stream) = 0;
    /// Goes on with the same track from a new address, at `positionMs`.
    virtual void RefreshStreamUrl(const std::string& url, int positionMs) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Ends playback and the service; clears the error code.
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetLoop(bool loop) = 0;

    /// When running, playing and paused are all false, nothing is loaded.
    virtual bool IsServiceRunning() = 0;
    virtual bool IsPlayingNow() = 0;
    virtual bool IsPausedNow() = 0;
    virtual bool IsBufferingNow() = 0;
    /// 0 or less for none.
    virtual int CurrentTokenId() = 0;
    virtual int PositionMs() = 0;
    virtual int DurationMs() = 0;
    /// 0 while there is no playback error.
    virtual int LastErrorCode() = 0;
    /// The token of a track that played to its end, once; 0 afterwards.
    virtual int ConsumeCompletedTokenId() = 0;
    /// A skip asked for in the media controls, once: above 0 next, below 0 previous; 0 afterwards.
    virtual int ConsumePendingNavDelta() = 0;
};
} // namespace Platform
