#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/JsonRecord.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Game.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine
{
class AudioSource;
}

namespace Platform
{
class BackgroundMusic;
}

namespace ZuviQuest::Core
{
/// What plays.
enum class MusicPlaybackSource
{
    HarborTheme,    ///< No NFT audio; the theme music is the default.
    OwnedNftMaster, ///< An owned track's master.
    DiscoverPreview ///< A catalogue preview.
};

/// How a catalogue track is listed. A word the app does not know, and none, is `Other`.
enum class MusicListingStatus
{
    Other,
    Auction
};

constexpr std::array<EnumWord<MusicListingStatus>, 2> JsonWords(MusicListingStatus)
{
    return {{{MusicListingStatus::Other, ""}, {MusicListingStatus::Auction, "auction"}}};
}

/// Which decoder a piece of audio needs.
enum class NftAudioType
{
    Wav,
    OggVorbis,
    Mpeg
};

/// The one music service of the app: what plays instead of, or over, the theme music. It keeps the wallet's owned music
/// NFTs and the public catalogue, a small cache of covers and the listener settings, unlocks owned masters through the
/// NFT service and plays them itself or hands them to the device's background playback service, ducks under voice rooms
/// and the camera, follows the wallet link and `pibbogo://music` links, and raises `OnStateChanged` after every visible
/// change. Main thread only.
class PibboNftMusicManager : public Singleton<PibboNftMusicManager>
{
public:
    /// One music NFT held by the wallet.
    struct OwnedMusicTrack
    {
        std::int32_t TokenId = 0;
        std::int32_t CollectionId = 0;
        std::string CollectionName;
        std::int32_t CollectionRoyaltyBps = 0;
        std::string Name;
        std::string Description;
        std::int32_t Rarity = 0;
        std::string RarityName;
        std::string CoverUrl;
        std::string PreviewUrl;
        std::string MimeType;
        std::int32_t DurationSec = 0;
        bool ProtectedMaster = false;
        bool MetadataVerified = false;
        std::string Owner;
        std::string Creator;
        JSON_FIELDS(TokenId, CollectionId, CollectionName, CollectionRoyaltyBps, Name, Description, Rarity, RarityName,
                    CoverUrl, PreviewUrl, MimeType, DurationSec, ProtectedMaster, MetadataVerified, Owner, Creator)
    };

    /// One audio NFT of the public catalogue. Prices are decimal integers in base units of the listing's currency.
    struct DiscoverMusicTrack
    {
        std::int32_t TokenId = 0;
        std::int32_t CollectionId = 0;
        std::string CollectionName;
        std::int32_t CollectionRoyaltyBps = 0;
        std::string Name;
        std::string Description;
        std::int32_t Rarity = 0;
        std::string RarityName;
        std::string CoverUrl;
        std::string PreviewUrl;
        std::string MediaUrl;
        std::string MimeType;
        std::int32_t DurationSec = 0;
        std::int32_t PreviewSec = 0; ///< 0 or less: none given.
        bool ProtectedMaster = false;
        bool MetadataVerified = false;
        std::string Owner;
        std::string Creator;
        std::optional<std::int32_t> ActiveAssetTag; ///< 1 KVN, 2 PIBBO, else KUSD; absent without a listing.
        std::string ActivePrice;
        std::string LastSalePrice;
        /// Written in any letter case.
        KnownWord<MusicListingStatus> StatusTag;
        JSON_FIELDS(TokenId, CollectionId, CollectionName, CollectionRoyaltyBps, Name, Description, Rarity, RarityName,
                    CoverUrl, PreviewUrl, MediaUrl, MimeType, DurationSec, PreviewSec, ProtectedMaster,
                    MetadataVerified, Owner, Creator, ActiveAssetTag, ActivePrice, LastSalePrice, StatusTag)
    };

    using OwnedTrackPtr = std::shared_ptr<OwnedMusicTrack>;
    using DiscoverTrackPtr = std::shared_ptr<DiscoverMusicTrack>;

    struct WalletMusicResponse
    {
        bool Ok = false;
        std::string Wallet;
        std::int32_t Count = 0;
        std::vector<OwnedTrackPtr> Tracks;
        JSON_FIELDS(Ok, Wallet, Count, Tracks)
    };

    struct DiscoverMusicResponse
    {
        bool Ok = false;
        std::vector<DiscoverTrackPtr> Tokens;
        JSON_FIELDS(Ok, Tokens)
    };

    struct UnlockRequest
    {
        std::int32_t TokenId = 0;
        std::string Wallet;
        std::string ClientSource = "pibbogo-apk";
        JSON_FIELDS(TokenId, Wallet, ClientSource)
    };

