/*
 * Each update clears the one-frame flags, turns the camera, fixes the reticle's position and then
 * reads keys, mouse and touch. The reticle is the screen centre plus a drag offset and an assist
 * offset. Mouse and touch go through the same trigger code and share one start position and time.
 * Keys and fast sideways swipes both end in Flick, which sets a flag and raises the dodge event.
 */
#include "Scripts/AR_Raid_Prototype/Combat/AimController.h"

#include "Engine/Render/Screen.h"
#include "Platform/AttitudeSensor.h"

namespace ZuviQuest::ARRaid::Combat
{
namespace
{
constexpr float MaxPitchDegrees = 45;
constexpr float LongestFlickSeconds = 0.25f;
constexpr float ShortestFlickScreenShare = 0.15f;
constexpr float AssistRadiusPixels = 150;

float BlendThisFrame(float perSecond)
{
    constexpr float AssumedFrameSeconds = 0.016f;
    // A zero delta counts as a 16 ms frame, so blending still moves: a rate of 8 gives 0.128.
    return perSecond * (Time::Delta() > 0 ? Time::Delta() : AssumedFrameSeconds);
}
} // namespace

Vec2 AimController::ComputeAimPoint() const
{
    return Screen::Size() / 2.f + _aimDragOffset + _softAssistOffset;
}

Vec2 AimController::ScreenAimPoint() const
{
    // A zero vector stands for a point not computed yet, as before the first update.
    return _screenAimPoint == Vec2() ? ComputeAimPoint() : _screenAimPoint;
}

Camera* AimController::FindCamera()
{
    if (!_arCamera)
        _arCamera = Camera::Main();
    return _arCamera.Get();
}

Ray AimController::CurrentAimRay()
{
    const Camera* camera = FindCamera();
    if (!camera)
        return {GetNode().Position(), GetNode().Forward()};
    return {camera->GetNode().Position(), Normalized(camera->ScreenPointToRay(ScreenAimPoint()).Direction)};
}

void AimController::OnUpdate()
{
    const Input& input = Input::Get();
    // Cleared before any input is read, so a flag set below lasts until the next update.
    _justReleasedFire = _justFlickedLeft = _justFlickedRight = false;
    TurnCamera(input);
    // Taken before the pointers are read, so this frame's drag moves the reticle in the next
    // frame.
    _screenAimPoint = ComputeAimPoint();
    ReadDodgeKeys(input);
    ReadTrigger(input.Mouse());
    if (input.HasTouchscreen())
        ReadTrigger(input.PrimaryTouch());
}

void AimController::TurnCamera(const Input& input)
{
    const Camera* camera = FindCamera();
    if (!camera)
        return;
    if (input.RightButton().IsPressed)
    {
        const Vec2 turn = input.Mouse().Delta * (_mouseSensitivity * 0.1f);
        _yaw += turn.x;
        // Subtracted, so moving the mouse up lowers the pitch angle. The clamp keeps the mouse
        // from tipping the view beyond 45 degrees.
        _pitch = Clamp(_pitch - turn.y, -MaxPitchDegrees, MaxPitchDegrees);
        camera->GetNode().SetLocalRotation(Euler(_pitch, _yaw, 0));
    }
    // Comes after the mouse, so a sensor's attitude replaces the rotation set above.
    if (const auto* sensor = FindService<Platform::AttitudeSensor>())
    {
        // The sensor's space is right-handed.
        const Quat attitude = sensor->Attitude();
        // Negating w and z is the same rotation as negating x and y, which mirrors the attitude
        // across the z axis.
        camera->GetNode().SetLocalRotation(Quat(-attitude.w, attitude.x, attitude.y, -attitude.z));
    }
}

void AimController::ReadDodgeKeys(const Input& input)
{
    const bool left = input.WasPressed(Key::Q) || input.WasPressed(Key::A);
    const bool right = input.WasPressed(Key::E) || input.WasPressed(Key::D);
    // Left and right pressed in the same frame cancel out.
    if (left != right)
        Flick(left ? -1 : 1);
}

void AimController::ReadTrigger(const PointerState& pointer)
{
    // Three separate checks in this order, so a press and release within one frame still start and
    // end a shot.
    if (pointer.WasPressed)
    {
        _isFiring = true;
        _touchStartPos = pointer.Position;
        _touchStartTime = Time::Now();
    }
    if (pointer.IsPressed)
        _aimDragOffset = (pointer.Position - _touchStartPos) * _dragSensitivity;
    if (pointer.WasReleased)
        Release(pointer.Position);
}

void AimController::Release(Vec2 position)
{
    const float sideways = position.x - _touchStartPos.x;
    // On a screen 1000 pixels wide, a swipe must cover more than 150 pixels in less than 0.25 s.
    if (Time::Now() - _touchStartTime < LongestFlickSeconds &&
        std::abs(sideways) > ShortestFlickScreenShare * Screen::Size().x)
        Flick(sideways < 0 ? -1 : 1);
    // The `|=` keeps a release by the mouse when the touch is released in the same frame. The
    // exchange reports a release only if the trigger was held.
    _justReleasedFire |= std::exchange(_isFiring, false);
    _aimDragOffset = {};
}

void AimController::Flick(int direction)
{
    (direction < 0 ? _justFlickedLeft : _justFlickedRight) = true;
    OnQuickFlickDodge.Raise(direction);
}

void AimController::ApplySoftAssistFriction(Vec2 target, float strength)
{
    const Vec2 toTarget = target - ScreenAimPoint();
    const float distance = Length(toTarget);
    // On the target or out of reach, the assist offset fades toward zero and the drag offset is
    // left alone.
    if (distance <= 1 || distance >= AssistRadiusPixels)
    {
        _softAssistOffset = Lerp(_softAssistOffset, Vec2(), BlendThisFrame(4));
        return;
    }
    // The pull weakens with distance: 75 pixels away at strength 0.35, it is 75 * 0.5 * 0.35,
    // about 13 pixels.
    const Vec2 pull = toTarget * (Clamp01(1 - distance / AssistRadiusPixels) * strength);
    _softAssistOffset = Lerp(_softAssistOffset, pull, BlendThisFrame(8));
    if (LengthSquared(_softAssistOffset) < 1e-10f)
        _softAssistOffset = pull * 0.15f;
    _aimDragOffset += _softAssistOffset;
}
} // namespace ZuviQuest::ARRaid::Combat
