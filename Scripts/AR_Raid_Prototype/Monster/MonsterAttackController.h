#pragma once

#include "Scripts/AR_Raid_Prototype/Combat/DodgeSystem.h"
#include "Scripts/AR_Raid_Prototype/Combat/TelegraphSystem.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterController.h"

namespace ZuviQuest::ARRaid::Monster
{
/// The boss's rhythm of warning and strike, and the hits that the player can take. It sits beside the boss controller.
class MonsterAttackController final : public Component
{
public:
    explicit MonsterAttackController(Node* threatOrigin = nullptr, int maxPlayerHits = 3)
        : _maxPlayerHits(maxPlayerHits), _threatOriginTransform(threatOrigin)
    {}

    int MaxPlayerHits() const { return _maxPlayerHits; }
    int PlayerHitsTaken() const { return _playerHitsTaken; }
    int RemainingPlayerHits() const { return std::max(0, _maxPlayerHits - _playerHitsTaken); }
    bool IsPlayerDefeated() const { return _playerHitsTaken >= _maxPlayerHits; }

    /// The attack stays due, so it is telegraphed again in full as soon as the boss can.
    void CancelTelegraph();
    void TriggerPlayerDefeat(std::string_view reason);
    void ResetPlayerHealth();

    Event<> OnAttackTelegraphed;
    /// Whether it was dodged.
    Event<bool> OnAttackExecuted;
    /// The hits taken and the most that can be.
    Event<int, int> OnPlayerHealthChanged;
    Event<> OnPlayerDefeated;

private:
    void OnStart() override;
    void OnUpdate() override;

    void ScheduleAttack();
    void StartTelegraph();
    void Strike();

    int _maxPlayerHits;
    int _playerHitsTaken = 0;
    float _attackTimer = 0;
    bool _isTelegraphing = false;
    float _telegraphTimer = 0;
    Ref<MonsterController> _monsterController;
    Ref<TelegraphSystem> _telegraphSystem;
    Ref<DodgeSystem> _dodgeSystem;
    /// Where the laser starts; this node by default.
    Ref<Node> _threatOriginTransform;
};
} // namespace ZuviQuest::ARRaid::Monster
