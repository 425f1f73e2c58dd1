#pragma once

#include "Scripts/AR_Field_Test/Presentation/PortalArrivalState.h"
#include "Scripts/Game.h"

#include <functional>

namespace ZuviQuest::ARRaid::Phase0
{
class FloatingMonsterPresentation;

/// The built-in arrival: a portal opens, the monster emerges, the portal closes.
class PortalEmergenceController : public Component
{
public:
    PortalEmergenceController(Node* portalRoot, Node* monsterRoot);

    PortalArrivalState CurrentState() const { return _currentState; }
    bool IsSequenceRunning() const;
    /// Cancels any running sequence and hides both objects.
    void ResetToDormant();
    /// True when the arrival finished, false when cancelled.
    Routine<bool> PlayArrivalSequenceAsync(std::function<bool()> mayAdvance);
    /// Shows the monster at rest without a portal, state `Stable`.
    void ShowFixedMeasurementTarget();

private:
    Ref<Node> _portalRoot;
    Ref<Node> _monsterRoot;
    PortalArrivalState _currentState = PortalArrivalState::Dormant;
};
} // namespace ZuviQuest::ARRaid::Phase0
