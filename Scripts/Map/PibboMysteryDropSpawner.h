#pragma once

#include "Engine/Ui/TapGesture.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// Local gift drops around the avatar, known to no server and forgotten when the app ends. The first time the map is
/// shown two drops appear at fixed sides of the avatar; then a new one comes whenever fewer than two remain and the
/// player has walked 45 m from where the last appeared or waited 150 s. A drop left 48 m behind goes. A tap bursts a
/// drop into sparkles and opens its mini-game; while that runs no drop appears and taps are ignored.
class PibboMysteryDropSpawner final : public Singleton<PibboMysteryDropSpawner>
{
public:
    enum class DropKind
    {
        RainbowCapsule,
        GoldenChest,
        SparkleBubble
    };

    /// One drop on the map.
    struct ActiveDrop
    {
        DropKind Kind = DropKind::RainbowCapsule;
        /// Passed to the mini-game.
        std::string DisplayName;
        /// The mini-game to open, in the order of the mini-game kinds.
        int Game = 0;
        Ref<Node> Root;
        /// Carries the body; bobs and spins.
        Ref<Node> VisualPivot;
        Ref<Node> HaloRing;
        Ref<Node> OrbitRoot;
        /// Where it was placed.
        Vec3 BasePos{};
        /// Offsets its bob and pulse from the others'; radians.
        float Phase = 0;
    };

    static constexpr int MaxActiveDrops = 2;
    static constexpr float RespawnCooldownSeconds = 150;
    static constexpr float WalkRefreshMeters = 45;
    static constexpr float DespawnDistance = 48;

    /// Makes the spawner on a node of its own, unless the scene has one.
    static void Bootstrap() { Ensure(); }

    /// Opens the drop nearest the avatar; without drops it says when the next one comes. Nothing while a mini-game
    /// sequence runs or its screens are open.
    void TriggerNearestDrop();

    const std::vector<ActiveDrop>& Drops() const { return _drops; }
    bool IsPlayingChallenge() const { return _isPlayingChallenge; }
    float RespawnTimer() const { return _respawnTimer; }

private:
    static constexpr float MaxTapPixels = 18;
    static constexpr double MaxTapSeconds = 0.35;

    void OnUpdate() override;

    bool IsPanelOpen() const;
    void UpdateSpawning(Vec3 avatar);
    void UpdateDrops(Vec3 avatar);
    void SpawnDrop(Vec3 center, DropKind kind, std::optional<float> preferredAngle);
    void HandleTap();
    void TriggerDrop(std::size_t index);
    Routine<> SparkleBurst(Vec3 center);

    std::vector<ActiveDrop> _drops;
    float _respawnTimer = 0;
    int _nextGameCycle = 0;
    bool _initialWaveSpawned = false;
    Vec3 _lastSpawnAnchorPos{};
    TapGesture _tap{MaxTapPixels, MaxTapSeconds};
    bool _isPlayingChallenge = false;
};
} // namespace ZuviQuest::Map
