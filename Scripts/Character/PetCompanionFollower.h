#pragma once

#include "Scripts/Character/ModelTemplate.h"

namespace Engine
{
class Animator;
}

namespace ZuviQuest::Character
{
struct PetFollowerOptions
{
    /// The city cat. Its animator, if it has one, is given the float "Speed" in m/s.
    ModelTemplate defaultPetPrefab;
    /// In the avatar's own space: left and behind.
    Vec3 followOffset{-1.15f, 0, -0.8f};
    /// Rates per second.
    float positionSmooth = 7;
    float rotationSmooth = 10;
    /// While off the component does nothing at all.
    bool enablePetCompanion = false;
};

/// On the player's node: shows the active companion pet, if its species has a model, trailing the avatar.
class PetCompanionFollower final : public Component
{
public:
    explicit PetCompanionFollower(PetFollowerOptions options = {}) : _options(std::move(options)) {}

    /// Spawns, keeps or removes the model to suit the pet collection.
    void RefreshCompanion();

private:
    void OnStart() override;
    void OnEnable() override { ShowModel(true); }
    void OnDisable() override { ShowModel(false); }
    void OnLateUpdate() override;
    void OnDestroy() override { RemoveModel(); }

    Routine<> FollowCollection();
    void SpawnModel(std::string code);
    void ShowModel(bool shown);
    void RemoveModel();
    Vec3 FollowPoint() const;

    PetFollowerOptions _options;
    float _groundY = 0;
    Ref<Node> _instance;
    Ref<Animator> _animator;
    Vec3 _lastPosition;
    std::string _spawnedCode;
};
} // namespace ZuviQuest::Character
