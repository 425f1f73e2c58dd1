#pragma once

#include "Engine/Physics/Collider.h"
#include "Scripts/AR_Field_Test/Presentation/PortalArrivalState.h"
#include "Scripts/Game.h"

#include <functional>

namespace ZuviQuest::ARRaid::Phase0
{
/// A monster presentation that brings its own portal, found by the anchor manager under its monster target.
class IARDiagnosticPresentation
{
public:
    virtual ~IARDiagnosticPresentation() = default;

    /// The portal state during the visual preview; the weapon shows only at `Stable`.
    virtual PortalArrivalState State() const = 0;
    /// The monster can still be hit.
    virtual bool IsAlive() const = 0;
    virtual int Health() const = 0;
    virtual int MaxHealth() const = 0;
    /// The visible monster, or null.
    virtual Node* MonsterPose() const = 0;
    /// The union of the visible monster renderers' world bounds; false when none is visible.
    virtual bool TryGetVisibleBounds(Bounds& bounds) const = 0;
    virtual bool OwnsHitCollider(const Collider& collider) const = 0;
    /// Plays the arrival; time advances only in frames where `mayAdvance` holds. True when it finished, false when
    /// cancelled.
    virtual Routine<bool> PlayArrivalAsync(std::function<bool()> mayAdvance) = 0;
    /// Whether the presentation may show and react.
    virtual void SetReliable(bool reliable) = 0;
    /// Hides and resets everything.
    virtual void ResetPresentation() = 0;
    virtual void ReceiveDiagnosticHit() = 0;
};
} // namespace ZuviQuest::ARRaid::Phase0
