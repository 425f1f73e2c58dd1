/*
 * Keeps the target's presentation tied to the quality of AR tracking. Each late update follows the
 * reference plane, advances any correction easing, counts time without reliable tracking and then
 * applies the resulting visibility to renderers and colliders. Anchor updates arrive separately
 * through HandleUpdatedAnchors, which compares poses and starts an easing of the reference marker
 * or snaps it. PrepareReferenceMarker builds that marker once and makes it the measured visual.
 */
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Shader.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Session/ARAnchorManager.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARPlane.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float ChangeMeters = 0.001f;
constexpr float ChangeDegrees = 0.1f;
constexpr float SameRotationDot = 0.999999f;
// Multiplying elapsed seconds by this rate gives progress that reaches 1 after
// CorrectionSmoothSeconds.
constexpr float SmoothingRate = 1 / WorldAnchorManager::CorrectionSmoothSeconds; // progress per second
constexpr std::string_view BallShader = "Legacy Shaders/Diffuse";
constexpr std::string_view ShadowShader = "Sprites/Default";
constexpr Color BallColor{1, 0.55f, 0.1f, 1};
constexpr int ShadowTexels = 64;
constexpr float ShadowRadiusTexels = 32;
constexpr float ShadowAlpha = 0.65f;
constexpr float BallDiameter = 0.08f;
constexpr float ShadowSize = 0.11f;
constexpr float ShadowLift = 0.0015f;

std::string R(float value)
{
    return FormatNumber(value);
}
} // namespace

// Uses the quaternion dot product, whose arc cosine is half the turn. A dot of 0.9999 gives about
// 1.62 degrees.
float WorldAnchorManager::RotationChangeDegrees(Quat p, Quat q)
{
    // q and -q describe the same rotation, so the sign is dropped; otherwise equal rotations could
    // read as a full turn.
    const float dot = std::abs(glm::dot(p, q));
    if (dot > SameRotationDot)
        return 0;
    return 2 * std::acos(std::min(dot, 1.f)) * 57.29578f;
}

bool WorldAnchorManager::IsAnchorReliable() const
{
    return _activeAnchor && _activeAnchor->TrackingState() == Platform::TrackableTracking::Tracking;
}

bool WorldAnchorManager::IsReferencePlaneReliable() const
{
    const ARPlane* plane = ReferencePlane();
    // A plane merged into another is refused even if it still reports tracking, until
    // FollowReferencePlane has moved on to its successor.
    return plane && !plane->SubsumedBy() && plane->TrackingState() == Platform::TrackableTracking::Tracking;
}

// The anchor, the subsystem and the tracking controller must all agree, and a paused application
// is never reliable. The plane counts only in surface reference mode.
bool WorldAnchorManager::IsPresentationReliable() const
{
    if (_applicationPaused || !IsAnchorReliable() || !_trackingController ||
        !_trackingController->IsSubsystemTracking() || !_trackingController->IsTrackingActive())
        return false;
    return !IsSurfaceReference() || IsReferencePlaneReliable();
}

// The gate runs last so that it sees a plane replaced, or an encounter stopped, earlier in the
// same frame.
void WorldAnchorManager::OnLateUpdate()
{
    RetryPendingAnchorRemovals();
    if (IsSurfaceReference() && !IsPlacementBusy())
        FollowReferencePlane();
    ApplyCorrectionSmoothing();
    // Leaves one frame's delta out of the recovery count, then clears itself.
    if (_skipRecoveryFrame)
        _skipRecoveryFrame = false;
    else
        AdvanceRecoveryTimeout(Time::UnscaledDelta());
    ApplyReliabilityGate();
}

