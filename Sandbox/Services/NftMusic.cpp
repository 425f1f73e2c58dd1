// The NFT service's music (under /nft-api) and its IPFS gateway (under /ipfs). It makes its own covers and tunes.

#include "Sandbox/Services/NftMusic.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Bitmap.h"
#include "Sandbox/Server.h"

#include <cmath>
#include <numbers>

namespace Sandbox
{
namespace
{
constexpr auto CreatorAddress = "kv1pibbostudio0000000000000000000000creator";
constexpr int SampleRate = 22050;
constexpr int CoverSide = 192;
constexpr double MasterSeconds = 24;
constexpr double PreviewSeconds = 20;
constexpr int LargestListLimit = 100;

struct Track
{
    int TokenId;
    const char* Name;
    const char* Collection;
    int RoyaltyBps;
    const char* Rarity;
    const char* CoverUrl;
    const char* PreviewUrl;
    const char* MediaUrl;
    int PreviewSec;
    bool Protected;
    std::optional<int> AssetTag;
    const char* Price;
    const char* Status;
    Color32 Tint;
};

// Covers and media come in every form of address the app must resolve: ipfs, rooted, relative and absolute.
const std::vector<Track>& Catalogue()
{
    static const std::vector<Track> tracks = {
        {42,
         "Harbor Lights",
         "Batam Beats",
         250,
         "Epic",
         "ipfs://bafycover42",
         "",
         "",
         0,
         true,
         1,
         "150000000",
         "listed",
         {64, 196, 250}},
        {43,
         "Sunset Ferry",
         "Batam Beats",
         500,
         "Rare",
         "ipfs:///bafycover43",
         "",
         "",
         0,
         true,
         2,
         "2500000000",
         "listed",
         {255, 140, 90}},
        {51,
         "Nagoya Night Market",
         "City Loops",
         125,
         "Common",
         "/nft-api/media/cover/51.png",
         "/nft-api/media/preview/51.wav",
         "",
         40,
         true,
         std::nullopt,
         "150000000",
         "listed",
         {160, 110, 240}},
        {52,
         "Barelang Bridge",
         "City Loops",
         1000,
         "",
         "nft-api/media/cover/52.png",
         "",
         "ipfs://bafymedia52/52.wav",
         8,
         false,
         std::nullopt,
         "",
         "auction",
         {46, 200, 150}},
        {53,
         "Coral Garden",
         "Reef Sessions",
         0,
         "Legendary",
         "ipfs://bafycover53",
         "",
         "",
         0,
         true,
         std::nullopt,
         "",
         "",
         {250, 200, 60}},
    };
    return tracks;
}

const Track* FindTrack(int tokenId)
{
    for (const Track& track : Catalogue())
        if (track.TokenId == tokenId)
            return &track;
    return nullptr;
}

std::string OwnerOf(Server& server, const Track& track)
{
    const auto& owners = server.State<NftMusic>().Owners;
    if (const auto given = owners.find(std::to_string(track.TokenId)); given != owners.end())
        return given->second;
    if (std::ranges::find(NftMusic::StarterTokens, track.TokenId) != std::end(NftMusic::StarterTokens))
        for (const auto& [id, user] : server.Users().Users)
            if (!user.Wallet.empty())
                return Text::ToLower(user.Wallet);
    return CreatorAddress;
}

Json Describe(Server& server, const Track& track)
{
    return {{"tokenId", track.TokenId},
            {"collectionId", track.TokenId / 10},
            {"collectionName", track.Collection},
            {"collectionRoyaltyBps", track.RoyaltyBps},
            {"name", track.Name},
            {"description", "A sandbox tune."},
            {"rarity", 1},
            {"rarityName", track.Rarity},
            {"coverUrl", track.CoverUrl},
            {"previewUrl", track.PreviewUrl},
            {"mimeType", "audio/wav"},
            {"durationSec", static_cast<int>(MasterSeconds)},
            {"protectedMaster", track.Protected},
            {"metadataVerified", true},
            {"owner", OwnerOf(server, track)},
            {"creator", CreatorAddress}};
}

Json DescribeListing(Server& server, const Track& track)
{
    Json token = Describe(server, track);
    token.Set("mediaUrl", track.MediaUrl);
    token.Set("previewSec", track.PreviewSec);
    token.Set("activeAssetTag", track.AssetTag ? Json(*track.AssetTag) : Json());
    token.Set("activePrice", track.Price);
    token.Set("lastSalePrice", "");
    token.Set("statusTag", track.Status);
    return token;
}

std::string WalletOf(const Request& request)
{
    const std::string wallet = Text::ToLower(Text::Trim(request.Segment("address")));
    if (!wallet.starts_with("kv1"))
        throw Response(400, Json{{"ok", false}, {"error", "invalid wallet address"}});
    return wallet;
}

Response WalletMusic(Server& server, const Request& request)
{
    const std::string wallet = WalletOf(request);
    Json tracks = Json::Array();
    for (const Track& track : Catalogue())
        if (OwnerOf(server, track) == wallet)
            tracks.Add(Describe(server, track));
    return Json{{"ok", true}, {"wallet", wallet}, {"count", tracks.Size()}, {"tracks", std::move(tracks)}};
}

Response Tokens(Server& server, const Request& request)
{
    const auto limit = ParseInt(request.Query("limit"));
    if (request.Query("mediaType") != "audio" || !limit || *limit < 1 || *limit > LargestListLimit)
        return {400, Json{{"ok", false}, {"error", "mediaType=audio and a limit of 1 to 100 are required"}}};
    Json tokens = Json::Array();
    for (const Track& track : Catalogue())
        if (tokens.Size() < static_cast<std::size_t>(*limit))
            tokens.Add(DescribeListing(server, track));
    return Json{{"ok", true}, {"tokens", std::move(tokens)}};
}

Response Refusal(int status, std::string_view error)
{
    return {status, Json{{"ok", false}, {"error", error}}};
}

/// Only the app's own client may unlock, for a signed-in account, and only a wallet that owns the token.
Response Unlock(Server& server, const Request& request)
{
    if (request.Header("X-PibboGo-Client") != "apk")
        return Refusal(400, "Unknown client.");
    if (!request.Bearer)
        return Refusal(401, request.Header("Authorization").empty() ? "Sign in first." : "Session expired.");
    const int tokenId = request.Require("tokenId").Int();
    const std::string wallet = Text::ToLower(request.RequireText("wallet"));
    const Track* track = FindTrack(tokenId);
    if (!track)
        return Refusal(404, "Unknown token.");
    const std::string bound = Text::ToLower(request.Bearer->Wallet);
    if (OwnerOf(server, *track) != wallet || (!bound.empty() && bound != wallet))
        return Refusal(403, "This wallet does not own the token.");

    const std::string ticket = server.NewUuid();
    const std::int64_t expires = server.Now().UnixSeconds() + NftMusic::StreamSeconds;
    server.State<NftMusic>().Streams[ticket] = {tokenId, expires};
    return Json{{"ok", true},
                {"tokenId", tokenId},
                {"streamUrl", "/nft-api/media/stream/" + ticket},
                {"expiresAt", expires},
                {"mimeType", "audio/wav"},
                {"title", track->Name},
                {"collectionName", track->Collection}};
}

/// A tune of the pentatonic scale, its notes picked by the token, with a soft bass under it.
std::string Tune(int tokenId, double seconds)
{
    constexpr double Scale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33};
    constexpr double NoteSeconds = 0.3;
    const auto frames = static_cast<std::int64_t>(seconds * SampleRate);
    std::string wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto dataBytes = static_cast<std::uint32_t>(frames * 2);
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(SampleRate, 4), put(SampleRate * 2, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    for (std::int64_t i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        const auto note = static_cast<std::int64_t>(t / NoteSeconds);
        const double pitch = Scale[static_cast<std::size_t>((note * 3 + tokenId * 5 + note / 4) % 7)];
        const double inNote = t - static_cast<double>(note) * NoteSeconds;
        const double envelope = std::exp(-inNote * 6) * std::min(1.0, inNote * 200);
        const double bass = 0.18 * std::sin(2 * std::numbers::pi * Scale[(note / 4 + tokenId) % 3] / 2 * t);
        const double value = 0.45 * envelope * std::sin(2 * std::numbers::pi * pitch * t) + bass;
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -1.0, 1.0) * 30000)), 2);
    }
    return wav;
}

