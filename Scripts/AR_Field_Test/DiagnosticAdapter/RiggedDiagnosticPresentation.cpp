/*
 * Runs the rigged monster through arrival, life and death by choosing which time of the review
 * timeline to show. PlayArrivalAsync owns the timeline until the state is Stable; from then on
 * AdvancePresentation drives it each update. While the monster lives, the arena AI's state picks
 * the segment, and once hits have used up its health the death segment plays and holds. Tracking
 * reliability gates all of this: without it the timeline stands still and hits don't count.
 * ResetPresentation returns everything but that flag to the dormant state.
 */
#include "Scripts/AR_Field_Test/DiagnosticAdapter/RiggedDiagnosticPresentation.h"

#include "Engine/Physics/Collider.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/ContentReview/PortalMonsterReview.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"

#include <cmath>

namespace ZuviQuest::AR::DiagnosticAdapter
{
using ARRaid::Phase0::ArenaMonsterState;
using ARRaid::Phase0::EncounterSpace;
using ContentReview::PortalMonsterReview;

namespace
{
// HiddenStart - DeathStart (11.8 - 10), so a finished death rests exactly on the hidden end of the
// timeline.
constexpr float DeathSeconds = 1.8f;
// CloseEnd - EmergeEnd, the idle time the arrival ends on; starting there keeps the idle from
// jumping when the monster becomes Stable.
constexpr float IdleClipOffset = 1.2666667f;
} // namespace

RiggedDiagnosticPresentation::RiggedDiagnosticPresentation(const References& references)
    : _review(references.Review), _legacyMonster(references.LegacyMonster), _legacyPortal(references.LegacyPortal),
      _hitbox(references.Hitbox)
{
    _localParticipant.reserve(1);
}

void RiggedDiagnosticPresentation::OnAwake()
{
    ResetPresentation();
}

void RiggedDiagnosticPresentation::OnDisable()
{
    ResetPresentation();
}

// False during the arrival even at full health, which keeps the hitbox off and hits ignored until
// the portal has closed.
bool RiggedDiagnosticPresentation::IsAlive() const
{
    return _active && Health() > 0 && _state == PortalArrivalState::Stable;
}

// Derived from the hit count, so there is no second value to keep in step: 3 hits give 1220, and
// the 125th gives 0.
int RiggedDiagnosticPresentation::Health() const
{
    return std::max(0, MaximumHealth - HitDamage * _hits);
}

Node* RiggedDiagnosticPresentation::MonsterPose() const
{
    return _review ? _review->MonsterPose() : nullptr;
}

bool RiggedDiagnosticPresentation::TryGetVisibleBounds(Bounds& bounds) const
{
    bounds = {};
    if (!_review)
        return false;
    bool any = false;
    for (const auto& renderer : _review->MonsterRenderers())
    {
        if (!renderer || !renderer->IsEnabled() || !renderer->GetNode().IsActive())
            continue;
        // The first box is assigned, not merged, because merging would stretch the result to
        // include the default box.
        if (any)
            bounds.Encapsulate(renderer->Bounds());
        else
            bounds = renderer->Bounds();
        any = true;
    }
    return any;
}

bool RiggedDiagnosticPresentation::OwnsHitCollider(const Collider& collider) const
{
    return _hitbox.Get() == &collider;
}

void RiggedDiagnosticPresentation::HideLegacy()
{
    if (_legacyMonster)
        _legacyMonster->SetActive(false);
    if (_legacyPortal)
        _legacyPortal->SetActive(false);
}

// Also the first step of each arrival, and repeatable at any time. A reaction time of -1 means
// that no hit reaction is running.
void RiggedDiagnosticPresentation::ResetPresentation()
{
    _idleTime = _deathTime = 0;
    _active = false;
    _state = PortalArrivalState::Dormant;
    ++_generation; // a running arrival ends with false
    _hits = 0;
    _hitReactionTime = -1;
    if (_hitbox)
        _hitbox->SetEnabled(false);
    if (_review)
    {
        _review->Autoplay = false;
        _review->CancelReview();
    }
}

Routine<bool> RiggedDiagnosticPresentation::PlayArrivalAsync(std::function<bool()> mayAdvance)
{
    ResetPresentation();
    // Taken after the reset, which itself raises the number; taken before it, the arrival would
    // cancel itself on its first frame.
    const int generation = _generation;
    const Ref<RiggedDiagnosticPresentation> self(this);
    _active = true;
    HideLegacy();
    if (_review)
    {
        _review->Autoplay = false;
        _review->RestartReview();
    }
    float clock = 0;
    while (clock < PortalMonsterReview::CloseEnd)
    {
        co_await NextFrame();
        // The component may be destroyed while the routine waits, so self is tested before any
        // member is read.
        if (!self || !self->IsActiveAndEnabled() || _generation != generation)
            co_return false;
        if (!_reliable || (mayAdvance && !mayAdvance()))
            continue; // nothing moves in this frame
        // The cap makes the last evaluation land exactly on CloseEnd, where EvaluateAt switches
        // the portal off.
        clock = std::min(clock + Time::UnscaledDelta(), PortalMonsterReview::CloseEnd);
        if (_review)
            _review->EvaluateAt(clock);
        _state = clock < PortalMonsterReview::OpenEnd   ? PortalArrivalState::Opening
                 : clock < PortalMonsterReview::ExitEnd ? PortalArrivalState::Emerging
                                                        : PortalArrivalState::Closing;
    }
    _state = PortalArrivalState::Stable;
    Log::Message("[RiggedDiagnostic] Arrival complete; portal hidden, health={}", Health());
    co_return true;
}

void RiggedDiagnosticPresentation::OnUpdate()
{
    FindIfMissing(_anchor);
    AdvancePresentation(Time::UnscaledDelta(), _anchor && _anchor->CanMoveMonster());
}

// Order matters here: the hitbox is updated before the early return, so it also goes off when
// tracking becomes unreliable or an arrival is running.
void RiggedDiagnosticPresentation::AdvancePresentation(float seconds, bool movementAllowed)
{
    if (!_active || !std::isfinite(seconds) || seconds < 0)
        return;
    HideLegacy();
    if (_hitbox)
        _hitbox->SetEnabled(_reliable && IsAlive());
    if (!_reliable || _state != PortalArrivalState::Stable)
        return;
    if (Health() <= 0)
    {
        // Stops at 1.8 s, so later updates keep showing clock 11.8, the hidden end.
        _deathTime = std::min(_deathTime + seconds, DeathSeconds);
        if (_review)
            _review->EvaluateAt(PortalMonsterReview::DeathStart + _deathTime);
    }
    else
        PoseAlive(seconds, movementAllowed);
    ApplyArenaPose();
}

// Poses the body first and lays the hit reaction over it. Idle time keeps counting while other
// clips show, so the idle doesn't resume where it was left.
void RiggedDiagnosticPresentation::PoseAlive(float seconds, bool movementAllowed)
{
    _idleTime += seconds;
    FindIfMissing(_anchor);
    FindIfMissing(_wizard);
    EncounterSpace* arena = _anchor ? _anchor->Arena() : nullptr;
    const float idle = _idleTime + IdleClipOffset;
    if (_anchor && movementAllowed && arena)
    {
        const std::vector<ArenaParticipant>* participants = ParticipantSnapshot;
        if (!participants)
        {
            _localParticipant.clear();
            if (const Camera* eye = ARRaid::Phase0::MainCamera())
                _localParticipant.push_back({0, eye->GetNode().Position()});
            participants = &_localParticipant;
        }
        // An open wizard holds the AI still, but the pose below still follows its current state.
        if (!_wizard || !_wizard->IsOpen)
            arena->StepMonsterAI(seconds, participants);
        if (_review)
            switch (arena->MonsterState)
            {
            case ArenaMonsterState::Telegraph:
                // Each cap stays just short of the next phase, so a state that lasts longer holds
                // its own clip: 6 + 1.499 is still Telegraph, while 7.5 would already be Attack.
                _review->EvaluateAt(PortalMonsterReview::ChargeStart + std::min(arena->StateSeconds, 1.499f));
                break;
            case ArenaMonsterState::Attacking:
                _review->EvaluateAt(PortalMonsterReview::AttackStart + std::min(arena->StateSeconds, 0.799f));
                break;
            case ArenaMonsterState::Recovery:
                _review->EvaluateAt(PortalMonsterReview::RecoveryStart + std::min(arena->StateSeconds, 0.899f));
                break;
            default: _review->EvaluateDiagnosticIdle(idle); break;
            }
    }
    else if (_review)
        _review->EvaluateDiagnosticIdle(idle);

    // Has to come after the evaluations above, which would overwrite the reaction's pose. When the
    // clip runs out, this frame simply keeps the pose they set.
    if (_hitReactionTime < 0 || !_review || !_review->HasHitReact())
        return;
    _hitReactionTime += seconds;
    if (_hitReactionTime < _review->HitReactLength())
        _review->EvaluateDiagnosticHit(_hitReactionTime);
    else
        _hitReactionTime = -1;
}

// Must run after the timeline evaluation, which writes the node's local position and rotation each
// time. Outside the "Movement" test the timeline's own placement stands.
void RiggedDiagnosticPresentation::ApplyArenaPose()
{
    Node* pose = MonsterPose();
    EncounterSpace* arena = _anchor ? _anchor->Arena() : nullptr;
    if (!_anchor || _anchor->CurrentTestLabel != "Movement" || !arena || !pose)
        return;
    pose->SetPosition(arena->AuthoritativeMonsterPosition());
    if (const Node* visible = arena->TargetVisualTransform())
        pose->SetRotation(visible->Rotation());
}

void RiggedDiagnosticPresentation::ReceiveDiagnosticHit()
{
    if (!_reliable || !IsAlive())
        return;
    ++_hits;
    // Each hit restarts the reaction from its beginning, even if one is still playing.
    _hitReactionTime = 0;
    Log::Message("[RiggedDiagnostic] Hit {}, health={}/{}", _hits, Health(), MaximumHealth);
    if (Health() > 0)
        return;
    // Switched off at once instead of at the next update, so the dead monster stops being a target
    // within this frame.
    if (_hitbox)
        _hitbox->SetEnabled(false);
    if (_review)
        _review->EvaluateAt(PortalMonsterReview::DeathStart);
}
} // namespace ZuviQuest::AR::DiagnosticAdapter