void WorldAnchorManager::FollowReferencePlane()
{
    // Planes can be merged repeatedly, so the loop walks the chain: with A merged into B and B
    // into C, it ends on C and emits one event per hand-over.
    while (ARPlane* plane = ReferencePlane())
    {
        ARPlane* into = plane->SubsumedBy();
        if (!into)
            break;
        Emit([&] {
            return Format("reference_plane_subsumed,{0},{1},{2}", Time::FrameCount(), plane->TrackableId().ToString(),
                          into->TrackableId().ToString());
        });
        _referencePlane = into;
    }
    ARPlane* plane = ReferencePlane();
    if (!plane)
    {
        StopEncounterFor("reference_plane_removed");
        // Written after the stop so that this message is the one left when the method returns.
        LastError = "Permukaan referensi dihapus oleh AR. Uji dihentikan; pilih titik baru.";
        return;
    }
    const Pose pose = plane->WorldPose();
    // The threshold only limits the event output. The stored pose is refreshed on each pass, so
    // every comparison is against the previous frame.
    if (Distance(pose.Position, _lastReferencePlanePose.Position) >= ChangeMeters ||
        RotationChangeDegrees(_lastReferencePlanePose.Rotation, pose.Rotation) >= ChangeDegrees)
        Emit([&] {
            return Format("reference_plane_update,{0},{1},{2},{3},{4},{5},{6},{7},{8}", Time::FrameCount(),
                          plane->TrackableId().ToString(), R(pose.Position.x), R(pose.Position.y), R(pose.Position.z),
                          R(pose.Rotation.x), R(pose.Rotation.y), R(pose.Rotation.z), R(pose.Rotation.w));
        });
    _lastReferencePlanePose = pose;
}

// Logs only when the state flips but applies visibility on every call, so renderers enabled
// elsewhere are hidden again while tracking is poor. Ending validation hides the target too.
void WorldAnchorManager::ApplyReliabilityGate()
{
    const bool reliable = IsValidationActive() && IsPresentationReliable();
    if (reliable != _wasAnchorReliable)
    {
        if (reliable)
            Log::Message("[WorldAnchorManager] Anchor tracking recovered; local target presentation restored.");
        else
            Log::Message("[WorldAnchorManager] Anchor tracking limited; local target presentation suppressed until "
                         "recovery.");
        _wasAnchorReliable = reliable;
    }
    SetTargetPresentationEnabled(reliable);
}

// Counts uninterrupted unreliable time. Six seconds lost, one reliable frame and six more lost
// count as six, not twelve.
void WorldAnchorManager::AdvanceRecoveryTimeout(float seconds)
{
    if (!IsValidationActive() || IsPlacementBusy() || IsPresentationReliable())
    {
        _recoverySeconds = 0;
        return;
    }
    // A pause also makes the presentation unreliable, so it gets past the reset above; returning
    // here freezes the count instead of clearing it. Non-finite deltas are dropped because one NaN
    // would spoil the sum for good.
    if (_applicationPaused || !std::isfinite(seconds) || seconds <= 0)
        return;
    _recoverySeconds += seconds;
    if (_recoverySeconds < RecoveryTimeoutSeconds)
        return;
    StopEncounterFor("recovery_timeout");
    LastError = "Anchor tidak pulih dalam 15 detik. Uji dihentikan; pilih pratinjau lagi setelah tracking siap.";
    Log::Warning("[WorldAnchorManager] Diagnostic recovery timed out; encounter stopped without relocating anchor.");
}

// Looks the component up on first use and keeps it. While none is found, each call searches again.
FloatingMonsterPresentation* WorldAnchorManager::MonsterPresentation()
{
    if (!_monsterPresentation && _monsterTargetTransform)
        _monsterPresentation = _monsterTargetTransform->GetInChildren<FloatingMonsterPresentation>(Inactive::Include);
    return _monsterPresentation.Get();
}

// Applies one decision to the presentation, the monster's pause state, the renderers and the
// colliders, so a hidden target cannot still be hit.
void WorldAnchorManager::SetTargetPresentationEnabled(bool enabled)
{
    IARDiagnosticPresentation* presentation = DiagnosticPresentation();
    if (presentation)
        presentation->SetReliable(enabled && ActiveMode == ARDiagnosticMode::VisualPreview && IsValidationActive());
    if (FloatingMonsterPresentation* monster = MonsterPresentation())
        monster->SetPresentationPaused(!enabled);
    for (const auto& renderer : _presentationRenderers)
        if (renderer)
            renderer->SetEnabled(enabled);
    const bool gateOnLife = presentation && IsVisualPreview();
    // In visual preview a monster that is no longer alive stays visible but loses its colliders.
    // Other modes ignore the life state.
    const bool hittable = enabled && (!gateOnLife || presentation->IsAlive());
    for (const auto& collider : _targetColliders)
        if (collider)
            collider->SetEnabled(hittable);
}