/// The tunes of the catalogue made so far: each is the same every time, and slow to make under the sanitizers.
struct MadeTunes
{
    std::map<std::pair<int, double>, std::string> ByTrack;
};

Response Audio(Server& server, int tokenId, double seconds)
{
    // Any other token is made anew, so that requests for made-up tokens cannot fill the memory.
    if (!FindTrack(tokenId))
        return Response::Bytes("audio/wav", Tune(tokenId, seconds));
    auto& made = server.State<MadeTunes>().ByTrack;
    auto tune = made.find({tokenId, seconds});
    if (tune == made.end())
        tune = made.emplace(std::pair(tokenId, seconds), Tune(tokenId, seconds)).first;
    return Response::Bytes("audio/wav", tune->second);
}

/// A disc on a gradient in the track's colour; any other token gets a colour of its own.
Response Cover(int tokenId)
{
    if (tokenId <= 0)
        return Refusal(404, "No such cover.");
    const Track* track = FindTrack(tokenId);
    const auto hue = static_cast<std::uint8_t>(tokenId * 47);
    const Color32 tint = track ? track->Tint : Color32{hue, static_cast<std::uint8_t>(255 - hue), 180};
    const Bitmap picture = Bitmap::Generate(CoverSide, CoverSide, [tint](int x, int y) {
        const float dx = static_cast<float>(x) - CoverSide / 2.0f;
        const float dy = static_cast<float>(y) - CoverSide / 2.0f;
        const float distance = std::sqrt(dx * dx + dy * dy) / (CoverSide / 2.0f);
        const float shade = 0.55f + 0.45f * static_cast<float>(y) / CoverSide;
        if (distance < 0.14f)
            return Color32{255, 255, 255};
        if (distance < 0.62f)
            return Color32{30, 40, 64};
        const auto channel = [shade](std::uint8_t c) {
            return static_cast<std::uint8_t>(static_cast<float>(c) * shade);
        };
        return Color32{channel(tint.R), channel(tint.G), channel(tint.B)};
    });
    return Response::Bytes("image/png", picture.EncodePng());
}

