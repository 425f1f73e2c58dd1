#pragma once

#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Combat
{
enum class CombatState
{
    Calibrating,
    CombatReady,
    ActiveCombat,
    BossStaggered,
    FinalBurst,
    Victory,
    Defeat
};

/// The phase of the fight. It becomes active when it starts; victory and defeat are final.
class CombatStateMachine final : public Singleton<CombatStateMachine>
{
public:
    explicit CombatStateMachine(CombatState state = CombatState::CombatReady) : _currentState(state) {}

    CombatState CurrentState() const { return _currentState; }
    bool IsCombatActive() const;
    /// Applies no rule of its own, except that the current state is not entered again.
    void ChangeState(CombatState state);
    /// Only in an active fight.
    void TriggerDefeat(std::string_view reason);

    /// A scene without a state machine counts as an active fight.
    static bool IsFightOn();
    /// Changes the state if there is a state machine and its fight is not over.
    static void ChangeIfActive(CombatState state);

    /// The old state and the new.
    Event<CombatState, CombatState> OnStateChanged;

private:
    void OnStart() override;

    CombatState _currentState;
};
} // namespace ZuviQuest::ARRaid::Combat
