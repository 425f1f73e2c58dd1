/*
 * Derives the avatar's speed, facing and animation from how far its root was moved by others. Each
 * update runs a chain: displacement is measured over short windows, the resulting speed sample
 * sets or releases a walking latch, and the latch picks the target speed and whether the body
 * faces its path or the compass. The ramped speed then drives idle choice and both animators, and
 * the root is put back at ground height last. The order matters, since each step reads fields the
 * one before has just written.
 */
#include "Scripts/Character/PlayerMovement.h"

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/Character/CharacterFootAnchor.h"
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/DeviceHeadingController.h"
#include "Scripts/Location/GPSLocationService.h"

namespace ZuviQuest::Character
{
namespace
{
// Longer frames count as this much, so a hitch cannot push the latch, the ramp or the turning far
// in one update.
constexpr float MaxStepSeconds = 0.05f;
// A longer step within one frame is taken as a jump to another place, not as walking.
constexpr float SnapMeters = 5;
constexpr float WindowSeconds = 0.45f;
constexpr float MinWindowMeters = 0.35f;
constexpr float SustainSeconds = 0.22f;

// m/s
constexpr float MinReportedSpeed = 0.45f;
constexpr float MinUnreportedSpeed = 1.15f;
// Starting takes more speed than going on, so a sample that hovers around one value does not flip
// the latch.
constexpr float StartWalkingSpeed = 0.65f;
constexpr float KeepWalkingSpeed = 0.28f;
constexpr float MovingSpeed = 0.08f;

constexpr float WalkTurnSeconds = 0.2f;
constexpr float WalkTurnDegreesPerSecond = 240;
constexpr float CompassTurnSeconds = 0.32f;
constexpr float CompassTurnDegreesPerSecond = 95;
constexpr float CompassFilterRate = 3.5f; // per second
constexpr float CompassDeadbandDegrees = 5;
constexpr float BodyDeadbandDegrees = 0.5f;

constexpr float MinIdleSeconds = 9;
constexpr float MaxIdleSeconds = 15;

constexpr std::string_view SpeedParameter = "Speed";
constexpr std::string_view IdleIndexParameter = "IdleIndex";
constexpr std::string_view IsGroundedParameter = "IsGrounded";

float YawOf(const Node& node)
{
    return EulerAngles(node.Rotation()).y;
}
} // namespace

// Null detaches the animator; the configuration then does nothing.
void PlayerMovement::BindAnimator(Animator* animator)
{
    _animator = animator;
    ConfigureBoundAnimator();
}

void PlayerMovement::BindChibiAnimator(CuteChibiAnimator* animator)
{
    _chibiAnimator = animator;
    if (animator)
        animator->SetPreviewShowcase(false);
}

// Does nothing while the animator is not ready, which is why OnEnable calls it again.
void PlayerMovement::ConfigureBoundAnimator()
{
    if (!_animator || !_animator->IsActiveAndEnabled() || !_animator->HasController())
        return;
    int count = 0;
    // Counting stops at the first gap: with Idle_0, Idle_1 and Idle_3 the result is 2.
    while (count < _options.totalIdleVariations && _animator->HasState("Base Layer.Idle_" + std::to_string(count)))
        ++count;
    // At least 1, so that the clamp below has a valid range even for a controller without such
    // states.
    _availableIdleVariations = std::max(count, 1);
    _currentIdleIndex = Clamp(_currentIdleIndex, 0, _availableIdleVariations - 1);
    _animator->SetInteger(IdleIndexParameter, _currentIdleIndex);
    _animator->SetBool(IsGroundedParameter, true);
}

void PlayerMovement::OnAwake()
{
    Node& root = GetNode();
    // An animator bound before this runs is kept.
    if (!_animator)
        _animator = root.GetInChildren<Animator>();
    if (!_chibiAnimator)
        _chibiAnimator = root.GetInChildren<CuteChibiAnimator>();
    _footAnchor = root.Get<CharacterFootAnchor>();
    _headingController = root.GetOrAdd<DeviceHeadingController>();
}

void PlayerMovement::OnEnable()
{
    ConfigureBoundAnimator();
    ListenToCompass();
}

void PlayerMovement::OnStart()
{
    StandOnGround();
    // The first step is measured from here; otherwise the distance from the field's initial value
    // would count as motion.
    _lastGpsWorldPos = GetNode().Position();
    // OnEnable may have run before the location service existed, so this tries again.
    ListenToCompass();
    PickNewIdle();
}

void PlayerMovement::OnUpdate()
{
    const float dt = std::min(Time::Delta(), MaxStepSeconds);
    if (dt <= 0)
        return;
    MeasureMotion(dt);
    UpdateWalkLatch(SpeedSample(), dt);
    RampSpeed(dt);
    if (_gpsIsWalkingLatched)
        FaceWalkingDirection(dt);
    else
        FaceCompass(dt);

    const bool isMoving = _currentMoveSpeed > MovingSpeed;
    UpdateIdle(isMoving);
    Animate(isMoving);
    StandOnGround();
}

void PlayerMovement::ListenToCompass()
{
    // Dropping an earlier subscription first lets this be called repeatedly without handling a
    // heading twice.
    StopListening();
    if (GPSLocationService* gps = GPSLocationService::Instance())
        gps->OnHeadingUpdated.Subscribe(this, &PlayerMovement::HandleHeadingUpdated);
}

void PlayerMovement::StopListening()
{
    if (GPSLocationService* gps = GPSLocationService::Instance())
        gps->OnHeadingUpdated.Unsubscribe(this);
}

// Speed is the net displacement of a window divided by its length, so steps back and forth cancel
// out. A window of 0.45 s with 0.63 m gives 1.4 m/s; under 0.35 m it gives 0. Between windows the
// last result stands.
void PlayerMovement::MeasureMotion(float dt)
{
    const Vec3 position = GetNode().Position();
    // The new position is stored even when the step is then discarded as a jump, so the next step
    // starts from the right place.
    const Vec3 step = Flat(position - std::exchange(_lastGpsWorldPos, position));
    if (Length(step) <= SnapMeters)
    {
        _gpsWindowElapsed += dt;
        _gpsAccumulatedDisp += step;
        if (_gpsWindowElapsed < WindowSeconds)
            return;
        const float meters = Length(_gpsAccumulatedDisp);
        _gpsRollingSpeed = 0;
        if (meters >= MinWindowMeters)
        {
            // Kept when later windows show no motion, so a walk on hold still has a direction to
            // face.
            _gpsLastNetDir = _gpsAccumulatedDisp / meters;
            // The cap is 5.04 m/s with the default run speed.
            _gpsRollingSpeed = std::min(meters / _gpsWindowElapsed, 1.4f * _options.runSpeed);
        }
    }
    _gpsWindowElapsed = 0;
    _gpsAccumulatedDisp = {};
}

/// With a real fix, the root's own motion counts only when it is too brisk to be the map driver correcting jitter.
float PlayerMovement::SpeedSample() const
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    if (!gps || !gps->HasRealFix())
        return _gpsRollingSpeed;
    // A reported speed that is high enough wins over the measured one.
    if (gps->CurrentSpeed() >= MinReportedSpeed)
        return gps->CurrentSpeed();
    // With a report of 0.2 m/s, a measured 0.9 counts as standing and a measured 1.2 as walking.
    return _gpsRollingSpeed >= MinUnreportedSpeed ? _gpsRollingSpeed : 0;
}