    struct UnlockResponse
    {
        bool Ok = false;
        std::string Error;
        std::int32_t TokenId = 0;
        std::string StreamUrl;
        std::int64_t ExpiresAt = 0; ///< Unix seconds or milliseconds.
        std::string MimeType;
        std::string Title;
        std::string CollectionName;
        JSON_FIELDS(Ok, Error, TokenId, StreamUrl, ExpiresAt, MimeType, Title, CollectionName)
    };

    static constexpr float BaseVolume = 0.68f;
    static constexpr float DuckedVolume = 0.12f;
    static constexpr int MaxCoverCacheCount = 24;
    static constexpr float AndroidSyncIntervalSec = 1.0f;
    static constexpr std::int64_t ProactiveRefreshMarginMs = 90'000;
    static constexpr int MaxPreviewSeconds = 15;

    static constexpr auto PrefUseAsBgmKey = "pibbogo.nftmusic.use_as_bgm";
    static constexpr auto PrefBackgroundModeKey = "pibbogo.nftmusic.bg_service";
    static constexpr auto PrefLoopKey = "pibbogo.nftmusic.loop";
    static constexpr auto PrefLastTokenIdKey = "pibbogo.nftmusic.last_token_id";

    /// The instance, made on a hidden top-level node when there is none.
    static PibboNftMusicManager& EnsureInstance();

    // The NFT service

    /// Scheme and host of the NFT service, without a closing slash.
    static std::string NftOriginBase();
    /// `NftOriginBase` and "/nft-api".
    static std::string NftApiBase();
    /// Scheme and host of the IPFS gateway, without a closing slash.
    static std::string IpfsGatewayBase();
    /// A media address from the service as one to fetch: http(s) as it is, `ipfs://` through the gateway, any other
    /// below the service's origin; empty for a blank one.
    static std::string ResolveNftMediaUrl(std::string_view raw);
    /// WAV, then Ogg, by the type or the address, else MPEG.
    static NftAudioType InferAudioType(std::string_view mimeType, std::string_view address);
    /// The unlock POST for `body`, with a fresh bearer token when signed in.
    static HttpRequest BuildUnlockRequest(std::string body);

    // State

    const std::vector<OwnedTrackPtr>& OwnedTracks() const { return _ownedTracks; }
    const std::vector<DiscoverTrackPtr>& DiscoverTracks() const { return _discoverTracks; }
    MusicPlaybackSource ActiveSource() const { return _activeSource; }
    /// The owned track being played or prepared; it may not be one of `OwnedTracks`.
    const OwnedTrackPtr& CurrentTrack() const { return _currentTrack; }
    const DiscoverTrackPtr& ActiveDiscoverTrack() const { return _activeDiscoverTrack; }
    /// Of `CurrentTrack` in `OwnedTracks`; -1 when it is not from the list.
    int CurrentIndex() const { return _currentIndex; }
    /// While the owned list is fetched, a track is unlocked or downloaded, or a preview downloads.
    bool IsLoading() const { return _isLoading; }
    bool IsDiscoverLoading() const { return _isDiscoverLoading; }
    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _isPaused; }
    /// Reported by the background service only.
    bool IsBuffering() const { return _isBuffering; }
    bool IsPreviewPlaying() const;
    float PreviewElapsedSec() const { return _previewElapsedSec; }
    float PreviewMaxSec() const { return _previewMaxSec; }
    /// 0..1.
    float PreviewProgress01() const;
    /// Of the background service's stream; 0 otherwise.
    int CurrentPositionMs() const { return _currentPositionMs; }
    int CurrentDurationMs() const { return _currentDurationMs; }
    const std::string& StatusMessage() const { return _statusMessage; }
    const std::string& DiscoverStatusMessage() const { return _discoverStatusMessage; }

    /// Raised after every visible change; says nothing of what changed.
    Event<> OnStateChanged;

    // Listener settings, stored at once

    /// An owned master replaces the theme music rather than playing over it.
    static bool UseAsGameBgm();
    void SetUseAsGameBgm(bool on);
    /// Owned masters play in the background service rather than in the app.
    static bool PlayInBackground();
    void SetPlayInBackground(bool on);
    /// An owned master repeats.
    static bool LoopTrack();
    void SetLoopTrack(bool on);

    // Operations

