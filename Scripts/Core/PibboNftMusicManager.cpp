/*
 * Holds the playback state and moves it between theme, owned master and preview. Starting or
 * ending a playback follows one pattern: raise _playbackNonce, let StopActivePlayback clear the
 * routines, source and flags, then set the new _activeSource and the override of the game music.
 * OnUpdate drives what happens in between: it cuts previews at their limit, polls the background
 * service, ramps the volume and moves on when a master ends. _isLoading is shared by the
 * owned-list fetch, the unlock and the preview, so _ownedFetchLoading records whether the fetch
 * has a part in it.
 */
#include "Scripts/Core/PibboNftMusicManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/BackgroundMusic.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/Network/PibboVoiceManager.h"

#include <algorithm>

namespace ZuviQuest::Core
{
namespace
{
constexpr auto MusicLinkPrefix = "pibbogo://music";
// The way from 0.68 to 0.12 is 0.56, so at this rate a full duck takes about 0.22 s.
constexpr float DuckRatePerSecond = 2.5f;
constexpr float DuckTolerance = 0.01f;
/// A clip this short, or a play time this close to either end, counts as played through.
constexpr float ShortestClipSeconds = 0.1f;
constexpr float EndToleranceSeconds = 0.05f;
constexpr float StartToleranceSeconds = 0.001f;

bool Setting(const char* key)
{
    // A key that was never stored reads as 1, so each setting is on until the listener turns it
    // off.
    return Prefs::GetInt(key, 1) == 1;
}

bool ShouldDuck()
{
    // Joining a voice room ducks already while it is connecting. A null manager or camera service
    // counts as inactive.
    const auto* voice = PibboVoiceManager::Existing();
    const auto* camera = MobileCameraService::Existing();
    return (voice && (voice->IsConnected() || voice->IsConnecting())) || (camera && camera->IsCameraActive());
}

/// "9" stays 9; a preview cap of 14.5 s shows as 14.
int WholeSeconds(float seconds)
{
    return RoundToInt(seconds);
}
} // namespace

void PibboNftMusicManager::StoreSetting(const char* key, bool on)
{
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
}

PibboNftMusicManager& PibboNftMusicManager::EnsureInstance()
{
    return Ensure();
}

// Lifecycle

void PibboNftMusicManager::OnAwake()
{
    _source = GetNode().Add<AudioSource>(BaseVolume);
    _source->SetLoops(LoopTrack());
}

void PibboNftMusicManager::OnStart()
{
    auto* wallet = KorvaneWalletClient::Instance();
    if (!wallet)
        return;
    // Subscribing alone would miss a wallet that is connected by now, hence the direct refresh
    // below. Without a wallet client nothing is subscribed, and this method does not run again to
    // catch up.
    wallet->OnWalletStateChanged.Subscribe(this, [this] { HandleWalletChanged(); });
    if (wallet->IsConnected())
        RefreshOwnedMusic();
}

void PibboNftMusicManager::OnDestroy()
{
    // The subscribed callback captures this, so it has to go before the object does.
    if (auto* wallet = KorvaneWalletClient::Instance())
        wallet->OnWalletStateChanged.Unsubscribe(this);
    SetOverride(false);
    if (_usingAndroidBgService)
        ServiceStop();
    _coverCache.clear();
    _coverCacheOrder.clear();
    _coverPending.clear();
    _loadedClip.reset();
}

void PibboNftMusicManager::OnPause(bool paused)
{
    _appPaused = paused;
    if (paused)
    {
        // _isPlaying and _isPaused stay as they are: they still say what the listener wants, and
        // ResumeStoppedSource relies on them when the app returns. Playback in the background
        // service goes on.
        if (!_usingAndroidBgService && _source && _source->IsPlaying())
            _source->Pause();
        return;
    }
    ResumeStoppedSource();
    SyncFromAndroidServiceIfNeeded();
}

void PibboNftMusicManager::OnFocus(bool focused)
{
    if (!focused)
        return;
    _appPaused = false;
    SyncFromAndroidServiceIfNeeded();
}

void PibboNftMusicManager::ResumeStoppedSource()
{
    // Restarts only a source that should be sounding but is not. A track the listener paused has
    // _isPaused set and stays silent.
    if (!_usingAndroidBgService && _isPlaying && !_isPaused && _source && _source->Clip() && !_source->IsPlaying())
        _source->Play();
}

// State

bool PibboNftMusicManager::IsPreviewPlaying() const
{
    return _activeSource == MusicPlaybackSource::DiscoverPreview && _isPlaying && !_isPaused;
}

float PibboNftMusicManager::PreviewProgress01() const
{
    // Keeps the division below away from a zero or tiny limit.
    if (_previewMaxSec <= 0.01f)
        return 0;
    return std::clamp(_previewElapsedSec / _previewMaxSec, 0.0f, 1.0f);
}

std::string PibboNftMusicManager::WalletAddress() const
{
    // The empty string stands for no wallet; UnlockAndStream tests for it before sending anything.
    const auto* wallet = KorvaneWalletClient::Instance();
    return wallet ? wallet->ConnectedAddress() : std::string();
}

void PibboNftMusicManager::SetOverride(bool active)
{
    PibboBgmManager::SetExternalNftMusicOverride(active);
}

// Settings

bool PibboNftMusicManager::UseAsGameBgm()
{
    return Setting(PrefUseAsBgmKey);
}

bool PibboNftMusicManager::PlayInBackground()
{
    return Setting(PrefBackgroundModeKey);
}

bool PibboNftMusicManager::LoopTrack()
{
    return Setting(PrefLoopKey);
}

void PibboNftMusicManager::SetUseAsGameBgm(bool on)
{
    StoreSetting(PrefUseAsBgmKey, on);
    // A preview takes the place of the theme whatever the setting says, a master only when it is
    // on, and the theme itself never does. While nothing plays the override stays off.
    const bool replacesTheme = _activeSource == MusicPlaybackSource::DiscoverPreview ||
                               (_activeSource == MusicPlaybackSource::OwnedNftMaster && on);
    SetOverride(_isPlaying && replacesTheme);
    Changed();
}

void PibboNftMusicManager::SetPlayInBackground(bool on)
{
    // Stored first because the restart below reads the setting again to choose between service and
    // app. Turning it on does not move a track that is already playing in the app; it counts from
    // the next start.
    StoreSetting(PrefBackgroundModeKey, on);
    if (!on && _usingAndroidBgService)
    {
        // Read before the service is stopped and the restart resets it to 0, so the track goes on
        // in the app from where it was.
        const int positionMs = _currentPositionMs;
        ServiceStop();
        _usingAndroidBgService = false;
        if (_activeSource == MusicPlaybackSource::OwnedNftMaster && _currentTrack && _isPlaying)
            StartUnlockAndPlay(_currentTrack, _currentIndex, positionMs);
    }
    Changed();
}

// The lists

void PibboNftMusicManager::RefreshOwnedMusic()
{
    _syncRoutine.Stop();
    // A replaced fetch never finishes, so its share of the loading flag ends here.
    if (std::exchange(_ownedFetchLoading, false) && !_playRoutine.IsRunning() && !_previewRoutine.IsRunning())
        _isLoading = false;
    _syncRoutine = Start(FetchOwnedMusic());
}

void PibboNftMusicManager::RefreshDiscoverMusic()
{
    _discoverRoutine.Stop();
    // The stopped fetch can no longer lower its flag. This one is not shared, so it can be cleared
    // without a test.
    _isDiscoverLoading = false;
    _discoverRoutine = Start(FetchDiscoverMusic());
}

void PibboNftMusicManager::HandleWalletChanged()
{
    const auto* wallet = KorvaneWalletClient::Instance();
    if (wallet && wallet->IsConnected())
        return RefreshOwnedMusic();

    // The fetch still running was for the wallet that has gone; its answer must not refill the list.
    _syncRoutine.Stop();
    if (std::exchange(_ownedFetchLoading, false) && !_playRoutine.IsRunning() && !_previewRoutine.IsRunning())
        _isLoading = false;
    // Only a master depends on the wallet; a running preview plays on.
    if (_activeSource == MusicPlaybackSource::OwnedNftMaster)
        SwitchToHarborTheme();
    _ownedTracks.clear();
    Changed();
}

// Playback

void PibboNftMusicManager::StopActivePlayback()
{
    // Leaves _playbackNonce, _activeSource, the override and the status line alone and does not
    // raise OnStateChanged: all that is up to the caller. The owned-list fetch also runs on.
    // Callers raise the nonce first, so that a routine which still resumes finds itself out of
    // date.
    _playRoutine.Stop();
    _previewRoutine.Stop();
    _refreshTokenRoutine.Stop();
    if (_usingAndroidBgService)
    {
        ServiceStop();
        _usingAndroidBgService = false;
    }
    if (_source)
    {
        _source->Stop();
        // Without a clip, TogglePlayPause cannot mistake the old sound for the current track and
        // resume it.
        _source->SetClip(nullptr);
    }
    _loadedClip.reset();
    _currentTrack.reset();
    _activeDiscoverTrack.reset();
    _currentIndex = -1;
    _isLoading = _isPlaying = _isPaused = _isBuffering = false;
    // _isLoading has just been cleared for everyone, so the fetch gives up its share. If it kept
    // it, a later refresh could take the flag for its own when it belongs to the track started
    // next.
    _ownedFetchLoading = false;
    _previewElapsedSec = 0;
    _currentPositionMs = _currentDurationMs = 0;
    _activeStreamExpiresAtMs = 0;
    _proactiveRefreshTriggered = false;
}

void PibboNftMusicManager::ReturnToTheme(std::string status)
{
    // Listeners are told last, when source, override and status line already agree.
    ++_playbackNonce;
    StopActivePlayback();
    _activeSource = MusicPlaybackSource::HarborTheme;
    SetOverride(false);
    _statusMessage = std::move(status);
    Changed();
}

void PibboNftMusicManager::StopPlayback()
{
    ReturnToTheme(T("Harbor Theme (PibboGo Default)", "Tema Harbor (Default PibboGo)"));
}

void PibboNftMusicManager::SwitchToHarborTheme()
{
    if (!PibboBgmManager::Enabled())
        PibboBgmManager::SetEnabled(true);
    StopPlayback();
}

void PibboNftMusicManager::ClearCurrentTrack(std::string status)
{
    // Meant for an unlock that failed before any sound started. It runs inside that routine, so it
    // neither stops routines nor raises the nonce; the audio was already stopped by
    // StartUnlockAndPlay.
    _currentTrack.reset();
    _isLoading = false;
    _activeSource = MusicPlaybackSource::HarborTheme;
    _currentIndex = -1;
    SetOverride(false);
    _statusMessage = std::move(status);
    Changed();
}

void PibboNftMusicManager::PlayTrackAtIndex(int index)
{
    const int count = static_cast<int>(_ownedTracks.size());
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return;
    // The remainder of a negative number is negative in C++, hence the added count: with 5 tracks,
    // -1 gives -1, then 4, the last track; 5 gives 0.
    const int wrapped = ((index % count) + count) % count;
    StartUnlockAndPlay(_ownedTracks[static_cast<std::size_t>(wrapped)], wrapped, 0);
}

void PibboNftMusicManager::PlayTrackByTokenId(int tokenId)
{
    const auto owned = std::ranges::find(_ownedTracks, tokenId, [](const OwnedTrackPtr& t) { return t->TokenId; });
    if (owned != _ownedTracks.end())
        return PlayTrackAtIndex(static_cast<int>(owned - _ownedTracks.begin()));
    if (tokenId <= 0)
        return;
    auto track = std::make_shared<OwnedMusicTrack>();
    track->TokenId = tokenId;
    track->Name = Format("Music NFT #{0}", tokenId);
    track->ProtectedMaster = true;
    StartUnlockAndPlay(std::move(track), -1, 0);
}

void PibboNftMusicManager::PlayNext()
{
    if (_activeSource == MusicPlaybackSource::DiscoverPreview && !_discoverTracks.empty())
    {
        // Matched by token id rather than by pointer, so a track from an earlier list is still
        // found in a newer one. A track that is no longer listed leads to the first entry.
        const auto listed = _activeDiscoverTrack ? std::ranges::find(_discoverTracks, _activeDiscoverTrack->TokenId,
                                                                     [](const auto& t) { return t->TokenId; })
                                                 : _discoverTracks.end();
        // The test for a missing track comes first, because listed + 1 is not allowed on the end
        // iterator.
        const bool atEnd = listed == _discoverTracks.end() || listed + 1 == _discoverTracks.end();
        return PlayDiscoverPreview(atEnd ? _discoverTracks.front() : *(listed + 1));
    }
    if (!_ownedTracks.empty())
        PlayTrackAtIndex(_currentIndex + 1);
}

void PibboNftMusicManager::PlayPrevious()
{
    if (_activeSource == MusicPlaybackSource::DiscoverPreview && !_discoverTracks.empty())
    {
        const auto listed = _activeDiscoverTrack ? std::ranges::find(_discoverTracks, _activeDiscoverTrack->TokenId,
                                                                     [](const auto& t) { return t->TokenId; })
                                                 : _discoverTracks.end();
        const bool atStart = listed == _discoverTracks.end() || listed == _discoverTracks.begin();
        return PlayDiscoverPreview(atStart ? _discoverTracks.back() : *(listed - 1));
    }
    // Index -1, a track from outside the list, goes to the last entry like index 0. Plain
    // subtraction would give -2, which PlayTrackAtIndex wraps to 3 of 5 tracks instead of 4.
    if (!_ownedTracks.empty())
        PlayTrackAtIndex(_currentIndex <= 0 ? static_cast<int>(_ownedTracks.size()) - 1 : _currentIndex - 1);
}

void PibboNftMusicManager::TogglePlayPause()
{
    // While loading there is no finished state to toggle, and a second start would only replace
    // the first.
    if (_isLoading)
        return;
    if (_activeSource == MusicPlaybackSource::DiscoverPreview)
    {
        if (!_activeDiscoverTrack)
            return SwitchToHarborTheme();
        if (_isPlaying && !_isPaused)
        {
            _isPlaying = false;
            _isPaused = true;
            if (_source->IsPlaying())
                _source->Pause();
            // A paused preview gives the game music back; resuming takes it away again.
            SetOverride(false);
        }
        else if (_isPaused && _source->Clip() && _loadedClip)
        {
            _source->Play();
            _isPlaying = true;
            _isPaused = false;
            SetOverride(true);
        }
        else
            return PlayDiscoverPreview(_activeDiscoverTrack);
        return Changed();
    }

    if (!_currentTrack)
    {
        if (!_ownedTracks.empty())
            PlayTrackAtIndex(0);
        return;
    }
    if (!_isPlaying || _isPaused)
    {
        _isPlaying = true;
        _isPaused = false;
        // Three ways to go on: the service resumes its own stream, a loaded clip continues in the
        // app, and with neither the track is unlocked again at the last known position. That last
        // way resets the two flags set above until sound starts.
        if (_usingAndroidBgService)
            ServiceCall([](Platform::BackgroundMusic& service) { service.Resume(); });
        else if (_source->Clip())
            _source->Play();
        else
            StartUnlockAndPlay(_currentTrack, _currentIndex, _currentPositionMs);
        SetOverride(UseAsGameBgm());
    }
    else
    {
        _isPlaying = false;
        _isPaused = true;
        if (_usingAndroidBgService)
            ServiceCall([](Platform::BackgroundMusic& service) { service.Pause(); });
        else
            _source->Pause();
        SetOverride(false);
    }
    Changed();
}

// The preview

void PibboNftMusicManager::PlayDiscoverPreview(DiscoverTrackPtr track)
{
    if (!track)
        return;
    // The address is settled before anything is stopped, so a track without one changes only the
    // status line and the current sound goes on. The full media address is a fallback only for
    // tracks without a protected master.
    std::string url = ResolveNftMediaUrl(track->PreviewUrl);
    if (url.empty() && !track->ProtectedMaster)
        url = ResolveNftMediaUrl(track->MediaUrl);
    if (url.empty())
    {
        _statusMessage = T("Preview unavailable for this track.", "Pratinjau tidak tersedia untuk lagu ini.");
        return Changed();
    }

    ++_playbackNonce;
    StopActivePlayback();
    _activeDiscoverTrack = track;
    _activeSource = MusicPlaybackSource::DiscoverPreview;
    // The catalogue can shorten the preview but not extend it: 10 stays 10, 40 becomes 15, and 0
    // or less becomes 15.
    _previewMaxSec =
        static_cast<float>(track->PreviewSec <= 0 ? MaxPreviewSeconds : std::min(MaxPreviewSeconds, track->PreviewSec));
    _previewElapsedSec = 0;
    _isPlaying = _isPaused = false;
    _isLoading = true;
    _statusMessage = T("Loading preview: ", "Memuat pratinjau: ") + track->Name + "...";
    Changed();
    _previewRoutine = Start(DownloadPreview(std::move(track), std::move(url), _playbackNonce));
}

Routine<> PibboNftMusicManager::DownloadPreview(DiscoverTrackPtr track, std::string url, int nonce)
{
    const std::optional<DecodedAudio> audio = co_await DownloadAudio(url, track->MimeType, 20);
    // A newer start has already set its own source and flags, so an outdated download must leave
    // without touching them.
    if (!IsCurrent(nonce))
        co_return;
    _isLoading = false;
    // No result means the download failed, a null clip that it held no sound. Both return to the
    // theme but show different messages.
    if (!audio || !audio->Clip)
    {
        _activeDiscoverTrack.reset();
        _activeSource = MusicPlaybackSource::HarborTheme;
        SetOverride(false);
        _statusMessage = audio ? T("Preview audio empty.", "Audio pratinjau kosong.")
                               : T("Preview stream failed.", "Gagal memuat pratinjau audio.");
        co_return Changed();
    }
    _loadedClip = audio->Clip;
    _usingAndroidBgService = false;
    _source->SetClip(_loadedClip);
    // A looping source would not stop at the end of a clip shorter than the limit, and
    // WatchPreview waits for that stop.
    _source->SetLoops(false);
    _currentVol = BaseVolume;
    _source->SetVolume(_currentVol);
    _source->Play();
    _previewElapsedSec = 0;
    _isPlaying = true;
    _isPaused = false;
    SetOverride(true);
    _statusMessage =
        Format(T("Previewing ({0}s): {1}", "Pratinjau ({0}d): {1}"), WholeSeconds(_previewMaxSec), track->Name);
    Changed();
}

// Every frame

void PibboNftMusicManager::OnUpdate()
{
    if (_activeSource == MusicPlaybackSource::DiscoverPreview)
    {
        WatchPreview();
        // The preview may just have ended and reset the state, which leaves nothing more to do in
        // this frame.
        if (_activeSource != MusicPlaybackSource::DiscoverPreview)
            return;
    }
    // Placed before the test for playing, so that the service is asked while paused as well.
    // Unscaled time keeps the interval at one second when game time is slowed or halted.
    if (_usingAndroidBgService && Time::Unscaled() >= _nextAndroidSyncTime)
    {
        _nextAndroidSyncTime = Time::Unscaled() + AndroidSyncIntervalSec;
        SyncFromAndroidServiceIfNeeded();
    }
    if (!_isPlaying || _isPaused)
        return;
    Duck();
    CheckProactiveRefresh();
    WatchInAppEnd();
}

bool PibboNftMusicManager::ClipHasEnded(const AudioSource& source, float limitSeconds)
{
    // Meant for a source that has stopped and has a clip; neither is tested here. A play time near
    // 0 counts as the end because a finished source may have gone back to the start, so a source
    // that has just begun would pass as ended too. For a 180 s clip with a limit of 180, the end
    // counts from 179.95 s.
    const float length = source.Clip()->Length();
    const float playTime = source.PlayTime();
    return length <= ShortestClipSeconds || playTime >= std::min(limitSeconds, length - EndToleranceSeconds) ||
           playTime <= StartToleranceSeconds;
}

void PibboNftMusicManager::WatchPreview()
{
    // A source silenced by the pausing app would look like one that had finished.
    if (_appPaused || !_isPlaying || _isPaused || !_source)
        return;
    bool ended = false;
    // The elapsed time is taken only while sound plays, so the last value survives if the source
    // falls back to 0 on stopping. With a limit of 15 s, a 30 s clip is cut at 15 while still
    // playing; a 12 s clip ends once it has stopped.
    if (_source->IsPlaying())
        _previewElapsedSec = _source->PlayTime();
    else if (_source->Clip())
    {
        const float length = _source->Clip()->Length();
        ended = length <= ShortestClipSeconds ||
                _previewElapsedSec >= std::min(_previewMaxSec, length - EndToleranceSeconds) ||
                _source->PlayTime() <= StartToleranceSeconds;
    }
    if (ended || _previewElapsedSec >= _previewMaxSec)
        ReturnToTheme(T("Preview finished — Harbor Theme restored.", "Pratinjau selesai — kembali ke Tema Harbor."));
}

void PibboNftMusicManager::WatchInAppEnd()
{
    // The source must have stopped by itself: a paused app, a looping track and the service's own
    // playback are not judged here.
    if (_appPaused || _activeSource != MusicPlaybackSource::OwnedNftMaster || _usingAndroidBgService || !_source ||
        !_source->Clip() || _source->IsPlaying() || LoopTrack())
        return;
    const float length = _source->Clip()->Length();
    // A source that was halted midway is not finished and must not skip to the next track.
    if (!ClipHasEnded(*_source, length))
        return;
    if (_ownedTracks.size() > 1)
        PlayNext();
    else
        SwitchToHarborTheme();
}

void PibboNftMusicManager::Duck()
{
    const float target = ShouldDuck() ? DuckedVolume : BaseVolume;
    // Moves by elapsed time, so the ramp lasts equally long at any frame rate, and does so even
    // while game time is halted. Within 0.01 of the target the volume is left alone.
    if (std::abs(_currentVol - target) > DuckTolerance)
        _currentVol = StepToward(_currentVol, target, DuckRatePerSecond * Time::UnscaledDelta());
    if (!_usingAndroidBgService && _source)
        _source->SetVolume(_currentVol);
    // Tested on every playing frame, not only those in which the volume moved: the ramp is over before the last
    // change has had its turn to be sent.
    SendServiceVolume();
}

// Links

bool PibboNftMusicManager::HandleMusicDeepLink(const std::string& link)
{
    if (Text::Trim(link).empty() || !Text::StartsWithIgnoreCase(link, MusicLinkPrefix))
        return false;
    const auto question = link.find('?');
    // A music link without parameters is still recognised, so the answer is true although there is
    // nothing to queue.
    if (question == std::string::npos || question + 1 == link.size())
        return true;

    int candidate = 0;
    for (const std::string& part : Text::Split(std::string_view(link).substr(question + 1), "&"))
    {
        // The text is split at & and = before unescaping, so an escaped separator inside a value
        // does not break it apart. Parts without a key are passed over.
        const auto equals = part.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        const std::string key = Text::ToLower(Text::Trim(Url::Unescape(std::string_view(part).substr(0, equals))));
        if (key != "tokenid" && key != "id")
            continue;
        // The last readable number wins: id=7&tokenid=42 gives 42, while id=7&tokenid=x keeps 7.
        if (const auto value = ParseInt(Text::Trim(Url::Unescape(std::string_view(part).substr(equals + 1)))))
            candidate = *value;
    }
    if (candidate > 0)
    {
        // Noted before the refresh starts, so the token is already waiting when the new fetch
        // runs.
        _pendingDeepLinkTokenId = candidate;
        RefreshOwnedMusic();
    }
    return true;
}
} // namespace ZuviQuest::Core
