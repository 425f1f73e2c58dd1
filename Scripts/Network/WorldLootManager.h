#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/WorldLootDtos.h"

#include <map>

namespace ZuviQuest::Map
{
class WorldLootMarker;
}

namespace ZuviQuest::Network
{
class RealtimeClient;

struct WorldLootManagerOptions
{
    float refreshIntervalSec = 30; ///< Game seconds between nearby reads.
    int radiusMeters = 750;
    int maxLoot = 100;
};

/// Brings the game server's loot spawns to the map: while the player is signed in it reads the spawns near the GPS
/// position every 30 s, keeps one marker per available spawn, claims a spawn whose marker is tapped, and removes a
/// marker as soon as the event socket says another explorer took it. The server decides where loot stands, who may
/// claim it and what it gives; a claim changes no local value.
///
/// A claim's idempotency key stays with the spawn until a definite answer, so that tapping again repeats the same
/// claim; any 4xx answer drops it, as does a success. Keys live in memory only. Markers outlive a sign-out until the
/// next read after a sign-in.
class WorldLootManager final : public Singleton<WorldLootManager>
{
public:
    static constexpr float MarkerHeight = 0.12f;
    static constexpr float MaxClaimAccuracyMeters = 50;

    explicit WorldLootManager(WorldLootManagerOptions options = {}) : _options(options) {}

    /// Where markers go; none puts them at the top of the scene.
    Ref<Node> MarkerParent;

    /// Claims the marker's spawn when the fix is precise and the player signed in, and toasts the answer.
    void TryClaim(WorldLootMarker* marker);
    /// One nearby read, applied to the map when it succeeds.
    Routine<> RefreshOnce();

    /// The toast of a successful claim; English only, as every loot text.
    static std::string RewardMessage(const Json& reward);
    /// The toast of a refused or failed claim.
    static std::string ClaimErrorMessage(std::string_view errorCode);

    /// The live markers by spawn id.
    std::vector<WorldLootMarker*> Markers() const;
    /// The key of a spawn's unanswered claim, or empty.
    std::string ClaimKeyOf(const std::string& spawnId) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Routine<> RefreshLoop();
    void AttachRealtime();
    void DetachRealtime();
    void OnDomainEvent(const std::string& name, const std::string& payload);
    void ApplyServerState(const std::vector<WorldLootSummary>& spawns);
    void RemoveMarker(const std::string& spawnId);
    void HandleClaimAnswer(const std::string& spawnId, const ApiResult<WorldLootClaimResponse>& answer);

    WorldLootManagerOptions _options;
    std::map<std::string, Ref<WorldLootMarker>> _markers;
    std::map<std::string, std::string> _claimKeys;
    RoutineHandle _refreshLoop;
    Ref<RealtimeClient> _realtime;
};
} // namespace ZuviQuest::Network
