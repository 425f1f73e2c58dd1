/*
 * Plays owned tracks through the platform's background playback service and keeps the manager's
 * state in line with it. PlayMasterInService hands over a stream and assumes it is playing;
 * SyncFromAndroidServiceIfNeeded later reads the service and corrects that, moves to another
 * track, or restarts after an error. Calls to the service are guarded: a missing service or an
 * exception never reaches the caller. Volume changes are thinned out before they are sent, and a
 * stream close to its expiry is unlocked again ahead of time.
 */
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Platform/BackgroundMusic.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Core/PibboLocale.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"

#include <algorithm>
#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
constexpr float VolumeStepThreshold = 0.03f;
constexpr float VolumeSendIntervalSec = 0.15f;

/// The service's answer, or the fallback when there is no service or it throws.
template <class T>
T Read(T (Platform::BackgroundMusic::*getter)(), T fallback)
{
    // Without a service every read gives its fallback, false or 0. The poll then sees nothing
    // running, playing or paused and clears the playback state.
    auto* service = FindService<Platform::BackgroundMusic>();
    if (!service)
        return fallback;
    try
    {
        return (service->*getter)();
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}
} // namespace

void PibboNftMusicManager::ServiceCall(const std::function<void(Platform::BackgroundMusic&)>& call)
{
    // The service corrects us at the next poll, so a failed call is not worth more than silence.
    if (auto* service = FindService<Platform::BackgroundMusic>())
        try
        {
            call(*service);
        }
        catch (const std::exception&)
        {}
}

void PibboNftMusicManager::ServiceStop()
{
    ServiceCall([](Platform::BackgroundMusic& service) { service.Stop(); });
}

void PibboNftMusicManager::PlayMasterInService(const OwnedTrackPtr& track, const std::string& streamUrl, int seekMs)
{
    // Silences the in-app source first, so that it and the service do not sound together.
    if (_source && _source->IsPlaying())
        _source->Stop();
    _usingAndroidBgService = true;
    // Both are set to the volume the stream starts with, so SendServiceVolume sees no difference
    // and sends nothing until the level really moves.
    _currentVol = _lastSentAndroidVol = BaseVolume;
    const Platform::BackgroundStream stream{
        .TokenId = track->TokenId,
        .Url = streamUrl,
        .Title = track->Name.empty() ? "PibboGo Music NFT" : track->Name,
        .Subtitle = track->CollectionName.empty() ? "PibboNFT" : track->CollectionName,
        .Loop = LoopTrack(),
        .Volume = BaseVolume,
        .StartMs = std::max(0, seekMs),
    };
    auto* service = FindService<Platform::BackgroundMusic>();
    try
    {
        // Thrown so that a missing service takes the same logged path as a failing one. Neither
        // stops the method: the state below is set as playing and left for the poll to correct.
        if (!service)
            throw std::runtime_error("no background playback service");
        service->PlayStream(stream);
    }
    catch (const std::exception& error)
    {
        Log::Warning("[PibboNftMusicManager] Android playStream error: {}", error.what());
    }
    // Puts the next poll a full interval away; one made at once could find the service not yet
    // running and clear the state just set.
    _nextAndroidSyncTime = Time::Unscaled() + AndroidSyncIntervalSec;
    _isLoading = false;
    _isPlaying = true;
    _isPaused = false;
    _activeSource = MusicPlaybackSource::OwnedNftMaster;
    _statusMessage =
        T("Playing in Background APK Mode (Verified Owner)", "Memutar di Mode Background APK (Pemilik Terverifikasi)");
    SetOverride(UseAsGameBgm());
    Changed();
}

void PibboNftMusicManager::SetLoopTrack(bool on)
{
    StoreSetting(PrefLoopKey, on);
    // The source's looping is left alone while it plays a Discover preview. The service is told
    // separately, as it received its loop flag when the stream began.
    if (_activeSource != MusicPlaybackSource::DiscoverPreview && _source)
        _source->SetLoops(on);
    if (_usingAndroidBgService)
        ServiceCall([on](Platform::BackgroundMusic& service) { service.SetLoop(on); });
    Changed();
}

void PibboNftMusicManager::SendServiceVolume()
{
    // The level is compared with the last one sent, not with the previous call, so a slow fade
    // adds up. After sending 0.50, a level of 0.52 is held back and 0.54 goes out, but no sooner
    // than 0.15 seconds after the last.
    if (!_usingAndroidBgService || std::abs(_currentVol - _lastSentAndroidVol) < VolumeStepThreshold ||
        Time::Unscaled() < _nextVolSendTime)
        return;
    const float volume = _currentVol;
    ServiceCall([volume](Platform::BackgroundMusic& service) { service.SetVolume(volume); });
    _lastSentAndroidVol = volume;
    _nextVolSendTime = Time::Unscaled() + VolumeSendIntervalSec;
}

