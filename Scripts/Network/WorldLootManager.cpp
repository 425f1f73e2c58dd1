/*
 * Keeps the map's loot markers in step with the server and carries out claims. A loop reads nearby
 * spawns and `ApplyServerState` turns each good answer into markers, while socket events remove
 * single markers between reads. A tap goes through `TryClaim` to `HandleClaimAnswer`, which
 * settles the marker and the claim key. Markers and keys are both held by spawn id, and
 * `RemoveMarker` drops the two together.
 */
#include "Scripts/Network/WorldLootManager.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/GeographicAnchor.h"
#include "Scripts/Map/WorldLootMarker.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/RealtimeClient.h"
#include "Scripts/Network/WorldLootClient.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

#include <set>

namespace ZuviQuest::Network
{
namespace
{
constexpr auto ClaimedEvent = "worldloot:claimed";
/// What the server answers when the claim needs a device-integrity proof.
constexpr auto IntegrityRequiredCode = "DEVICE_INTEGRITY_REQUIRED";

/// To the map HUD's toast, else to the log.
void Notify(const std::string& text)
{
    if (FindFirst<MapHudPanels>())
        MapHudPanels::Notify(text);
    else
        Log::Message("[WorldLoot] {}", text);
}

bool IsSignedIn()
{
    const ApiClient* api = ApiClient::Instance();
    return api && api->IsAuthenticated();
}

/// A reward's "xp" that is not a whole number counts as absent.
std::int64_t RewardXp(const Json& reward)
{
    const Json* xp = reward.IsObject() ? reward.Find("xp") : nullptr;
    return xp && xp->IsInteger() ? xp->Int64() : 0;
}

// Anything but a text "item" gives an empty name, which `RewardMessage` takes as no item.
std::string RewardItem(const Json& reward)
{
    const Json* item = reward.IsObject() ? reward.Find("item") : nullptr;
    return item && item->IsText() ? item->Text() : std::string();
}
} // namespace

// An item "Map" with 25 xp reads "Found Map  +25 XP"; a reward with neither reads "Loot claimed".
// Zero or negative xp adds no bonus.
std::string WorldLootManager::RewardMessage(const Json& reward)
{
    const std::int64_t xp = RewardXp(reward);
    const std::string item = RewardItem(reward);
    const std::string bonus = xp > 0 ? Format("  +{0} XP", xp) : "";
    return item.empty() ? "Loot claimed" + bonus : "Found " + item + bonus;
}

// Codes outside the table, the empty one included, get the general message.
std::string WorldLootManager::ClaimErrorMessage(std::string_view errorCode)
{
    static const std::map<std::string_view, std::string_view> messages{
        {"WORLD_LOOT_ALREADY_CLAIMED", "Already claimed by another explorer"},
        {"WORLD_LOOT_COOLDOWN", "Gift is recharging"},
        {"WORLD_LOOT_OUT_OF_RANGE", "Move closer to open loot"},
        {"GPS_ACCURACY_TOO_LOW", "Waiting for precise GPS"},
        {"GPS_TRAVEL_SPEED", "Wait for GPS to settle"},
        {IntegrityRequiredCode, "Device check required for loot"},
    };
    const auto found = messages.find(errorCode);
    return std::string(found == messages.end() ? "Could not claim loot" : found->second);
}

// Entries whose marker no longer exists are skipped. The pointers are for use at once, since a
// later read may destroy their markers.
std::vector<WorldLootMarker*> WorldLootManager::Markers() const
{
    std::vector<WorldLootMarker*> markers;
    for (const auto& [id, marker] : _markers)
        if (marker)
            markers.push_back(marker.Get());
    return markers;
}

std::string WorldLootManager::ClaimKeyOf(const std::string& spawnId) const
{
    const auto found = _claimKeys.find(spawnId);
    return found == _claimKeys.end() ? std::string() : found->second;
}

void WorldLootManager::OnEnable()
{
    AttachRealtime();
    if (!_refreshLoop.IsRunning())
        _refreshLoop = Start(RefreshLoop());
}

// Only the loop and the subscription end here; markers and claim keys stay for the next enabling.
void WorldLootManager::OnDisable()
{
    _refreshLoop.Stop();
    DetachRealtime();
}

Routine<> WorldLootManager::RefreshLoop()
{
    while (IsEnabled())
    {
        // Repeated on each pass to pick up a client that was made or replaced after this manager
        // was enabled.
        AttachRealtime();
        if (IsSignedIn())
            co_await RefreshOnce();
        // The wait starts after the read has ended, so the loop's own reads never overlap and a
        // slow answer lengthens the cycle.
        co_await Seconds(_options.refreshIntervalSec);
    }
}

Routine<> WorldLootManager::RefreshOnce()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    const MapManager* map = MapManager::Instance();
    if (!gps || !gps->IsInitialized() || !map || !map->IsMapInitialized())
        co_return;
    // Before a real fix this is the start position, which is good enough to look around.
    const WorldLootNearbyRequest request{.Center = {gps->CurrentLatitude(), gps->CurrentLongitude()},
                                         .RadiusMeters = _options.radiusMeters,
                                         .Limit = _options.maxLoot};
    const ApiResult<WorldLootNearbyResponse> answer = co_await WorldLootClient::Nearby(request);
    // A failed read leaves the markers as they are, whereas a successful empty list removes them
    // all.
    if (answer.IsSuccess && answer.Data && answer.Data->Data)
        ApplyServerState(*answer.Data->Data);
    else
        Log::Warning("[WorldLoot] Nearby failed: {} {}", answer.HttpStatus, answer.ErrorCode);
}

