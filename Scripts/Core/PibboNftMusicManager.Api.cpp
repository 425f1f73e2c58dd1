/*
 * Fetches what the music manager needs from the NFT server: the owned tracks, the public
 * catalogue, audio data and cover pictures. The two list fetches set a loading flag and message,
 * announce them, wait for the reply, then store the result and announce again. Media addresses
 * pass through ResolveNftMediaUrl, whose result is also the key of the cover cache, so asking for
 * a cover and looking it up must both use it. Covers arrive in the background: RequestCoverArt
 * starts a download and GetCoverTexture returns null until it is done.
 */
#include "Scripts/Core/PibboNftMusicManager.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Scene/Jobs.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr float ListTimeoutSeconds = 12;
constexpr float CoverTimeoutSeconds = 12;
constexpr float UnlockTimeoutSeconds = 15;
// Appended straight to NftApiBase, which has no slash at its end, so the leading slash must stay.
constexpr auto CataloguePath = "/tokens?mediaType=audio&limit=50";

std::string Origin(std::string_view key)
{
    // The callers add paths that begin with a slash; one left at the end of the setting would
    // double it.
    return Text::TrimEnd(Settings::Text(key), "/");
}

const char* Extension(NftAudioType type)
{
    switch (type)
    {
    case NftAudioType::Wav: return ".wav";
    case NftAudioType::OggVorbis: return ".ogg";
    // Leaves the switch for the shared return, so a value outside the enum also gets ".mp3".
    case NftAudioType::Mpeg: break;
    }
    return ".mp3";
}
} // namespace

std::string PibboNftMusicManager::NftOriginBase()
{
    return Origin("nft.originUrl");
}

std::string PibboNftMusicManager::NftApiBase()
{
    return NftOriginBase() + "/nft-api";
}

std::string PibboNftMusicManager::IpfsGatewayBase()
{
    return Origin("nft.ipfsGatewayUrl");
}

std::string PibboNftMusicManager::ResolveNftMediaUrl(std::string_view raw)
{
    // The checks run from the most specific form to the least: full web addresses pass unchanged,
    // IPFS ones go to the gateway, and the rest are taken as paths on the NFT server. A blank
    // input gives an empty string, which RequestCoverArt relies on to skip it.
    const std::string address = Text::Trim(raw);
    if (address.empty())
        return {};
    if (Text::StartsWithIgnoreCase(address, "http://") || Text::StartsWithIgnoreCase(address, "https://"))
        return address;
    // The prefix has seven characters, hence substr(7). Slashes after it are dropped, so a rest of
    // "/abc/1.png" and one of "abc/1.png" both become "/ipfs/abc/1.png" on the gateway.
    if (Text::StartsWithIgnoreCase(address, "ipfs://"))
        return IpfsGatewayBase() + "/ipfs/" + Text::TrimStart(std::string_view(address).substr(7), "/");
    if (address.starts_with('/'))
        return NftOriginBase() + address;
    return NftOriginBase() + "/" + address;
}

NftAudioType PibboNftMusicManager::InferAudioType(std::string_view mimeType, std::string_view address)
{
    const std::string type = Text::ToLower(mimeType);
    const std::string url = Text::ToLower(address);
    const auto has = [](const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    };
    // The address is searched anywhere, not just at its end, so a query after the extension does
    // no harm. WAV is tested first: a type of "audio/ogg" with ".wav" in the address counts as
    // WAV. With no hint at all the answer is MPEG.
    if (has(type, "wav") || has(url, ".wav"))
        return NftAudioType::Wav;
    if (has(type, "ogg") || has(url, ".ogg"))
        return NftAudioType::OggVorbis;
    return NftAudioType::Mpeg;
}

HttpRequest PibboNftMusicManager::BuildUnlockRequest(std::string body)
{
    HttpRequest request{.Method = "POST",
                        .Url = NftApiBase() + "/media/unlock",
                        .Headers = {{"Content-Type", "application/json"}, {"X-PibboGo-Client", "apk"}},
                        .Body = std::move(body),
                        .TimeoutSeconds = UnlockTimeoutSeconds};
    const auto* api = ApiClient::Instance();
    // The token is added only for a signed-in session that has one; otherwise the request goes out
    // without the header, and the server decides.
    if (api && api->IsAuthenticated() && !api->AccessToken().empty())
        request.Headers.emplace_back("Authorization", "Bearer " + api->AccessToken());
    return request;
}

// The strings are taken by value because the routine goes on after its caller has moved on; a
// reference could dangle across the wait. A failed request gives an empty result without trying to
// decode.
Routine<std::optional<DecodedAudio>> PibboNftMusicManager::DownloadAudio(std::string url, std::string mimeType,
                                                                         float timeoutSeconds)
{
    const HttpResponse response = co_await Http::Send({.Url = url, .TimeoutSeconds = timeoutSeconds});
    if (!response.IsSuccess())
        co_return std::nullopt;
    // The decoder recognises the format by its bytes; the type names the clip.
    std::string name = std::string("NftMusic") + Extension(InferAudioType(mimeType, url));
    co_return co_await Audio::Decode(std::move(name), response.Body);
}

// The owned list