    /// Each replaces a fetch of the same kind that is still running.
    void RefreshOwnedMusic();
    void RefreshDiscoverMusic();
    /// Wraps the index both ways; nothing on an empty list.
    void PlayTrackAtIndex(int index);
    /// An id outside the list still starts: the service decides whether the wallet owns it.
    void PlayTrackByTokenId(int tokenId);
    void PlayNext();
    void PlayPrevious();
    void TogglePlayPause();
    /// Stops all NFT audio and returns to the theme.
    void StopPlayback();
    /// The same, and switches the game music on when it is off.
    void SwitchToHarborTheme();
    void PlayDiscoverPreview(DiscoverTrackPtr track);
    /// Queues the token of a `pibbogo://music` link for the owned list; false when the text is no such link.
    bool HandleMusicDeepLink(const std::string& link);
    /// The cached cover of the address, or null.
    TexturePtr GetCoverTexture(std::string_view coverUrl) const;
    /// Downloads the cover unless it is cached or on its way; `OnStateChanged` follows its arrival.
    void RequestCoverArt(std::string_view coverUrl);
    /// The one way an owned track starts: a fresh unlock, then playback from `startMs`.
    void StartUnlockAndPlay(OwnedTrackPtr track, int index, int startMs);

private:
    struct RequestOutcome
    {
        int Status = 0;
        std::string Body;
        bool Succeeded = false;
        std::string Error;
    };

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    void Changed() { OnStateChanged.Raise(); }
    static void StoreSetting(const char* key, bool on);
    bool IsCurrent(int nonce) const { return nonce == _playbackNonce; }
    void StopActivePlayback();
    void ReturnToTheme(std::string status);
    void ClearCurrentTrack(std::string status);
    void SetOverride(bool active);
    void HandleWalletChanged();
    std::string WalletAddress() const;

    Routine<> FetchOwnedMusic();
    Routine<> FetchDiscoverMusic();
    Routine<> DownloadPreview(DiscoverTrackPtr track, std::string url, int nonce);
    Routine<> DownloadCover(std::string url);
    Routine<> UnlockAndStream(OwnedTrackPtr track, int nonce, int seekMs, bool silentRefreshOnly);
    static Routine<RequestOutcome> SendUnlock(std::string body);
    Routine<> PlayMasterInApp(std::string streamUrl, std::string mimeType, int nonce, int seekMs);
    void PlayMasterInService(const OwnedTrackPtr& track, const std::string& streamUrl, int seekMs);
    /// Nothing when the download failed; a null clip when it held no sound.
    static Routine<std::optional<DecodedAudio>> DownloadAudio(std::string url, std::string mimeType,
                                                              float timeoutSeconds);

    void WatchPreview();
    void WatchInAppEnd();
    void Duck();
    void SendServiceVolume();
    void CheckProactiveRefresh();
    void ResumeStoppedSource();
    static bool ClipHasEnded(const AudioSource& source, float limitSeconds);

    // The background service
    /// A missing service, or one that throws, is passed over.
    static void ServiceCall(const std::function<void(Platform::BackgroundMusic&)>& call);
    void SyncFromAndroidServiceIfNeeded();
    void FollowService(int tokenId);
    void ServiceStop();

    std::vector<OwnedTrackPtr> _ownedTracks;
    std::vector<DiscoverTrackPtr> _discoverTracks;
    MusicPlaybackSource _activeSource = MusicPlaybackSource::HarborTheme;
    OwnedTrackPtr _currentTrack;
    DiscoverTrackPtr _activeDiscoverTrack;
    int _currentIndex = -1;
    bool _isLoading = false;
    bool _isDiscoverLoading = false;
    bool _isPlaying = false;
    bool _isPaused = false;
    bool _isBuffering = false;
    float _previewElapsedSec = 0;
    float _previewMaxSec = static_cast<float>(MaxPreviewSeconds);
    int _currentPositionMs = 0;
    int _currentDurationMs = 0;
    std::string _statusMessage;
    std::string _discoverStatusMessage;

    Ref<AudioSource> _source;
    AudioClipPtr _loadedClip;
    RoutineHandle _playRoutine;
    RoutineHandle _previewRoutine;
    RoutineHandle _syncRoutine;
    RoutineHandle _discoverRoutine;
    RoutineHandle _refreshTokenRoutine;
    bool _ownedFetchLoading = false; ///< The owned-list fetch's share of `_isLoading`.

    bool _usingAndroidBgService = false;
    bool _appPaused = false;
    float _currentVol = BaseVolume;
    float _lastSentAndroidVol = BaseVolume;
    float _nextVolSendTime = 0;
    float _nextAndroidSyncTime = 0;
    int _pendingDeepLinkTokenId = 0;
    int _playbackNonce = 0;
    std::int64_t _activeStreamExpiresAtMs = 0;
    bool _proactiveRefreshTriggered = false;
    bool _androidErrorRetried = false;
    bool _restartingAfterServiceError = false;

    std::map<std::string, TexturePtr> _coverCache;
    std::vector<std::string> _coverCacheOrder;
    std::set<std::string> _coverPending;
};
} // namespace ZuviQuest::Core