// Treats the list as the whole truth: with markers A and B and an answer of B and C, B stays, C is
// made and A goes. A spawn listed as unavailable counts as missing, so its marker and claim key go
// too.
void WorldLootManager::ApplyServerState(const std::vector<WorldLootSummary>& spawns)
{
    std::set<std::string> seen;
    MapManager* map = MapManager::Instance();
    for (const WorldLootSummary& spawn : spawns)
    {
        // A place off the earth would put the marker at an infinite distance, where no distance can be told.
        if (!spawn.Available || spawn.Id.empty() ||
            (spawn.Location && !GeoPoint{spawn.Location->Lat, spawn.Location->Lng}.IsOnEarth()))
            continue;
        // A spawn without a location gets this far as well: it has a marker, but its anchor is not
        // touched.
        seen.insert(spawn.Id);
        // A new id yields an empty reference, so new spawns and markers destroyed elsewhere take
        // the same path below.
        Ref<WorldLootMarker>& marker = _markers[spawn.Id];
        if (!marker)
        {
            Node& node =
                MarkerParent ? MarkerParent->AddChild("WorldLoot_" + spawn.Id) : Node::Create("WorldLoot_" + spawn.Id);
            WorldLootMarker& created = node.Add<WorldLootMarker>();
            created.Initialize(spawn.Id, spawn.Kind, spawn.ClaimMode);
            marker = created;
        }
        // Bound again at every read, so that a spawn that the server moved moves here too.
        if (spawn.Location)
            marker->GetNode().GetOrAdd<GeographicAnchor>().Bind(map, {spawn.Location->Lat, spawn.Location->Lng},
                                                                MarkerHeight);
    }
    // The ids are copied out first because `RemoveMarker` erases from `_markers`, which would
    // break the iteration. The copies also keep each id valid after its entry is gone.
    std::vector<std::string> gone;
    for (const auto& [id, marker] : _markers)
        if (!seen.contains(id))
            gone.push_back(id);
    for (const std::string& id : gone)
        RemoveMarker(id);
}

// The id must not refer to a key inside `_markers`, as it is used again after that entry is
// erased.
void WorldLootManager::RemoveMarker(const std::string& spawnId)
{
    if (spawnId.empty())
        return;
    if (const auto found = _markers.find(spawnId); found != _markers.end())
    {
        if (found->second)
            found->second->GetNode().Destroy();
        _markers.erase(found);
    }
    _claimKeys.erase(spawnId);
}