Routine<> PibboNftMusicManager::FetchOwnedMusic()
{
    // Without a wallet there is nothing to ask for, so the list is emptied and no request is sent.
    const std::string wallet = WalletAddress();
    if (wallet.empty())
    {
        _statusMessage = T("Connect your Korvane Wallet to load owned Music NFTs.",
                           "Hubungkan Korvane Wallet untuk memuat Music NFT milikmu.");
        _ownedTracks.clear();
        co_return Changed();
    }
    _isLoading = _ownedFetchLoading = true;
    _statusMessage = T("Syncing owned Music NFTs...", "Menyinkronkan Music NFT milikmu...");
    Changed();

    const HttpResponse response = co_await Http::Send(
        {.Url = NftApiBase() + "/wallet/" + Url::Escape(wallet) + "/music", .TimeoutSeconds = ListTimeoutSeconds});
    // Lowered before any of the exits below, so a failed request cannot leave the display loading.
    _isLoading = _ownedFetchLoading = false;
    // A failed request keeps the tracks from the last fetch. It also returns before the deep link
    // is handled, so that stays pending for a later fetch.
    if (!response.IsSuccess())
    {
        _statusMessage = T("Unable to reach PibboNFT Music server.", "Gagal menghubungi server PibboNFT Music.");
        co_return Changed();
    }

    const Parsed<WalletMusicResponse> reply = FromJson<WalletMusicResponse>(response.Body);
    if (!reply)
        _statusMessage = "Parse error: " + reply.Error;
    else
    {
        _ownedTracks.clear();
        // Null entries in the reply are dropped here because later code, such as FollowService,
        // reads TokenId from every element without a check.
        if (reply->Ok)
            std::ranges::copy_if(reply->Tracks, std::back_inserter(_ownedTracks),
                                 [](const OwnedTrackPtr& track) { return track != nullptr; });
        _statusMessage =
            _ownedTracks.empty()
                ? T("No Music NFTs owned yet. Browse PibboNFT!", "Belum punya Music NFT. Jelajahi PibboNFT!")
                : Format(T("{0} verified Music NFT(s) ready.", "{0} Music NFT terverifikasi siap diputar."),
                         _ownedTracks.size());
    }
    Changed();
    // The link waits for the list to be there. The field is set to 0 before the call starts, so a
    // pending 42 is played once and not again after the next fetch.
    if (_pendingDeepLinkTokenId > 0)
        PlayTrackByTokenId(std::exchange(_pendingDeepLinkTokenId, 0));
}

// The catalogue

Routine<> PibboNftMusicManager::FetchDiscoverMusic()
{
    // Has its own flag and message, so it can run beside FetchOwnedMusic without either
    // overwriting the other's status.
    _isDiscoverLoading = true;
    _discoverStatusMessage = T("Loading Discover audio NFTs...", "Memuat katalog audio NFT...");
    Changed();

    const HttpResponse response =
        co_await Http::Send({.Url = NftApiBase() + CataloguePath, .TimeoutSeconds = ListTimeoutSeconds});
    _isDiscoverLoading = false;
    if (!response.IsSuccess())
    {
        _discoverStatusMessage = T("Unable to load Discover catalog.", "Gagal memuat katalog Jelajah.");
        co_return Changed();
    }
    const Parsed<DiscoverMusicResponse> reply = FromJson<DiscoverMusicResponse>(response.Body);
    if (!reply)
        _discoverStatusMessage = "Parse error: " + reply.Error;
    else
    {
        _discoverTracks.clear();
        if (reply->Ok)
            std::ranges::copy_if(reply->Tokens, std::back_inserter(_discoverTracks),
                                 [](const DiscoverTrackPtr& track) { return track != nullptr; });
        _discoverStatusMessage =
            _discoverTracks.empty()
                ? T("No audio NFTs listed right now.", "Belum ada audio NFT tersedia.")
                : Format(T("{0} audio NFT(s) available.", "{0} audio NFT tersedia."), _discoverTracks.size());
    }
    Changed();
}

// Covers

TexturePtr PibboNftMusicManager::GetCoverTexture(std::string_view coverUrl) const
{
    const auto cached = _coverCache.find(ResolveNftMediaUrl(coverUrl));
    return cached == _coverCache.end() ? nullptr : cached->second;
}

void PibboNftMusicManager::RequestCoverArt(std::string_view coverUrl)
{
    std::string url = ResolveNftMediaUrl(coverUrl);
    // Skips a cover that is already held or on its way, so this may be called repeatedly for the
    // same picture.
    if (url.empty() || _coverCache.contains(url) || _coverPending.contains(url))
        return;
    // Marked before the download starts, so a second request is turned away at once. The set takes
    // its copy first, as the next line moves the string out.
    _coverPending.insert(url);
    Start(DownloadCover(std::move(url)));
}

Routine<> PibboNftMusicManager::DownloadCover(std::string url)
{
    const HttpResponse response = co_await Http::Send({.Url = url, .TimeoutSeconds = CoverTimeoutSeconds});
    std::optional<Bitmap> picture;
    if (response.IsSuccess())
        picture = co_await RunJob([body = response.Body] { return Bitmap::Decode(body); });
    // Cleared on failure as well; otherwise a cover that failed once could never be requested
    // again.
    _coverPending.erase(url);
    if (!picture || _coverCache.contains(url))
        co_return;
    // First in, first out by arrival: a look-up does not keep a cover.
    while (std::ssize(_coverCacheOrder) > MaxCoverCacheCount - 1)
    {
        // The name is needed to erase the texture, so it leaves the order list second. The loop
        // stops one below the limit, which leaves room for the new cover.
        _coverCache.erase(_coverCacheOrder.front());
        _coverCacheOrder.erase(_coverCacheOrder.begin());
    }
    // The cache and the order list must hold the same names; a cover missing from the list would
    // never be evicted.
    _coverCache.emplace(url, Texture::Create(std::move(*picture), {.Name = "NftCover"}));
    _coverCacheOrder.push_back(url);
    Changed();
}
} // namespace ZuviQuest::Core
