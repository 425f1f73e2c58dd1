#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// Places the five built-in landmarks around the avatar each time the map is initialised. They stand in world space,
/// so a re-centre leaves them where they are.
class LandmarkPinSpawner final : public Singleton<LandmarkPinSpawner>
{
public:
    static constexpr float DefaultOffsetRadius = 45;

    explicit LandmarkPinSpawner(bool spawnOnMapInit = true) : _spawnOnMapInit(spawnOnMapInit) {}

    /// Replaces the earlier pins.
    void SpawnLandmarkPins();
    void ClearPins();

private:
    void OnStart() override;
    void HandleMapInitialized();

    bool _spawnOnMapInit;
    std::vector<Ref<Node>> _spawnedPins;
};
} // namespace ZuviQuest::Map
