/*
 * Takes an owned track from request to sound. StartUnlockAndPlay clears the old playback and
 * starts UnlockAndStream, which asks the NFT service for a stream address and passes it to
 * PlayMasterInService or PlayMasterInApp, or gives up through ClearCurrentTrack. Each new start
 * raises _playbackNonce, and the routines compare their own copy with it after waiting, so a late
 * answer cannot touch the playback that replaced them. With silentRefreshOnly the same request
 * merely renews the address, and a failure other than 403 leaves the playback as it is.
 */
#include "Scripts/Core/PibboNftMusicManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/BackgroundMusic.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"

#include <algorithm>

namespace ZuviQuest::Core
{
namespace
{
constexpr float MasterTimeoutSeconds = 25;
/// Larger values of `expiresAt` are already milliseconds.
constexpr std::int64_t LargestExpirySeconds = 9'999'999'999;
constexpr int StatusUnauthorized = 401;
constexpr int StatusForbidden = 403;
constexpr float LastSeekMarginSeconds = 0.1f;
} // namespace

void PibboNftMusicManager::StartUnlockAndPlay(OwnedTrackPtr track, int index, int startMs)
{
    if (!track)
        return;
    // Stopping resets _currentTrack, the index and the flags, so the new values can only be set
    // after it. The track is taken by value because callers pass _currentTrack itself, which the
    // stop resets.
    ++_playbackNonce;
    StopActivePlayback();
    _currentTrack = track;
    _currentIndex = index;
    _activeSource = MusicPlaybackSource::OwnedNftMaster;
    // The mark is used up by this one start: a restart after a service error keeps the record of
    // the retry, any other start clears it.
    if (!std::exchange(_restartingAfterServiceError, false))
        _androidErrorRetried = false;
    Prefs::SetInt(PrefLastTokenIdKey, track->TokenId);
    Prefs::Save();
    _playRoutine = Start(UnlockAndStream(std::move(track), _playbackNonce, startMs, false));
}

Routine<PibboNftMusicManager::RequestOutcome> PibboNftMusicManager::SendUnlock(std::string body)
{
    const HttpResponse response = co_await Http::Send(BuildUnlockRequest(std::move(body)));
    co_return RequestOutcome{response.Status, response.Body, response.IsSuccess(), response.Error};
}

Routine<> PibboNftMusicManager::UnlockAndStream(OwnedTrackPtr track, int nonce, int seekMs, bool silentRefreshOnly)
{
    const std::string wallet = WalletAddress();
    if (wallet.empty())
    {
        if (silentRefreshOnly)
            co_return;
        co_return ClearCurrentTrack(T("Connect Korvane Wallet first.", "Hubungkan Korvane Wallet terlebih dahulu."));
    }
    if (!silentRefreshOnly)
    {
        _isLoading = true;
        _statusMessage =
            Format(T("Verifying on-chain ownership for #{0}...", "Memverifikasi kepemilikan on-chain #{0}..."),
                   track->TokenId);
        Changed();
    }

    const std::string body = ToJson(UnlockRequest{.TokenId = track->TokenId, .Wallet = wallet});
    RequestOutcome outcome = co_await SendUnlock(body);
    if (!IsCurrent(nonce))
        co_return;
    // A 401 gets one more try, and only when signed in: the token is renewed and the request is
    // built anew. A second 401 falls through to the general failure below.
    if (outcome.Status == StatusUnauthorized && ApiClient::Instance() && ApiClient::Instance()->IsAuthenticated())
    {
        const bool renewed = co_await ApiClient::Instance()->EnsureFreshAccessTokenAsync();
        if (!IsCurrent(nonce))
            co_return;
        if (renewed)
        {
            outcome = co_await SendUnlock(body);
            if (!IsCurrent(nonce))
                co_return;
        }
    }

    // Unlike other failures, a 403 ends the playback during a silent refresh too. This routine's
    // own track pointer stays valid for the log after _currentTrack is reset.
    if (outcome.Status == StatusForbidden)
    {
        // Stopping the playback stops this routine too; it runs on to its end all the same.
        ++_playbackNonce;
        StopActivePlayback();
        _activeSource = MusicPlaybackSource::HarborTheme;
        SetOverride(false);
        _statusMessage = T("NFT ownership changed — access revoked", "Kepemilikan NFT berubah — akses dicabut");
        Log::Warning("[PibboNftMusicManager] 403 revoked for #{0}: {1}", track->TokenId, outcome.Body);
        // Told before the fetch replaces the status line with its own.
        Changed();
        co_return RefreshOwnedMusic();
    }
    if (!outcome.Succeeded)
    {
        if (silentRefreshOnly)
            co_return;
        Log::Warning("[PibboNftMusicManager] Unlock failed ({0}): {1}", outcome.Status,
                     outcome.Body.empty() ? outcome.Error : outcome.Body);
        co_return ClearCurrentTrack(
            T("Ownership check denied (NFT not owned by wallet).", "Akses ditolak (NFT tidak dimiliki dompet ini)."));
    }

    const Parsed<UnlockResponse> reply = FromJson<UnlockResponse>(outcome.Body);
    if (!reply)
        Log::Warning("[PibboNftMusicManager] Unlock parse error: {}", reply.Error);
    if (!reply || !reply->Ok || reply->StreamUrl.empty())
    {
        if (silentRefreshOnly)
            co_return;
        co_return ClearCurrentTrack(reply && !reply->Error.empty() ? reply->Error : "Unlock failed");
    }

    const std::string streamUrl = ResolveNftMediaUrl(reply->StreamUrl);
    // The track object is shared with _currentTrack and, if it came from there, the owned list, so
    // the new title shows in both.
    if (!reply->Title.empty())
        track->Name = reply->Title;
    _proactiveRefreshTriggered = false;
    const std::int64_t expiresAt = reply->ExpiresAt;
    // Seconds become milliseconds: 1,700,000,000 turns into 1,700,000,000,000, while a value
    // already that large is kept. Zero and negative values pass through unchanged.
    _activeStreamExpiresAtMs = expiresAt >= 1 && expiresAt <= LargestExpirySeconds ? expiresAt * 1000 : expiresAt;

    if (silentRefreshOnly)
    {
        // Only the service needs the new address; in-app playback runs from a clip that is already
        // downloaded.
        if (_usingAndroidBgService && _activeSource == MusicPlaybackSource::OwnedNftMaster)
        {
            const int positionMs = std::max(0, seekMs);
            ServiceCall([&](Platform::BackgroundMusic& service) { service.RefreshStreamUrl(streamUrl, positionMs); });
        }
        co_return;
    }
    if (PlayInBackground())
        co_return PlayMasterInService(track, streamUrl, seekMs);
    co_await PlayMasterInApp(streamUrl, reply->MimeType, nonce, seekMs);
}

Routine<> PibboNftMusicManager::PlayMasterInApp(std::string streamUrl, std::string mimeType, int nonce, int seekMs)
{
    const std::optional<DecodedAudio> audio = co_await DownloadAudio(streamUrl, mimeType, MasterTimeoutSeconds);
    // Tested before _isLoading is lowered, since by now the flag may belong to a newer track.
    if (!IsCurrent(nonce))
        co_return;
    _isLoading = false;
    if (!audio)
        co_return ClearCurrentTrack(T("Failed to stream audio track.", "Gagal memuat stream audio."));
    if (!audio->Clip)
        co_return ClearCurrentTrack(T("Audio decoder returned empty clip.", "Decoder audio kosong."));

    _loadedClip = audio->Clip;
    _usingAndroidBgService = false;
    _source->SetClip(_loadedClip);
    // Set again for each master because a preview turns looping off on the same source.
    _source->SetLoops(LoopTrack());
    _currentVol = BaseVolume;
    _source->SetVolume(_currentVol);
    const float length = _loadedClip->Length();
    // The start position stays 0.1 s short of the end so that some sound is left: in a 180 s clip,
    // 200,000 ms becomes 179.9 s. A clip of 0.1 s or less starts from its beginning.
    if (seekMs > 0 && length > LastSeekMarginSeconds)
        _source->Seek(
            std::clamp(static_cast<float>(seekMs) / 1000, 0.0f, std::max(0.0f, length - LastSeekMarginSeconds)));
    _source->Play();
    _isPlaying = true;
    _isPaused = false;
    _activeSource = MusicPlaybackSource::OwnedNftMaster;
    _statusMessage =
        T("Playing Verified Owner Master (In-App BGM)", "Memutar Master Pemilik Terverifikasi (BGM Aplikasi)");
    SetOverride(UseAsGameBgm());
    Changed();
}
} // namespace ZuviQuest::Core
