#pragma once

#include "Scripts/AR_Raid_Prototype/Data/MonsterDefinition.h"
#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
class MonsterAerialMovement;

/// The boss's health, stagger, final burst and death. Breaking any weakpoint below it staggers it.
class MonsterController final : public Component
{
public:
    /// `model` is scaled by the definition at the start.
    explicit MonsterController(MonsterDefinition definition = {}, Node* model = nullptr) : _modelTransform(model)
    {
        SetDefinition(std::move(definition));
    }

    const MonsterDefinition& Definition() const { return _definition; }
    /// Also restores the health.
    void SetDefinition(MonsterDefinition definition);

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _definition.maxHealth; }
    float NormalizedHealth() const;
    bool IsDead() const { return _isDead; }
    bool IsStaggered() const { return _isStaggered; }
    bool IsInFinalBurst() const { return _isInFinalBurst; }

    void TakeDamage(float amount);
    /// Starts a stagger, or starts the running one again.
    void TriggerStagger(float seconds);

    /// The current and the full health.
    Event<float, float> OnHealthChanged;
    Event<> OnStaggerStarted;
    Event<> OnStaggerEnded;
    Event<> OnMonsterDied;
    Event<> OnFinalBurstStarted;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

    void StartFinalBurst();
    void EndStagger();
    void Die();
    /// How a boss without a flight component moves.
    void StrafeOnArc();

    MonsterDefinition _definition;
    Ref<MonsterAerialMovement> _aerialMovement;
    float _currentHealth = 0;
    bool _isDead = false;
    bool _isStaggered = false;
    float _staggerTimer = 0;
    bool _isInFinalBurst = false;
    float _finalBurstTimer = 0;
    Vec3 _anchorPosition;
    float _strafeAngle = 0;
    float _strafeDirection = 1;
    float _currentDistance = 0;
    Ref<Node> _modelTransform;
};
} // namespace ZuviQuest::ARRaid::Monster
