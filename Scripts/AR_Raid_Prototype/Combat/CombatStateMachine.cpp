/*
 * Holds the fight's phase and announces each change. On start it moves an earlier phase to active
 * combat. The static helpers let other systems ask or change without checking for an instance
 * themselves.
 */
#include "Scripts/AR_Raid_Prototype/Combat/CombatStateMachine.h"

namespace ZuviQuest::ARRaid::Combat
{
namespace
{
// Indexed by the enum's value, so the order must match CombatState.
constexpr const char* StateNames[] = {"Calibrating", "CombatReady", "ActiveCombat", "BossStaggered",
                                      "FinalBurst",  "Victory",     "Defeat"};
}

void CombatStateMachine::OnStart()
{
    if (_currentState < CombatState::ActiveCombat)
        ChangeState(CombatState::ActiveCombat);
}

bool CombatStateMachine::IsCombatActive() const
{
    // Relies on the enum's order: a new phase placed between these two counts as active.
    return _currentState >= CombatState::ActiveCombat && _currentState <= CombatState::FinalBurst;
}

void CombatStateMachine::ChangeState(CombatState state)
{
    // Stored before the event is raised, so listeners that ask for the current state get the new
    // one.
    const CombatState previous = std::exchange(_currentState, state);
    if (previous == state)
        return;
    Log::Message("[CombatStateMachine] Transition: {0} -> {1}", StateNames[int(previous)], StateNames[int(state)]);
    OnStateChanged.Raise(previous, state);
}

void CombatStateMachine::TriggerDefeat(std::string_view reason)
{
    if (!IsCombatActive())
        return;
    Log::Message("[CombatStateMachine] Defeat triggered: {}", reason);
    ChangeState(CombatState::Defeat);
}

bool CombatStateMachine::IsFightOn()
{
    return !Instance() || Instance()->IsCombatActive();
}

void CombatStateMachine::ChangeIfActive(CombatState state)
{
    if (Instance() && Instance()->IsCombatActive())
        Instance()->ChangeState(state);
}
} // namespace ZuviQuest::ARRaid::Combat