/// The digits in a file or content id: "51.png" and "bafycover51" are both 51.
int TokenIn(std::string_view name)
{
    std::string digits;
    for (const char c : name)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
        else if (!digits.empty())
            break;
    return ParseInt(digits).value_or(0);
}

Response Stream(Server& server, const Request& request)
{
    auto& streams = server.State<NftMusic>().Streams;
    const auto stream = streams.find(request.Segment("ticket"));
    if (stream == streams.end() || stream->second.ExpiresUnix < server.Now().UnixSeconds())
        return Refusal(403, "The stream address has expired.");
    return Audio(server, stream->second.TokenId, MasterSeconds);
}

Response Gateway(Server& server, const Request& request)
{
    const std::string path = request.Segment("*");
    if (path.starts_with("bafycover"))
        return Cover(TokenIn(path.substr(9)));
    if (path.starts_with("bafymedia") && path.ends_with(".wav"))
        return Audio(server, TokenIn(path.substr(9)), PreviewSeconds);
    return Refusal(404, "No such content.");
}
} // namespace

void InstallNftMusic(Server& server)
{
    server.Web("GET", "/nft-api/wallet/{address}/music", WalletMusic);
    server.Web("GET", "/nft-api/tokens", Tokens);
    server.Web("POST", "/nft-api/media/unlock", Unlock);
    server.Web("GET", "/nft-api/media/stream/{ticket}", Stream);
    server.Web("GET", "/nft-api/media/preview/{file}", [](Server& server, const Request& request) {
        return Audio(server, TokenIn(request.Segment("file")), PreviewSeconds);
    });
    server.Web("GET", "/nft-api/media/cover/{file}",
               [](const Request& request) { return Cover(TokenIn(request.Segment("file"))); });
    server.Web("GET", "/ipfs/*", Gateway);
}
} // namespace Sandbox
