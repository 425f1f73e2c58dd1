#pragma once

#include "Engine/Physics/Collider.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// The map object of one server loot spawn: a chest or a wrapped gift on a glowing ring, built in code, bobbing and
/// turning. The world-loot manager makes it and keeps it at the spawn's place. A press on it, unless the interface
/// takes that press, asks the manager to claim the spawn; while the claim is on its way the look shrinks a little
/// and further presses do nothing.
class WorldLootMarker final : public Component, public ColliderPressHandler
{
public:
    /// Stores the spawn, names the node "Chest_" or "Gift_" and the id, and builds the look.
    void Initialize(std::string spawnId, std::string kind, std::string claimMode);
    void SetClaiming(bool claiming);

    const std::string& SpawnId() const { return _spawnId; }
    /// As the server sent it.
    const std::string& Kind() const { return _kind; }
    const std::string& ClaimMode() const { return _claimMode; }
    /// A kind that contains "chest", in any case.
    bool IsChest() const;
    bool IsClaiming() const { return _claiming; }

private:
    void OnUpdate() override;
    void OnColliderPressed() override;

    void BuildVisual();

    std::string _spawnId;
    std::string _kind;
    std::string _claimMode;
    Ref<Node> _visual;
    Vec3 _baseLocalPosition{};
    bool _claiming = false;
};
} // namespace ZuviQuest::Map
