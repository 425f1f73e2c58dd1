/*
 * Steers the camera with two orbits of yaw, pitch and distance. Input and mode changes write
 * `_wanted`; the late update then moves `_current` a share of the way toward it and places the
 * node from `_current` and `_smoothTargetCenter`. Pinch, drag and wheel are read in the update,
 * and only outside aerial mode. Aerial mode still takes its yaw from `_wanted`, but keeps its
 * centre, pitch and distance in fields of its own. Without a target the camera stays where it is.
 */
#include "Scripts/Character/CameraFollow.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Slider.h"
#include "Scripts/Character/PlayerOcclusionFader.h"
#include "Scripts/UI/Shell/CarouselScaleNavBar.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"

namespace ZuviQuest::Character
{
namespace
{
// Angles are degrees and distances metres.
constexpr float Pitch3D = 28;
constexpr float Distance3D = 10.4f;
constexpr float MinPitch = 20;
constexpr float MaxPitch = 56;
// Added to the target's own yaw. For a target facing 0 the camera looks along 154, so it stands at
// bearing 334, 26 degrees off straight ahead.
constexpr float StartTurn = 154;
constexpr float SnapDistance = 30;
constexpr float MinFocusSeconds = 0.5f;
constexpr float PinchMetersPerPixel = 0.01f;
constexpr float WheelStep = 0.5f;

constexpr float AerialDistance = 68;
constexpr float MinAerialStartDistance = 20;
constexpr float MinAerialDistance = 38;
constexpr float MaxAerialDistance = 150;
constexpr float AerialPitch = 62;
constexpr float TiltedAerialPitch = 64;
constexpr float TopDownAerialPitch = 85;
constexpr float MaxPanDistance = 420;
constexpr float AerialSmoothSpeed = 7.5f; // per second

constexpr Color SkyColor{0.68f, 0.91f, 0.99f, 1};
constexpr Color FogColor{0.75f, 0.94f, 0.99f, 1};
constexpr float FogStart = 68;
constexpr float FogEnd = 180;

bool IsInteractive(const Node& hit)
{
    // The hit can be a part deep inside a control, so the types are sought among its parents; the
    // names are tested on the hit node alone.
    return hit.GetInParents<Button>() || hit.GetInParents<ScrollView>() || hit.GetInParents<Slider>() ||
           hit.GetInParents<CarouselScaleNavBar>() || hit.Name().find("Modal") != std::string::npos ||
           hit.Name().find("Card") != std::string::npos;
}
} // namespace

CameraFollow::CameraFollow(Node* target, CameraFollowOptions options)
    : _options(options), _target(target), _is3DMode(options.is3DMode)
{}

void CameraFollow::SetTarget(Node* target)
{
    _target = target;
    if (_occlusionFader)
        _occlusionFader->SetTarget(target, _options.targetHeight);
    if (!target)
        return;
    // Both orbits get the yaw, so the camera is turned at once instead of swinging round.
    _wanted.Yaw = _current.Yaw = Wrap360(EulerAngles(target->Rotation()).y + StartTurn);
    _smoothTargetCenter = EyeLevel(target->Position());
}

void CameraFollow::SetViewMode(bool is3D)
{
    _is3DMode = is3D;
    // `_current` is left alone, so the view glides over in the following late updates.
    _wanted = is3D ? Orbit{_wanted.Yaw, Pitch3D, Distance3D} : Orbit{0, _options.pitch2D, _options.distance2D};
    OnViewModeChanged.Raise(is3D);
    Log::Message("[CameraFollow] View mode switched to {}", is3D ? "3D Isometric" : "2D Top-Down");
}

void CameraFollow::FocusOn(Vec3 point, float seconds)
{
    _focusPoint = point;
    _hasFocus = true;
    _focusUntil = Time::Unscaled() + std::max(seconds, MinFocusSeconds);
}

bool CameraFollow::IsPointerOverInteractiveUI(Vec2 screenPoint) const
{
    // In aerial mode every point counts as interface. Otherwise all the hits under the point are
    // tested, not just the topmost.
    return _aerialMode || PibboModalCoordinator::IsAnyModalOpen() ||
           std::ranges::any_of(PointerRouter::AllAt(screenPoint), [](const auto& hit) { return IsInteractive(*hit); });
}

void CameraFollow::EnterAerialMode()
{
    // A second call must stop here, or the aerial yaw of 0 would overwrite the saved view.
    if (_aerialMode)
        return;
    _aerialMode = true;
    _aerialTopDown = false;
    _savedBeforeAerial = _wanted;
    _aerialCenter = _target ? _target->Position() : _smoothTargetCenter;
    _wanted.Yaw = 0;
    _aerialTargetDistance = AerialDistance;
    _aerialTargetPitch = AerialPitch;
    // From the default 10.4 m the camera jumps to 20 m, then glides out to 68 m.
    _current.Distance = std::max(_current.Distance, MinAerialStartDistance);
    _hasFocus = false;
}

void CameraFollow::ExitAerialMode()
{
    if (std::exchange(_aerialMode, false))
        _wanted = _savedBeforeAerial;
}

void CameraFollow::ToggleAerialTilt()
{
    if (!_aerialMode)
        return;
    _aerialTopDown = !_aerialTopDown;
    _aerialTargetPitch = _aerialTopDown ? TopDownAerialPitch : TiltedAerialPitch;
}

void CameraFollow::RecenterAerial()
{
    if (!_aerialMode)
        return;
    _aerialCenter = _target ? _target->Position() : Vec3(0);
    _aerialTargetDistance = AerialDistance;
    _wanted.Yaw = 0;
}

void CameraFollow::FocusAerial(Vec3 worldPosition, float distance)
{
    if (!_aerialMode)
        return;
    _aerialCenter = worldPosition;
    if (_target)
        _aerialCenter.y = _target->Position().y;
    _aerialTargetDistance = Clamp(distance, MinAerialDistance, MaxAerialDistance);
}

void CameraFollow::PanAerial(Vec2 screenDelta)
{
    if (!_aerialMode)
        return;
    const float metersPerPixel = Clamp(_current.Distance * 0.0018f, 0.06f, 0.45f);
    // Subtracting moves the centre against the drag, so the ground follows the pointer. At 68 m a
    // pixel is worth about 0.12 m, so 100 pixels move it about 12 m; below about 33 m the lower
    // limit of 0.06 holds.
    _aerialCenter -= Euler(0, _current.Yaw, 0) * Vec3(screenDelta.x, 0, screenDelta.y) * metersPerPixel;
    if (_target)
        _aerialCenter = _target->Position() + ClampLength(Flat(_aerialCenter - _target->Position()), MaxPanDistance);
}

void CameraFollow::ZoomAerial(float deltaDistance)
{
    if (_aerialMode)
        _aerialTargetDistance = Clamp(_aerialTargetDistance + deltaDistance, MinAerialDistance, MaxAerialDistance);
}

void CameraFollow::OnAwake()
{
    _occlusionFader = GetNode().GetOrAdd<PlayerOcclusionFader>();
}

void CameraFollow::OnStart()
{
    // Set on both orbits so that the first frame shows the final view without a glide. `SetTarget`
    // then adds the yaw and the centre, which the constructor leaves unset.
    _wanted.Pitch = _current.Pitch = _is3DMode ? Pitch3D : _options.pitch2D;
    _wanted.Distance = _current.Distance = _is3DMode ? Distance3D : _options.distance2D;
    SetTarget(_target.Get());

    if (Camera* camera = GetNode().Get<Camera>())
        camera->Background = SkyColor;
    RenderSettings& settings = RenderSettings::Current();
    settings.Fog = true;
    settings.FogMode = FogMode::Linear;
    settings.FogColor = FogColor;
    settings.FogStart = FogStart;
    settings.FogEnd = FogEnd;
}

void CameraFollow::OnUpdate()
{
    if (_aerialMode || ReadPinch())
        return;
    ReadDrag();
    ReadWheel();
}

bool CameraFollow::ReadPinch()
{
    const auto touches = Input::Get().Touches();
    if (touches.size() < 2 || !touches[0].IsPressed || !touches[1].IsPressed)
        return false;
    const PointerState& first = touches[0];
    const PointerState& second = touches[1];
    if (!IsPointerOverInteractiveUI(first.Position) && !IsPointerOverInteractiveUI(second.Position))
    {
        // Ends any drag, so the finger that stays down after a pinch does not orbit until it is
        // pressed anew.
        _isDragging = false;
        // The earlier gap is rebuilt from the deltas. Fingers spreading from 200 to 240 pixels
        // give -40 * 0.01 * 2.5, one metre closer.
        const float before = Distance(first.Position - first.Delta, second.Position - second.Delta);
        Zoom((before - Distance(first.Position, second.Position)) * PinchMetersPerPixel * _options.zoomSensitivity);
    }
    // Also true when a finger is on the interface: two fingers must not fall through to the drag
    // and the wheel.
    return true;
}

void CameraFollow::ReadDrag()
{
    const PointerState& pointer = Input::Get().Pointer();
    // The press alone decides who owns the drag. One begun on a button does not turn the camera
    // after sliding off it, and one begun on the map goes on across buttons.
    if (pointer.WasPressed)
        _isDragging = !IsPointerOverInteractiveUI(pointer.Position);
    if (pointer.WasReleased)
        _isDragging = false;
    if (!pointer.IsPressed || !_isDragging || PibboModalCoordinator::IsAnyModalOpen())
        return;
    _wanted.Yaw += pointer.Delta.x * _options.orbitSensitivityX;
    // The 2D pitch bypasses the limits, since its default of 82 lies above `MaxPitch`.
    _wanted.Pitch = _is3DMode ? Clamp(_wanted.Pitch - pointer.Delta.y * _options.orbitSensitivityY, MinPitch, MaxPitch)
                              : _options.pitch2D;
}

void CameraFollow::ReadWheel()
{
    const Input& input = Input::Get();
    if (std::abs(input.Wheel().y) > 0.01f && !IsPointerOverInteractiveUI(input.Mouse().Position))
        Zoom(input.Wheel().y > 0 ? -WheelStep : WheelStep);
}

void CameraFollow::Zoom(float meters)
{
    _wanted.Distance = Clamp(_wanted.Distance + meters, _options.minDistance, _options.maxDistance);
}

void CameraFollow::OnLateUpdate()
{
    if (!_target)
        return;
    if (_aerialMode)
        GlideAerial();
    else
        GlideFollow();
    // The node is set back from the centre along the view. Pitch 28 at 10.4 m puts it about 4.9 m
    // above the centre and 9.2 m away on the level.
    const Vec3 viewDirection = Euler(_current.Pitch, _current.Yaw, 0) * Axis::Forward;
    GetNode().SetPosition(_smoothTargetCenter - viewDirection * _current.Distance).LookAt(_smoothTargetCenter);
}

void CameraFollow::GlideAerial()
{
    // The exponential makes the glide independent of the frame rate: two half-length frames cover
    // as much as one whole one. At 60 frames a second the share is about 12%.
    const float share = Clamp01(1 - std::exp(-AerialSmoothSpeed * Time::UnscaledDelta()));
    _smoothTargetCenter = Lerp(_smoothTargetCenter, EyeLevel(_aerialCenter), share);
    Approach({_wanted.Yaw, _aerialTargetPitch, _aerialTargetDistance}, share);
}

void CameraFollow::GlideFollow()
{
    if (_hasFocus && Time::Unscaled() > _focusUntil)
        _hasFocus = false;
    const Vec3 desired = EyeLevel(_hasFocus ? _focusPoint : _target->Position());
    // A jump of the target beyond 30 m is cut to. A focus point is glided to however far it is,
    // but the return from it is cut when it exceeds that distance.
    if (!_hasFocus && Distance(_smoothTargetCenter, desired) > SnapDistance)
    {
        _smoothTargetCenter = desired;
        _followVelocity = {};
    }
    else
        _smoothTargetCenter = SpringSmooth(_smoothTargetCenter, desired, _followVelocity, _options.followSmoothTime,
                                           Infinity, Time::Delta());
    Approach(_wanted, Clamp01(1 - std::exp(-_options.rotationSmoothSpeed * Time::Delta())));
}

void CameraFollow::Approach(const Orbit& wanted, float share)
{
    _current = {LerpAngleStep(_current.Yaw, wanted.Yaw, share), Lerp(_current.Pitch, wanted.Pitch, share),
                Lerp(_current.Distance, wanted.Distance, share)};
}
} // namespace ZuviQuest::Character
