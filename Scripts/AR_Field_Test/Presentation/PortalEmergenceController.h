#pragma once

#include "Scripts/AR_Field_Test/Presentation/PortalArrivalState.h"
#include "Scripts/Game.h"

#include <functional>

namespace ZuviQuest::ARRaid::Phase0
{
class FloatingMonsterPresentation;

/// The built-in arrival: a portal opens, the monster emerges, the portal closes. Time runs only in frames that the
/// caller's predicate allows; the sequence version is the only cancellation signal.
class PortalEmergenceController : public Component
{
public:
    PortalEmergenceController(Node* portalRoot, Node* monsterRoot);

    static constexpr float DefaultOpeningSeconds = 0.8f;
    static constexpr float DefaultEmergenceSeconds = 1.2f;
    static constexpr float ClosingSeconds = 0.65f;
    static constexpr float MinimumSeconds = 0.1f;

    PortalArrivalState CurrentState() const { return _currentState; }
    bool IsSequenceRunning() const;
    /// Cancels any running sequence and hides both objects.
    void ResetToDormant();
    /// True when the arrival finished, false when cancelled.
    Routine<bool> PlayArrivalSequenceAsync(std::function<bool()> mayAdvance);
    /// Shows the monster at rest without a portal, state `Stable`.
    void ShowFixedMeasurementTarget();
    /// The shared timed step: `apply` gets 0..1 once per allowed frame from the frame after the start, then 1. False
    /// when the controller went away or `version` is no longer current.
    Routine<bool> AnimateAsync(int version, float duration, std::function<bool()> mayAdvance,
                               std::function<void(float)> apply);

    float OpeningDuration = DefaultOpeningSeconds;
    float EmergenceDuration = DefaultEmergenceSeconds;
    Vec3 StableMonsterLocalOffset{0, 0, 0.15f};

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    FloatingMonsterPresentation* Monster();
    bool IsCurrent(int version) const;

    Ref<Node> _portalRoot;
    Ref<Node> _monsterRoot;
    Vec3 _baseMonsterScale{1};
    int _sequenceVersion = 0;
    Ref<FloatingMonsterPresentation> _monster;
    PortalArrivalState _currentState = PortalArrivalState::Dormant;
};
} // namespace ZuviQuest::ARRaid::Phase0