// Latches after 0.22 s of unbroken samples at starting speed; one slower sample resets the timer.
// Once latched, samples from 0.28 m/s up extend the hold, and the latch falls when the hold runs
// out without another.
void PlayerMovement::UpdateWalkLatch(float sample, float dt)
{
    if (!_gpsIsWalkingLatched)
    {
        _gpsMoveSustainTimer = sample >= StartWalkingSpeed ? _gpsMoveSustainTimer + dt : 0;
        _gpsIsWalkingLatched = _gpsMoveSustainTimer >= SustainSeconds;
    }
    if (!_gpsIsWalkingLatched)
        return;
    // Also reached in the frame that latches, so a new walk begins with a speed and a hold already
    // set.
    if (sample >= KeepWalkingSpeed)
    {
        _lastMeasuredGpsSpeed = sample;
        _gpsMotionHoldUntil = Time::Unscaled() + _options.gpsMotionHoldSeconds;
    }
    else if (Time::Unscaled() >= _gpsMotionHoldUntil)
    {
        _gpsIsWalkingLatched = false;
        _gpsMoveSustainTimer = 0;
        _lastMeasuredGpsSpeed = 0;
    }
}

// The target is one of the option speeds, not the measured one. By default standing to walking
// takes 0.3 s (1.35 / 4.5) and running to standing 0.6 s (3.6 / 6).
void PlayerMovement::RampSpeed(float dt)
{
    float target = 0;
    if (_gpsIsWalkingLatched)
        target = _lastMeasuredGpsSpeed > _options.gpsRunThreshold ? _options.runSpeed : _options.walkSpeed;
    const float rate = target > _currentMoveSpeed ? _options.acceleration : _options.deceleration;
    _currentMoveSpeed = StepToward(_currentMoveSpeed, target, dt * rate);
}

void PlayerMovement::FaceWalkingDirection(float dt)
{
    // With x before z, 0 degrees is +z and 90 is +x.
    const float bearing = Wrap360(std::atan2(_gpsLastNetDir.x, _gpsLastNetDir.z) * RadToDeg);
    const float yaw = SpringSmoothAngle(YawOf(GetNode()), bearing, _compassYawVelocity, WalkTurnSeconds,
                                        WalkTurnDegreesPerSecond, dt);
    GetNode().SetRotation(Euler(0, yaw, 0));
    // The compass filter follows the body, so when the walk ends FaceCompass starts from the
    // current facing and not from an old heading.
    _compassFilteredYaw = yaw;
}

