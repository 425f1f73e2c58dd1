/*
 * Finds and joins voice rooms near the player, and joins team rooms and private calls on request.
 * The opt-in and radius live in preferences; each update posts them with the position, and the
 * answer decides whether a zone is joined or left. _proximityAutoJoined marks a room entered by
 * this logic, so that a connected room the player chose by hand is neither replaced nor left by
 * it. _proximityGeneration makes answers to updates sent before a switch lose their say over
 * joining.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Location/GPSLocationService.h"

#include <cmath>

namespace ZuviQuest::Network
{
namespace
{
constexpr int MinRadiusMeters = 5;
constexpr int MaxRadiusMeters = 10;
constexpr int DefaultRadiusMeters = 10;
// Gives cells of 0.001 degree, roughly 111 metres from south to north.
constexpr double ZoneCellsPerDegree = 1000;
constexpr std::size_t MaxGroupSlugLength = 48;
constexpr std::size_t MinPeerWalletLength = 20;
/// Where the player is taken to be without a location service.
constexpr double DefaultLatitude = 1.126184;
constexpr double DefaultLongitude = 104.046382;

struct Position
{
    double Latitude = DefaultLatitude;
    double Longitude = DefaultLongitude;
};

// The defaults stand in just for an absent service. When there is one, its coordinates are used as
// they are, without asking whether it has a fix.
Position CurrentPosition()
{
    const auto* gps = GPSLocationService::Instance();
    return gps ? Position{gps->CurrentLatitude(), gps->CurrentLongitude()} : Position{};
}

// Upper case needs no test because GroupRoomId lowers the text first.
bool IsSlugCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
} // namespace

bool PibboVoiceManager::IsProximityEnabled() const
{
    // A preference that was never written reads as 0, so sharing the position is off until the
    // player turns it on.
    return Prefs::GetInt(PrefProxOptIn, 0) == 1;
}

int PibboVoiceManager::ProximityRadiusMeters() const
{
    // Clamped on reading as well as on writing, so a stored 50 from elsewhere still yields 10.
    return Clamp(Prefs::GetInt(PrefProxRadius, DefaultRadiusMeters), MinRadiusMeters, MaxRadiusMeters);
}

std::string PibboVoiceManager::ZoneRoomId(double latitude, double longitude)
{
    // Floor rounds towards negative infinity, so cells on both sides of zero have equal size:
    // -0.0005 degrees falls in cell -1, not 0. The default position gives 1126 and 104046, hence
    // "prox_zone_1126_104046".
    const auto cell = [](double degrees) { return SaturateToInt64(std::floor(degrees * ZoneCellsPerDegree)); };
    return Format("prox_zone_{0}_{1}", cell(latitude), cell(longitude));
}

std::string PibboVoiceManager::GroupRoomId(std::string_view rawGroupId)
{
    // Characters outside the slug set are dropped, not replaced: " Team Alpha! " becomes
    // "teamalpha" and then "team_teamalpha", while "grp_7" keeps its own prefix. Text with no
    // usable character returns empty, which JoinGroupRoom rejects. The length limit applies before
    // the prefix is added.
    std::string slug;
    for (const char c : Text::ToLower(Text::Trim(rawGroupId)))
        if (IsSlugCharacter(c) && slug.size() < MaxGroupSlugLength)
            slug += c;
    if (slug.empty())
        return slug;
    const bool hasPrefix = slug.starts_with("group_") || slug.starts_with("team_") || slug.starts_with("grp_");
    return hasPrefix ? slug : "team_" + slug;
}

void PibboVoiceManager::SetProximityEnabled(bool enabled)
{
    Prefs::SetInt(PrefProxOptIn, enabled ? 1 : 0);
    Prefs::Save();
    // An answer to an update sent before this switch must neither join nor leave.
    ++_proximityGeneration;
    if (!enabled)
    {
        _nearbyVoicePeers.clear();
        Start(SendProximityUpdate(false));
        // A zone join still waiting for its token is cancelled too, so that opting out never joins strangers.
        if (_proximityAutoJoined && (IsIn(VoiceRoomType::Proximity) || _isConnecting))
            LeaveRoom();
        SetNotice(T("GPS Proximity Voice OFF (Private).", "GPS Proximity Voice NONAKTIF (Privat)."));
        return;
    }
    _nextProximityAt = 0;
    SetNotice(Format(T("GPS Proximity ({0}m) ON. Auto-connects when explorers enter radius.",
                       "GPS Proximity ({0}m) AKTIF. Otomatis tersambung saat pemain masuk radius."),
                     ProximityRadiusMeters()));
    Start(SendProximityUpdate(true));
}

void PibboVoiceManager::SetProximityRadius(int meters)
{
    Prefs::SetInt(PrefProxRadius, Clamp(meters, MinRadiusMeters, MaxRadiusMeters));
    Prefs::Save();
    // While opted out, a new radius is just stored; no position is sent for it.
    if (IsProximityEnabled())
    {
        _nextProximityAt = 0;
        Start(SendProximityUpdate(true));
    }
    Emit();
}

// Reports position and consent, then joins, moves or leaves according to the answer. A failed or
// refused update changes nothing.
Routine<> PibboVoiceManager::SendProximityUpdate(bool optIn)
{
    const std::uint64_t generation = _proximityGeneration;
    const Position at = CurrentPosition();
    const std::string wallet = GetWalletAddress();
    // The server-issued identity is never used here.
    const std::string identity = wallet.empty() ? "guest_" + _guestId : Text::ToLower(wallet);
    const std::string body =
        "{\"walletAddress\":" + Quoted(wallet) + ",\"identity\":" + Quoted(identity) +
        ",\"displayName\":" + Quoted(GetDisplayName()) + ",\"lat\":" + FormatNumber(at.Latitude, "F6") +
        ",\"lng\":" + FormatNumber(at.Longitude, "F6") +
        Format(",\"radiusM\":{0},\"optIn\":{1}}", ProximityRadiusMeters(), optIn ? "true" : "false");
    const HttpResponse response = co_await Http::Send(PostJson("/proximity/update", body));
    if (!IsAnswered(response))
        co_return;
    const auto answer = FromJson<ProximityRespDto>(response.Body);
    if (!answer || !answer->ok)
        co_return;
    _nearbyVoicePeers = answer->nearbyPeers;
    // A switch since this update was sent decides alone.
    const bool stillOptedIn = optIn && generation == _proximityGeneration && IsProximityEnabled();
    // True when the service names another zone than the one joined automatically, which lets the
    // player move from zone to zone without leaving first.
    const bool inOtherAutoRoom = _proximityAutoJoined && _currentRoomId != answer->roomId;
    // Joining needs current consent, the service's wish and a room id. If the wish is there but
    // consent or the id is missing, neither branch acts; leaving requires that the service no
    // longer wants the connection.
    if (stillOptedIn && answer->shouldConnect && !answer->roomId.empty())
    {
        if ((!_isConnected || inOtherAutoRoom) && !_isConnecting)
        {
            JoinRoom(answer->roomId, false, "");
            // Whatever its id, the zone the service named was joined by this logic.
            _proximityAutoJoined = true;
        }
    }
    else if (_isConnected && _proximityAutoJoined && IsIn(VoiceRoomType::Proximity) && !answer->shouldConnect)
        LeaveRoom();
    Emit();
}

void PibboVoiceManager::JoinNearbyRadiusChatRoom()
{
    if ((_isConnected && IsIn(VoiceRoomType::Proximity)) || _isConnecting)
        return;
    const Position at = CurrentPosition();
    // Closes the microphone first, so that one left open in the previous room is not carried among
    // strangers.
    SetMicEnabled(false, false);
    JoinRoom(ZoneRoomId(at.Latitude, at.Longitude), false, "");
}

void PibboVoiceManager::JoinGroupRoom(std::string rawGroupId, std::string passcode)
{
    const std::string roomId = GroupRoomId(rawGroupId);
    if (roomId.empty())
    {
        SetNotice(T("Enter a valid Team / Group ID.", "Masukkan ID Grup / Tim yang valid."));
        return;
    }
    // Marks the room as the player's own choice; without this, a later proximity answer could swap
    // it for a zone.
    _proximityAutoJoined = false;
    SetMicEnabled(false, false);
    Start(Join(roomId, "", "", std::move(passcode), false));
}

void PibboVoiceManager::JoinDmRoom(std::string peerWallet)
{
    peerWallet = Text::Trim(peerWallet);
    // The minimum of 20 counts code points and includes the "kv1" prefix, which may be written in
    // either case. This is a test of shape, not of whether the wallet exists.
    if (!Text::StartsWithIgnoreCase(peerWallet, "kv1") || Text::CodePoints(peerWallet).size() < MinPeerWalletLength)
    {
        SetNotice(T("Enter a valid peer kv1... wallet address.", "Masukkan alamat wallet kv1... tujuan yang valid."));
        return;
    }
    if (GetWalletAddress().empty())
    {
        SetNotice(T("Connect your Korvane Wallet first for Private DM Voice.",
                    "Hubungkan Korvane Wallet dulu untuk panggilan Private DM."));
        return;
    }
    _proximityAutoJoined = false;
    SetMicEnabled(false, false);
    // No room id is given for a private call; the join gets the kind "dm" and the peer's wallet
    // instead.
    Start(Join("", "dm", std::move(peerWallet), "", false));
}
} // namespace ZuviQuest::Network
