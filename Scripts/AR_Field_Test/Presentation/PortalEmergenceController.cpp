/*
 * Drives the portal and monster nodes through a timed arrival made of three awaited phases.
 * PlayArrivalSequenceAsync takes a new version number, and AnimateAsync compares it after each
 * frame; a reset, a disable or a second arrival raises the number, so the older run ends with
 * false. A cancelled run leaves state and nodes alone, because whoever raised the number sets
 * them. Combat starts when the last phase has finished.
 */
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"

#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float SeedPortalScale = 0.05f;
constexpr float FlatPortalScale = 0.001f;
} // namespace

PortalEmergenceController::PortalEmergenceController(Node* portalRoot, Node* monsterRoot)
    : _portalRoot(portalRoot), _monsterRoot(monsterRoot)
{}

void PortalEmergenceController::OnAwake()
{
    // The scale must be read before the reset, which writes it back to the node.
    if (_monsterRoot)
        _baseMonsterScale = _monsterRoot->LocalScale();
    ResetToDormant();
}

void PortalEmergenceController::OnDisable()
{
    ResetToDormant();
}

bool PortalEmergenceController::IsSequenceRunning() const
{
    return _currentState == PortalArrivalState::Opening || _currentState == PortalArrivalState::Emerging ||
           _currentState == PortalArrivalState::Closing;
}

FloatingMonsterPresentation* PortalEmergenceController::Monster()
{
    _monster = _monsterRoot ? _monsterRoot->Get<FloatingMonsterPresentation>() : nullptr;
    return _monster.Get();
}

bool PortalEmergenceController::IsCurrent(int version) const
{
    return IsActiveAndEnabled() && version == _sequenceVersion;
}

void PortalEmergenceController::ResetToDormant()
{
    _currentState = PortalArrivalState::Dormant;
    ++_sequenceVersion; // a running sequence ends with false at its next frame
    if (_portalRoot)
        _portalRoot->SetLocalScale(1).SetActive(false);
    if (_monsterRoot)
        _monsterRoot->SetLocalPosition({}).SetLocalScale(_baseMonsterScale).SetActive(false);
}

void PortalEmergenceController::ShowFixedMeasurementTarget()
{
    ResetToDormant();
    if (_monsterRoot)
    {
        FloatingMonsterPresentation* monster = Monster();
        if (monster)
            monster->PrepareArrival();
        _monsterRoot->SetLocalPosition({}).SetLocalScale(_baseMonsterScale).SetActive(true);
        // PrepareArrival has just set the visibility to 0, so this must follow it. BeginCombat is
        // not called here, so the monster ignores hits and does not sway.
        if (monster)
            monster->SetAppearance(1, 0);
    }
    _currentState = PortalArrivalState::Stable;
}

Routine<bool> PortalEmergenceController::AnimateAsync(int version, float duration, std::function<bool()> mayAdvance,
                                                      std::function<void(float)> apply)
{
    const Ref<PortalEmergenceController> self(this);
    float elapsed = 0;
    while (elapsed < duration)
    {
        // Waiting comes first, so the values set by the caller stand until the next frame; the
        // controller may be gone on return, hence the check of self.
        co_await NextFrame();
        if (!self || !self->IsCurrent(version))
            co_return false;
        if (mayAdvance && !mayAdvance())
            continue; // no time passes in a frame that may not advance
        elapsed += Time::UnscaledDelta();
        apply(Clamp01(elapsed / duration));
    }
    // Repeats the clamped last step, and for a duration of zero or less is the only call.
    apply(1);
    co_return true;
}

Routine<bool> PortalEmergenceController::PlayArrivalSequenceAsync(std::function<bool()> mayAdvance)
{
    if (!_portalRoot || !_monsterRoot)
    {
        Log::Error("[PortalEmergenceController] Portal or monster visual reference is missing.");
        co_return false;
    }
    const Ref<PortalEmergenceController> self(this);
    const int version = ++_sequenceVersion;
    FloatingMonsterPresentation* found = Monster();
    if (found)
        found->PrepareArrival();
    const Ref<FloatingMonsterPresentation> monster(found);
    // Local copies that the callbacks capture, so they do not reach through the controller.
    const Ref<Node> portal = _portalRoot, body = _monsterRoot;
    const Vec3 baseScale = _baseMonsterScale, stable = StableMonsterLocalOffset;

    _currentState = PortalArrivalState::Opening;
    portal->SetLocalScale(SeedPortalScale).SetActive(true);
    body->SetActive(false);
    // An OpeningDuration of 0 still takes 0.1 s.
    const bool opened =
        co_await AnimateAsync(version, std::max(OpeningDuration, MinimumSeconds), mayAdvance, [portal](float t) {
            if (portal)
                portal->SetLocalScale(SeedPortalScale + (1 - SeedPortalScale) * SmoothStep01(t));
        });
    // The nodes may have been destroyed while this was suspended.
    if (!opened || !self || !portal || !body)
        co_return false;

    _currentState = PortalArrivalState::Emerging;
    body->SetActive(true);
    const Node* bodyParent = body->Parent();
    // The portal's world position is turned into the space of the monster's parent, because
    // SetLocalPosition is relative to it.
    const Vec3 entrance = bodyParent ? bodyParent->InverseTransformPoint(portal->Position()) : portal->Position();
    body->SetLocalPosition(entrance).SetLocalScale(baseScale);
    const bool emerged = co_await AnimateAsync(version, std::max(EmergenceDuration, MinimumSeconds), mayAdvance,
                                               [body, monster, entrance, stable](float t) {
                                                   const float s = SmoothStep01(t);
                                                   if (body)
                                                       body->SetLocalPosition(entrance + (stable - entrance) * s);
                                                   if (monster)
                                                       monster->SetAppearance(s, 0);
                                               });
    if (!emerged || !self || !portal || !body)
        co_return false;

    portal->SetLocalScale(1);
    body->SetLocalPosition(stable).SetLocalScale(baseScale);
    if (monster)
        monster->SetAppearance(1, 0);
    _currentState = PortalArrivalState::Closing;
    const bool closed = co_await AnimateAsync(version, ClosingSeconds, mayAdvance, [portal](float t) {
        // At k = 0.5 the portal is 0.25 wide but 0.5 high and deep; the floor of 0.001 keeps the
        // scale from reaching zero.
        const float k = 1 - SmoothStep01(t);
        // The portal flattens sideways faster than it shrinks.
        if (portal)
            portal->SetLocalScale(
                {std::max(k * k, FlatPortalScale), std::max(k, FlatPortalScale), std::max(k, FlatPortalScale)});
    });
    if (!closed || !self || !portal)
        co_return false;

    portal->SetActive(false);
    // Nothing is awaited from here on, so the monster accepts hits in the same frame in which the
    // state becomes Stable.
    if (monster)
        monster->BeginCombat();
    _currentState = PortalArrivalState::Stable;
    Log::Message("[PortalEmergenceController] Opening -> Emerging -> Closing -> Stable; portal hidden, monster combat "
                 "ready.");
    co_return true;
}
} // namespace ZuviQuest::ARRaid::Phase0