void WorldAnchorManager::HandleUpdatedAnchors(const ARAnchorsChanged& changes)
{
    for (const auto& anchor : changes.Updated)
    {
        // Updates for other anchors are ignored, and the validity test stops an unset active id
        // from matching anything.
        if (!anchor || anchor->TrackableId() != _activeAnchorId || !_activeAnchorId.IsValid())
            continue;
        const Pose pose = anchor->GetNode().WorldPose();
        const float moved = Distance(pose.Position, _lastObservedAnchorPose.Position);
        const float turned = RotationChangeDegrees(_lastObservedAnchorPose.Rotation, pose.Rotation);
        if (moved >= ChangeMeters || turned >= ChangeDegrees)
        {
            // Must run before the stored pose is overwritten below, since the easing starts from
            // where the anchor was last seen.
            BeginCorrectionSmoothing(_lastObservedAnchorPose, pose, moved, turned);
            ++AnchorPoseRevision;
            Emit([&] {
                return Format("anchor_update,{0},{1},{2},{3},{4},{5},{6},{7},{8},{9},{10}", Time::FrameCount(),
                              anchor->TrackableId().ToString(), R(moved), R(turned), R(pose.Position.x),
                              R(pose.Position.y), R(pose.Position.z), R(pose.Rotation.x), R(pose.Rotation.y),
                              R(pose.Rotation.z), R(pose.Rotation.w));
            });
            const auto* session = ARSessionBehaviour::Subsystem();
            Log::Message("[WorldAnchorManager] Anchor pose update: id={}, frame={}, deltaM={:.6f}, deltaDeg={:.4f}, "
                         "pose={}, tracking={}, reason={}.",
                         anchor->TrackableId().ToString(), Time::FrameCount(), moved, turned, PoseText(pose),
                         TrackingName(anchor->TrackingState()), session ? ReasonName(session->Reason()) : "None");
        }
        // Stored even for changes below the threshold, so the next comparison covers one update
        // rather than the sum since the last event.
        _lastObservedAnchorPose = pose;
    }
}

// Re-expresses the marker's old world pose in the new anchor frame, so the anchor can jump while
// the marker appears to stay put. If the anchor shifts +0.02 m along x without turning and the
// marker sat at its origin, the start offset is -0.02 m.
void WorldAnchorManager::BeginCorrectionSmoothing(const Pose& oldPose, const Pose& newPose, float positionDelta,
                                                  float rotationDelta)
{
    if (!_referenceMarker || !_referenceMarker->IsActive())
        return;
    Node& marker = *_referenceMarker;
    // A large jump is not disguised: the marker goes straight to the corrected anchor, any running
    // easing is cancelled, and the message tells the tester not to continue.
    if (positionDelta > CorrectionSnapMeters)
    {
        ResetCorrectionSmoothing();
        LastError = "Anchor berubah " + CultureNumber(positionDelta, "F2") +
                    " m. Posisi fisik belum tervalidasi; jangan lanjutkan uji gerak.";
        Emit([&] {
            return Format("anchor_correction_snap,{0},{1},{2}", Time::FrameCount(), R(positionDelta), R(rotationDelta));
        });
        return;
    }
    // Starts from the marker's current local pose, which includes what is left of an unfinished
    // easing, so a second correction continues from the displayed position.
    const Vec3 previousWorldPosition = oldPose.Position + oldPose.Rotation * marker.LocalPosition();
    const Quat previousWorldRotation = oldPose.Rotation * marker.LocalRotation();
    const Quat inverseNew = Inverse(newPose.Rotation);
    _smoothStartPosition = inverseNew * (previousWorldPosition - newPose.Position);
    _smoothStartRotation = inverseNew * previousWorldRotation;
    _smoothStartTime = Time::Unscaled();
    _isSmoothing = true;
    marker.SetLocalPosition(_smoothStartPosition).SetLocalRotation(_smoothStartRotation);
    Emit([&] {
        return Format("anchor_correction_smoothed,{0},{1},{2},{3}", Time::FrameCount(), R(positionDelta),
                      R(rotationDelta), R(Length(_smoothStartPosition)));
    });
}