void PibboNftMusicManager::CheckProactiveRefresh()
{
    // An expiry of 0 or less means none is known, and then no refresh is made. With an expiry of
    // 600000 and a margin of 60000, it would start from 540000.
    if (_activeSource != MusicPlaybackSource::OwnedNftMaster || !_usingAndroidBgService || !_currentTrack ||
        _activeStreamExpiresAtMs <= 0 || _proactiveRefreshTriggered ||
        Time::UnixMillis() < _activeStreamExpiresAtMs - ProactiveRefreshMarginMs)
        return;
    // Set before the routine starts, so that later checks do not start a second one while it runs.
    _proactiveRefreshTriggered = true;
    _refreshTokenRoutine = Start(UnlockAndStream(_currentTrack, _playbackNonce, _currentPositionMs, true));
}

void PibboNftMusicManager::SyncFromAndroidServiceIfNeeded()
{
    if (!_usingAndroidBgService && _activeSource != MusicPlaybackSource::OwnedNftMaster)
        return;
    using Service = Platform::BackgroundMusic;
    const bool running = Read(&Service::IsServiceRunning, false);
    const bool playing = Read(&Service::IsPlayingNow, false);
    const bool paused = Read(&Service::IsPausedNow, false);
    const bool buffering = Read(&Service::IsBufferingNow, false);
    const int tokenId = Read(&Service::CurrentTokenId, 0);
    const int position = Read(&Service::PositionMs, 0);
    const int duration = Read(&Service::DurationMs, 0);
    const int errorCode = Read(&Service::LastErrorCode, 0);
    const int completedTokenId = Read(&Service::ConsumeCompletedTokenId, 0);
    const int navDelta = Read(&Service::ConsumePendingNavDelta, 0);

    // Stored before the branches below, because a restart after an error resumes from this
    // position.
    _currentPositionMs = position;
    _currentDurationMs = duration;
    bool changed = buffering != _isBuffering;
    _isBuffering = buffering;

    // A skip from the media controls comes first, then the end of a track, then an error. Each one
    // returns, since it replaces the playback that the rest of the method would compare.
    if (navDelta != 0)
        return navDelta > 0 ? PlayNext() : PlayPrevious();
    // With a single owned track there is no next one, so the harbour theme takes over.
    if (completedTokenId > 0)
        return _ownedTracks.size() > 1 ? PlayNext() : SwitchToHarborTheme();
    if (errorCode != 0)
    {
        // One restart is allowed. A second error, or one without a track to restart, stops
        // playback; the message is set after StopPlayback so that the error is the text left
        // showing.
        if (_androidErrorRetried || !_currentTrack)
        {
            StopPlayback();
            _statusMessage = Format(T("Playback error ({0}).", "Gagal memutar ({0})."), errorCode);
            return Changed();
        }
        // Set before the restart, so that an error from the new attempt takes the branch above and
        // cannot loop.
        _androidErrorRetried = true;
        _restartingAfterServiceError = true;
        return StartUnlockAndPlay(_currentTrack, _currentIndex, _currentPositionMs);
    }

    // An owned track can also play outside the service; the comparison below would then read the
    // idle service as a stop and clear it.
    if (!_usingAndroidBgService)
        return changed ? Changed() : void();
    // Paused counts as alive, so a pause keeps the track and only releases the override of the
    // game music.
    if (running || playing || paused)
    {
        if (playing != _isPlaying || paused != _isPaused)
        {
            _isPlaying = playing;
            _isPaused = paused;
            SetOverride(UseAsGameBgm() && _isPlaying);
            changed = true;
        }
        FollowService(tokenId);
    }
    else
    {
        // Killed, or stopped from the media controls.
        _currentTrack.reset();
        // With this flag down and the source back on the harbour theme, the next poll returns at
        // its first check.
        _usingAndroidBgService = false;
        _isPlaying = _isPaused = false;
        _activeSource = MusicPlaybackSource::HarborTheme;
        _currentIndex = -1;
        SetOverride(false);
        changed = true;
    }
    if (changed)
        Changed();
}

void PibboNftMusicManager::FollowService(int tokenId)
{
    if (tokenId <= 0 || !_currentTrack || _currentTrack->TokenId == tokenId)
        return;
    // The service may have moved to another track by itself. It is followed only if that track is
    // in the owned list; otherwise the current one stays.
    const auto owned = std::ranges::find(_ownedTracks, tokenId, [](const OwnedTrackPtr& t) { return t->TokenId; });
    if (owned == _ownedTracks.end())
        return;
    // The index must move together with the track, as both are handed on when playback restarts
    // after an error.
    _currentIndex = static_cast<int>(owned - _ownedTracks.begin());
    _currentTrack = *owned;
    Changed();
}
} // namespace ZuviQuest::Core
