/*
 * Turns locomotion and emote requests into motion of a ChibiRig. Each update advances the emote
 * timer, picks a target from ChibiPose, eases the smoothed fields toward it and writes them to the
 * nodes, then moves accessories and eyelids. A step of zero seconds has a special meaning: every
 * blend covers the whole distance, which is how the first pose and EvaluateImmediate snap.
 * ConfigureMascotRig supplies the nodes, and missing ones are skipped.
 */
#include "Scripts/Character/CuteChibiAnimator.h"

namespace ZuviQuest::Character
{
namespace
{
using enum ChibiAnimPersonality;

// Below 25 frames a second the animation runs slower than the clock instead of leaping ahead.
constexpr float MaxStepSeconds = 0.04f;
/// Of the normalised speed.
constexpr float StandingBelow = 0.05f;
constexpr float FullIntensityAt = 0.82f;

constexpr float FirstShowcaseEmoteSeconds = 1.4f;
// Counted from the end of one emote to the start of the next, since the cooldown stands still
// while emoting.
constexpr float ShowcasePauseSeconds = 3.8f;
constexpr float BlinkSeconds = 0.13f;

constexpr float MinHoverMetres = 0.04f;
constexpr float MinBodyScale = 0.84f;
constexpr float MaxBodyScale = 1.18f;

/// Smoothing rates, per second.
constexpr float PoseRate = 12;
constexpr float EmoteSpinRate = 18;
constexpr float UnspinRate = 10;

/// The share of the way to a target that is covered in `dt`; all of it when no time passes.
float Blend(float rate, float dt)
{
    // The exponential makes the result independent of frame rate: at rate 12 one step of 0.04 s
    // covers 38 percent, and two of 0.02 s, at 21 percent each of what remains, cover the same.
    return dt > 0 ? 1 - std::exp(-rate * dt) : 1;
}

void Turn(const Ref<Node>& pivot, Quat rotation)
{
    if (pivot)
        pivot->SetLocalRotation(rotation);
}

// Keeps the eased rotation in the caller's field, so the next frame continues from there.
void EasePivot(Node& pivot, Quat& smoothed, Quat target, float blend)
{
    smoothed = Slerp(smoothed, target, blend);
    pivot.SetLocalRotation(smoothed);
}

Vec3 ScaleOf(const Ref<Node>& node)
{
    return node ? node->LocalScale() : Vec3(1);
}
} // namespace

void CuteChibiAnimator::ConfigureMascotRig(ChibiAnimPersonality personality, const ChibiRig& rig, float baseHoverY)
{
    _personality = personality;
    _rig = rig;
    _baseHoverY = baseHoverY;
    // OnAwake may already have captured defaults for an empty rig; clearing the flag makes the
    // next call read the new nodes.
    _capturedDefaults = false;
    CaptureDefaults();
    // Random first delays keep creatures built together from blinking in unison.
    _nextBlinkAt = Random::Range(2, 4);
    _previewEmoteCooldown = Random::Range(1.8f, 3);
}

void CuteChibiAnimator::SetLocomotion(float speed, bool isRunning, bool wantsEmote, int idleVariant)
{
    _isRunning = isRunning;
    _idleVariant = idleVariant;
    _speedNormalized = Clamp01(speed);
    // An emote that has run out starts again on the next call while the request is still held, so
    // holding it loops the emote. Withdrawal spares manual and showcase emotes.
    if (wantsEmote && _speedNormalized < StandingBelow && !_isEmoting)
        TriggerEmote(false);
    else if (!wantsEmote && !_manualEmoteActive && !_previewShowcase)
        StopEmote();
}

// Calling this during an emote restarts it from the beginning. On a moving creature it has no
// visible effect, because AdvanceEmote stops it before a pose is chosen.
void CuteChibiAnimator::TriggerEmote(bool manual)
{
    _manualEmoteActive = manual;
    _isEmoting = true;
    _emoteTimer = 0;
    _emoteDuration = _personality == TwirlGrace ? 1.8f : 2;
}

void CuteChibiAnimator::SetPreviewShowcase(bool on)
{
    _previewShowcase = on;
    if (!on)
        return;
    // Clears the last locomotion, since a leftover speed would count as moving and keep cancelling
    // the emotes.
    _speedNormalized = 0;
    _isRunning = false;
    _previewEmoteCooldown = FirstShowcaseEmoteSeconds;
}

void CuteChibiAnimator::OnUpdate()
{
    // A paused clock must not reach ApplyPose: a zero step would snap the rig to its target
    // instead of holding it still.
    if (const float dt = std::min(Time::Delta(), MaxStepSeconds); dt > 0)
        ApplyPose(dt);
}

bool CuteChibiAnimator::IsMoving() const
{
    return _speedNormalized > StandingBelow;
}

void CuteChibiAnimator::CaptureDefaults()
{
    // Captures once per configuration. Reading the scales again later could take a half-closed eye
    // or a shrunken shadow as the resting size.
    if (std::exchange(_capturedDefaults, true))
        return;
    _baseLeftEyeScale = ScaleOf(_rig.LeftEye);
    _baseRightEyeScale = ScaleOf(_rig.RightEye);
    _baseShadowScale = ScaleOf(_rig.ShadowDisc);
}

void CuteChibiAnimator::StopEmote()
{
    _isEmoting = false;
    _manualEmoteActive = false;
    _emoteTimer = 0;
}

void CuteChibiAnimator::AdvanceEmote(float dt)
{
    // Walking ends any emote, manual ones included.
    if (IsMoving())
        return StopEmote();

    // The cooldown is decremented last in the condition, so it runs down only in showcase mode and
    // between emotes.
    if (!_isEmoting && _previewShowcase && (_previewEmoteCooldown -= dt) <= 0)
    {
        TriggerEmote(false);
        _previewEmoteCooldown = ShowcasePauseSeconds;
    }
    if (_isEmoting && (_emoteTimer += dt) >= _emoteDuration)
        StopEmote();
}

void CuteChibiAnimator::ApplyPose(float dt)
{
    CaptureDefaults();
    _animTime += dt;
    AdvanceEmote(dt);
    // The very first pose is applied with a zero step, so a new creature does not drift up from
    // the fields' starting values.
    EaseToward(NextTarget(dt), std::exchange(_poseInitialized, true) ? dt : 0);
    WritePose();
    UpdateAccessories(dt, IsMoving());
    UpdateEyeBlink(dt);
}

ChibiPose CuteChibiAnimator::NextTarget(float dt)
{
    // The lower bound on the duration avoids a division by zero.
    if (_isEmoting)
        return ChibiPose::EvaluateEmote(_personality, Clamp01(_emoteTimer / std::max(_emoteDuration, 0.01f)));
    if (!IsMoving())
        return ChibiPose::EvaluateIdle(_personality, _animTime);

    const float intensity = Clamp01(_speedNormalized / FullIntensityAt);
    // The phase is accumulated, so a change of speed alters the pace without a jump in the stride.
    // A full run gives 10.5 * 1.15, about 12 radians or nearly four hops a second.
    _movePhase += (_isRunning ? 10.5f : 7) * dt * (0.75f + 0.4f * intensity);
    return ChibiPose::EvaluateMove(_personality, _movePhase, intensity, _isRunning);
}

// Spin is eased as a plain angle, unlike the other rotations, because a quaternion cannot tell 360
// degrees from 0 and a full turn would be lost.
void CuteChibiAnimator::EaseToward(const ChibiPose& target, float dt)
{
    const float blend = Blend(PoseRate, dt);
    _smHoverY = Lerp(_smHoverY, _baseHoverY + target.Lift, blend);
    _smSideX = Lerp(_smSideX, target.Side, blend);
    _smBodyScale = Lerp(_smBodyScale, glm::clamp(target.BodyScale, MinBodyScale, MaxBodyScale), blend);
    _smBodyRot = Slerp(_smBodyRot, Euler(target.BodyAngles), blend);
    _smLPawRot = Slerp(_smLPawRot, Euler(target.LeftPaw), blend);
    _smRPawRot = Slerp(_smRPawRot, Euler(target.RightPaw), blend);

    // Wrapping keeps a creature that has turned a full circle from unwinding it.
    _smSpinY = _isEmoting ? Lerp(_smSpinY, target.Spin, Blend(EmoteSpinRate, dt))
                          : Lerp(AngleDelta(0, _smSpinY), 0, Blend(UnspinRate, dt));
}

void CuteChibiAnimator::WritePose() const
{
    // Only the written height has this floor; the smoothed value may dip lower and recover without
    // a jolt.
    if (_rig.RigRoot)
        _rig.RigRoot->SetLocalPosition({_smSideX, std::max(_smHoverY, MinHoverMetres), 0});
    if (_rig.BodyPivot)
        _rig.BodyPivot->SetLocalScale(_smBodyScale);
    if (_rig.ShadowDisc)
    {
        // The shadow shrinks as the creature rises: 1.04 at or below resting height, about 1.0
        // when 0.2 above it.
        const float spread = 0.76f + 0.28f * Clamp01(1 - 0.65f * (_smHoverY - _baseHoverY));
        _rig.ShadowDisc->SetLocalScale(_baseShadowScale * Vec3(spread, 1, spread));
    }
    Turn(_rig.RigRoot, Euler(0, _smSpinY, 0));
    Turn(_rig.BodyPivot, _smBodyRot);
    Turn(_rig.LeftPawPivot, _smLPawRot);
    Turn(_rig.RightPawPivot, _smRPawRot);
}

void CuteChibiAnimator::UpdateAccessories(float dt, bool moving)
{
    const float blend = Blend(PoseRate, dt);
    if (_rig.TopExtraPivot)
        UpdateTopPivot(dt, moving, blend);
    if (_rig.BackExtraPivot)
        UpdateBackPivot(dt, moving, blend);
    // Both sides are needed, as UpdateSidePivots dereferences the two without checking.
    if (_rig.LeftExtraPivot && _rig.RightExtraPivot)
        UpdateSidePivots(dt, moving, blend);
}

void CuteChibiAnimator::UpdateTopPivot(float dt, bool moving, float blend)
{
    const float t = _animTime;
    if (_personality == EnergeticDash)
    {
        // The angle is written without easing, since accumulating it already keeps it continuous,
        // even when the rate changes. Wrapping it keeps the number small and so precise.
        const float degreesPerSecond = moving ? (_isRunning ? 720 : 420) : (_isEmoting ? 900 : 180);
        _propellerAngle = Wrap360(_propellerAngle + degreesPerSecond * dt);
        return Turn(_rig.TopExtraPivot, Euler(0, _propellerAngle, 0));
    }
    const Quat target = _personality == TwirlGrace ? Euler(8 * std::sin(2.5f * t), Wrap360(45 * t), 8 * std::cos(2 * t))
                                                   : Euler(10 * std::sin(4.2f * t), 0, 8 * std::cos(3.2f * t));
    EasePivot(*_rig.TopExtraPivot, _smTopRot, target, blend);
}

void CuteChibiAnimator::UpdateBackPivot(float dt, bool moving, float blend)
{
    Vec3 angles;
    if (_personality == HeroicCape)
    {
        // Accumulating the phase lets the flutter change pace without a jump. Standing, the cape
        // swings between 8.5 and 19.5 degrees; running, between 32 and 52.
        _capePhase += (moving ? (_isRunning ? 14 : 10) : 4.5f) * dt;
        const float lift = moving ? (_isRunning ? 42 : 24) : (_isEmoting ? 34 : 14);
        angles = {lift + (moving ? 10 : 5.5f) * std::sin(_capePhase), 0, 4.5f * std::sin(3 * _animTime)};
    }
    else
    {
        _packPhase += (moving ? 9.5f : 3.2f) * dt;
        angles.x = (moving ? 7 : 3) * std::sin(_packPhase);
    }
    EasePivot(*_rig.BackExtraPivot, _smBackRot, Euler(angles), blend);
}

void CuteChibiAnimator::UpdateSidePivots(float dt, bool moving, float blend)
{
    // Personalities without a side motion of their own aim at the rotation the nodes already have.
    Quat left = _rig.LeftExtraPivot->LocalRotation(), right = _rig.RightExtraPivot->LocalRotation();
    if (_personality == BouncyCheer)
    {
        const float tilt = 16 + 7 * std::sin(4.8f * _animTime);
        left = Euler(0, 0, tilt);
        right = Euler(0, 0, -tilt);
    }
    else if (_personality == TwirlGrace)
    {
        _wingPhase += (moving ? 18 : 11) * dt;
        // Ranges from 1 to 49 degrees, so the wings never fold past their middle position.
        const float flap = 25 + 24 * std::sin(_wingPhase);
        left = Euler(0, flap, 8);
        right = Euler(0, -flap, -8);
    }
    EasePivot(*_rig.LeftExtraPivot, _smLeftExtraRot, left, blend);
    EasePivot(*_rig.RightExtraPivot, _smRightExtraRot, right, blend);
}

void CuteChibiAnimator::UpdateEyeBlink(float dt)
{
    if (!_rig.LeftEye || !_rig.RightEye)
        return;

    _blinkTimer += dt;
    float openness = 1;
    // Negative until the blink is due, then 0 to 1 over 0.13 s. Steps are at most 0.04 s, so a
    // blink always spans several frames.
    if (const float progress = (_blinkTimer - _nextBlinkAt) / BlinkSeconds; progress >= 1)
    {
        _blinkTimer = 0;
        _nextBlinkAt = Random::Range(2.2f, 4.4f);
    }
    else if (progress > 0)
        openness = 1 - 0.9f * Clamp01(std::sin(Pi * progress));

    // Scales height only, down to a tenth in mid-blink, and starts from the captured size so
    // blinks do not add up.
    _rig.LeftEye->SetLocalScale(_baseLeftEyeScale * Vec3(1, openness, 1));
    _rig.RightEye->SetLocalScale(_baseRightEyeScale * Vec3(1, openness, 1));
}
} // namespace ZuviQuest::Character