void PlayerMovement::FaceCompass(float dt)
{
    // The controller's heading is preferred; the raw one from the location service serves until it
    // has one.
    const bool isFiltered = _headingController && _headingController->HasHeading();
    const std::optional<float> heading = isFiltered ? _headingController->CurrentHeading() : _targetCompassHeading;
    if (!heading)
        return;
    // The first heading is taken as it is. Later ones move the filter only when they differ by
    // more than 5 degrees, by about 16% of the gap in a 0.05 s step.
    if (!_compassFilteredYaw)
        _compassFilteredYaw = heading;
    else if (std::abs(AngleDelta(*_compassFilteredYaw, *heading)) > CompassDeadbandDegrees)
        _compassFilteredYaw =
            Wrap360(LerpAngleStep(*_compassFilteredYaw, *heading, 1 - std::exp(-CompassFilterRate * dt)));

    const float yaw = YawOf(GetNode());
    // Leaves the body at rest once it is within half a degree.
    if (std::abs(AngleDelta(yaw, *_compassFilteredYaw)) <= BodyDeadbandDegrees)
        return;
    const float turned = SpringSmoothAngle(yaw, *_compassFilteredYaw, _compassYawVelocity, CompassTurnSeconds,
                                           CompassTurnDegreesPerSecond, dt);
    GetNode().SetRotation(Euler(0, turned, 0));
}

void PlayerMovement::UpdateIdle(bool isMoving)
{
    // True only in the frame in which motion ends, so each stop begins with a newly picked idle.
    if (std::exchange(_wasMoving, isMoving) && !isMoving)
        PickNewIdle();
    _idleVariationTimer = isMoving ? 0 : _idleVariationTimer + Time::Delta();
    if (_idleVariationTimer >= _idleVariationInterval && _availableIdleVariations >= 2)
    {
        _idleVariationTimer = 0;
        _idleVariationInterval = Random::Range(MinIdleSeconds, MaxIdleSeconds);
        PickNewIdle();
    }
}

void PlayerMovement::PickNewIdle()
{
    // Draws until the number differs from the last one; this ends because there are at least two
    // to choose from.
    const int previous = _currentIdleIndex;
    if (_availableIdleVariations < 2)
        _currentIdleIndex = 0;
    else
        while (_currentIdleIndex == previous)
            _currentIdleIndex = Random::Int(0, _availableIdleVariations);
    if (_animator)
        _animator->SetInteger(IdleIndexParameter, _currentIdleIndex);
}

// Maps speed to a blend value: walking fills 0.14 to 0.38, running 0.65 to 0.88, standing is 0.
// With the defaults 1.35 m/s gives 0.38 and 3.6 m/s gives 0.88. The value moves by at most 4 per
// second, which softens the gap between the two ranges.
void PlayerMovement::Animate(bool isMoving)
{
    const float walk = _options.walkSpeed;
    float target = 0;
    if (isMoving && _currentMoveSpeed <= walk)
        target = 0.14f + 0.24f * InverseLerp(0, walk, _currentMoveSpeed);
    else if (isMoving)
        target = 0.65f + 0.23f * InverseLerp(walk, _options.runSpeed, _currentMoveSpeed);
    _currentAnimSpeedParam = StepToward(_currentAnimSpeedParam, target, 4 * Time::Delta());

    if (_chibiAnimator)
    {
        // The margin over walking speed, 1.55 m/s by default, keeps a full walk from counting as a
        // run.
        const bool isRunning = isMoving && _currentMoveSpeed > 1.15f * walk;
        _chibiAnimator->SetLocomotion(_currentAnimSpeedParam, isRunning, false, _currentIdleIndex);
    }
    if (_animator)
    {
        _animator->SetFloat(SpeedParameter, _currentAnimSpeedParam);
        _animator->SetBool(IsGroundedParameter, true);
        // Playback follows the speed within limits: 3.6 m/s would be 2.67 times the walk and is
        // held at 1.25. The test for a positive walk speed avoids a division by zero.
        _animator->Speed = isMoving && walk > 0 ? Clamp(_currentMoveSpeed / walk, 0.85f, 1.25f) : 1;
    }
}

// Replaces only the height, so the horizontal place set by the map driver stays. Without an anchor
// the field's default height is used.
void PlayerMovement::StandOnGround()
{
    if (_footAnchor)
        _groundY = _footAnchor->CalibratedGroundY();
    GetNode().SetPosition(Flat(GetNode().Position()) + Vec3(0, _groundY, 0));
}
} // namespace ZuviQuest::Character