void WorldAnchorManager::ApplyCorrectionSmoothing()
{
    if (!_isSmoothing || !_referenceMarker)
        return;
    const float t = Clamp01((Time::Unscaled() - _smoothStartTime) * SmoothingRate);
    // Smoothstep starts and ends with zero speed. Halfway, t = 0.5 gives s = 0.5, so an offset of
    // -0.02 m has shrunk to -0.01 m.
    const float s = t * t * (3 - 2 * t);
    _referenceMarker->SetLocalPosition(_smoothStartPosition + (Vec3{} - _smoothStartPosition) * s);
    _referenceMarker->SetLocalRotation(Slerp(_smoothStartRotation, Quat(1, 0, 0, 0), s));
    // Cleared only after the pose for t = 1 has been written, which leaves the marker exactly on
    // its local origin.
    if (t >= 1)
        _isSmoothing = false;
}

void WorldAnchorManager::ResetCorrectionSmoothing()
{
    _isSmoothing = false;
    if (_referenceMarker)
        _referenceMarker->SetLocalPosition({}).SetLocalRotation(Quat(1, 0, 0, 0));
}

void WorldAnchorManager::SetReferenceMarkerShown(bool shown)
{
    if (_referenceMarker)
        _referenceMarker->SetActive(shown);
}

// Builds the marker on the first call; later calls reuse it. Each call hides it and makes it the
// measured visual, so the caller must show it afterwards.
void WorldAnchorManager::PrepareReferenceMarker()
{
    if (!_referenceMarker)
    {
        // Checked before anything is created, so a missing shader leaves no half-built marker
        // behind.
        if (!Shader::Find(BallShader) || !Shader::Find(ShadowShader))
            throw std::logic_error("Reference marker shader missing.");
        _referenceMaterial = Material::Create(BallShader, BallColor);
        _referenceShadowTexture =
            Texture::Create(Bitmap::Generate(ShadowTexels, ShadowTexels,
                                             [](int x, int y) {
                                                 // Half a texel is added to measure from texel
                                                 // centres, which keeps the disc symmetric in the 64
                                                 // by 64 image.
                                                 const float r = Distance(Vec2(float(x) + 0.5f, float(y) + 0.5f),
                                                                          Vec2(ShadowRadiusTexels, ShadowRadiusTexels));
                                                 const float falloff =
                                                     1 - (r / ShadowRadiusTexels) * (r / ShadowRadiusTexels);
                                                 // Alpha falls with the square of the radius: at half
                                                 // the radius it is 0.75 * 0.65 = 0.4875. Corners lie
                                                 // beyond the radius and would go negative without
                                                 // the clamp.
                                                 return Color{0, 0, 0, Clamp01(falloff) * ShadowAlpha};
                                             }),
                            {.Name = "Reference_ContactShadow", .Wrap = TextureWrap::Clamp, .Mipmaps = false});
        _referenceShadowMaterial = Material::Create(ShadowShader);
        _referenceShadowMaterial->MainTexture = _referenceShadowTexture;
        Node* parent = _monsterTargetTransform.Get();
        Node& root = parent ? parent->AddChild("Diagnostic_SurfaceReference_Ball8cm", false)
                            : Node::Create("Diagnostic_SurfaceReference_Ball8cm", false);
        // Raised by half its diameter, 0.04 m, so the ball rests on the marker's origin instead of
        // being centred on it.
        AddPrimitive(root, "Reference_Ball_8cm", Primitive::Sphere, _referenceMaterial,
                     {{0, BallDiameter / 2, 0}, Vec3(BallDiameter)});
        // The quad is turned to lie flat and lifted 1.5 mm, which avoids flicker against a surface
        // at the same height.
        Node& shadow = AddPrimitive(root, "Reference_ContactShadow_11cm", Primitive::Quad, _referenceShadowMaterial,
                                    {{0, ShadowLift, 0}, {ShadowSize, ShadowSize, 1}, {90, 0, 0}});
        for (auto* renderer : shadow.GetAll<Renderer>())
            renderer->CastsShadows = false;
        // Removed immediately, before RefreshTargetRenderers gathers the target's colliders, so
        // the marker never becomes something that can be hit.
        for (auto* collider : root.GetAllInChildren<Collider>(Inactive::Include))
            collider->DestroyComponentNow();
        _referenceMarker = root;
    }
    SetReferenceMarkerShown(false);
    _measurementVisualTransform = _referenceMarker;
    // The lists must be rebuilt after the measured visual changes, or size readings would still
    // use the previous renderers.
    RefreshTargetRenderers();
}
} // namespace ZuviQuest::ARRaid::Phase0