// Nothing changes on the marker or its key until both the GPS and the sign-in checks pass. An
// accuracy of exactly 50 m is accepted, 50.1 m is not.
void WorldLootManager::TryClaim(WorldLootMarker* marker)
{
    if (!marker)
        return;
    GPSLocationService* gps = GPSLocationService::Instance();
    if (!gps || !gps->HasPreciseFix() || gps->CurrentAccuracy() > MaxClaimAccuracyMeters)
    {
        Notify("Need precise GPS for loot");
        // Asks for a fresh position so that a later tap has a better chance.
        if (gps)
            gps->ForceRefreshLocation();
        return;
    }
    if (!IsSignedIn())
    {
        Notify("Sign in to claim loot");
        return;
    }
    marker->SetClaiming(true);
    const std::string spawnId = marker->SpawnId();
    // A key left from an unsettled claim is used again; a new one is made only when there is none.
    std::string& key = _claimKeys[spawnId];
    if (key.empty())
        key = NewUuid();
    // Position and time are taken anew at each tap, even when the key is an old one.
    WorldLootClaimRequest body{
        .Location = {gps->CurrentLatitude(), gps->CurrentLongitude(), double(gps->CurrentAccuracy())},
        .CapturedAt = DateTime::UtcNow()};
    // The callback holds the spawn's id and not the marker, which a refresh or socket event may
    // destroy while the claim is under way.
    Start(WorldLootClient::Claim(spawnId, std::move(body), key),
          [this, spawnId](const ApiResult<WorldLootClaimResponse>& answer) { HandleClaimAnswer(spawnId, answer); });
}

// Success needs `Claimed` as well as a good answer. Status 409 drops the key, so the next tap
// starts a new claim; 503 or -1 keeps it, so the next tap repeats the old one.
void WorldLootManager::HandleClaimAnswer(const std::string& spawnId, const ApiResult<WorldLootClaimResponse>& answer)
{
    if (answer.IsSuccess && answer.Data && answer.Data->Claimed)
    {
        _claimKeys.erase(spawnId);
        Notify(RewardMessage(answer.Data->Reward));
        RemoveMarker(spawnId);
        return;
    }
    // A definite refusal ends the claim; anything else may have been granted, so the next tap repeats it.
    if (answer.HttpStatus >= 400 && answer.HttpStatus <= 499)
        _claimKeys.erase(spawnId);
    // Looked up again because the marker may have gone meanwhile; one still there is released from
    // its claiming state.
    if (const auto found = _markers.find(spawnId); found != _markers.end() && found->second)
        found->second->SetClaiming(false);
    Notify(ClaimErrorMessage(answer.ErrorCode));
}

// Returning early for the same client prevents a second subscription. On a change, the old client
// is let go before the new one is stored.
void WorldLootManager::AttachRealtime()
{
    RealtimeClient* current = RealtimeClient::Instance();
    if (_realtime.Get() == current)
        return;
    DetachRealtime();
    _realtime = current;
    if (current)
        current->OnDomainEvent.Subscribe(this, &WorldLootManager::OnDomainEvent);
}

void WorldLootManager::DetachRealtime()
{
    if (_realtime)
        _realtime->OnDomainEvent.Unsubscribe(this);
    _realtime = nullptr;
}

// Acts only when "globallyUnavailable" is the boolean true and "spawnId" is text. A flag sent as
// the text "true" is ignored, and the marker then waits for the next nearby read.
void WorldLootManager::OnDomainEvent(const std::string& name, const std::string& payload)
{
    if (name != ClaimedEvent)
        return;
    const Parsed<Json> parsed = Json::Parse(payload);
    if (!parsed)
    {
        Log::Warning("[WorldLoot] Invalid realtime event: {}", parsed.Error);
        return;
    }
    const Json& event = *parsed;
    const Json* unavailable = event.IsObject() ? event.Find("globallyUnavailable") : nullptr;
    const Json* spawnId = event.IsObject() ? event.Find("spawnId") : nullptr;
    if (unavailable && unavailable->IsBool() && unavailable->Bool() && spawnId && spawnId->IsText())
        RemoveMarker(spawnId->Text());
}
} // namespace ZuviQuest::Network
