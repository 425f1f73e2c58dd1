/*
 * Builds one comma-separated line of the main telemetry file from the current state of the scene.
 * SampleRow reads the anchor manager, camera, session, indicator and safety watcher, each of which
 * may be missing, and writes a fallback in its place so that the number of columns stays the same.
 * The local Row type joins the values and does the formatting. The order of the calls is the file
 * format: it has to match ColumnHeader, and a new column needs a change in both places.
 */
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Engine/Render/Camera.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/DirectionalIndicator.h"
#include "Scripts/AR_Field_Test/Safety/SafetyBoundaryWatcher.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARPlane.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
/// Collects the values of one sample row.
struct Row
{
    std::string Text;

    // The comma depends on Text, not on a column count. An empty value later in the row still gets
    // its separator, but an empty first value would lose its column; the elapsed time, a number,
    // comes first.
    void Add(std::string_view value)
    {
        if (!Text.empty())
            Text += ',';
        Text += value;
    }
    void F4(float value) { Add(FixedFour(value)); }
    void F4(Vec3 value)
    {
        F4(value.x);
        F4(value.y);
        F4(value.z);
    }
    void F4(Quat value)
    {
        F4(value.x);
        F4(value.y);
        F4(value.z);
        F4(value.w);
    }
    void B(bool value) { Add(value ? "True" : "False"); }
    void I(std::int64_t value) { Add(std::to_string(value)); }
    void Q(std::string_view value) { Add(Quoted(value)); }
};

// The constructor takes w first while Row::F4 writes it last, so this appears in the file as 0, 0,
// 0, 1.
constexpr Quat Identity{1, 0, 0, 0};
} // namespace

std::string ARPhase0TelemetryRecorder::SampleRow() const
{
    WorldAnchorManager* manager = _anchorManager.Get();
    const Camera* eye = MainCamera();
    const Node* cameraNode = eye ? &eye->GetNode() : nullptr;
    const Platform::ARSession* session = ARSessionBehaviour::Subsystem();
    const DirectionalIndicator* indicator = _directionalIndicator.Get();
    const SafetyBoundaryWatcher* safety = _safetyWatcher.Get();
    // WriteSample and OnStart use the same default, so the logged state and the loss count agree
    // when there is no controller.
    const TrackingState state = _trackingController ? _trackingController->CurrentState() : TrackingState::Initializing;
    Row row;
    row.F4(_elapsed);
    row.Q(manager ? manager->CurrentTestLabel : "Unknown");
    row.Add(TrackingStateName(state));
    row.Add(session ? SessionStateName(session->State()) : "None");
    row.F4(_windowFps);
    row.F4(cameraNode ? cameraNode->Position() : Vec3{});
    const Vec3 target = manager ? manager->AuthoritativeTargetPosition() : Vec3{};
    row.F4(target);
    row.F4(manager ? manager->CurrentDistanceToCamera() : 0);
    row.F4(manager ? manager->PhysicalCameraTranslation() : 0);
    row.F4(manager ? manager->TargetPositionDelta() : 0);
    // Falls back to 1 rather than 0, the neutral value for a scale.
    row.F4(manager ? manager->TargetWorldScale() : Vec3(1));
    row.F4(manager ? manager->TargetViewportHeight() : 0);
    row.F4(manager ? manager->TargetApparentScaleRatio() : 0);
    row.B(false); // the AR camera always projects in perspective
    row.F4(eye ? eye->FieldOfView : 0);
    row.B(manager && manager->IsUsingARAnchor());
    const auto anchorTracking = manager ? manager->ActiveAnchorTrackingState() : std::nullopt;
    row.Add(anchorTracking ? TrackingName(*anchorTracking) : "None");
    row.F4(manager ? manager->TargetAnchorLocalOffset() : 0);
    row.F4(manager ? manager->AnchorCreationPoseCorrection : 0);
    row.B(manager && manager->IsPresentationSuppressed());
    row.Add(manager ? PortalArrivalStateName(manager->PortalState()) : "Missing");
    row.F4(indicator ? indicator->CurrentAngleDelta() : 0);
    row.B(indicator && indicator->IsTargetInComfortFOV());
    row.B(safety && safety->IsSafetyTriggered());
    row.F4(safety ? safety->CurrentSpeedMetersPerSecond() : 0);
    row.F4(safety ? safety->DisplacementFromSafetyOrigin() : 0);
    const Node* frame = manager ? manager->MonsterTargetTransform() : nullptr;
    // The arena columns hold the position of this node, and the monster_local columns hold the
    // target as seen from the node's own frame.
    row.F4(frame ? frame->Position() : Vec3{});
    row.F4(frame ? frame->InverseTransformPoint(target) : Vec3{});
    row.B(manager && manager->HasMeasurementBaseline);
    // Average over the tracked frames so far, unlike the fps column, which covers just the last
    // sample interval.
    row.F4(AverageFps());
    row.I(Time::FrameCount());
    row.I(_foregroundFrames);
    row.Add(RoundTrip(_foregroundSeconds));
    row.Add(session ? ReasonName(session->Reason()) : "None");
    row.I(manager ? manager->RegisteredAnchorCount() : 0);
    row.Q(manager ? manager->ActiveAnchorTrackableId() : "none");

    Bounds bounds;
    const bool hasBounds = manager && manager->TryGetMeasurementBounds(bounds);
    row.B(hasBounds);
    row.F4(hasBounds ? bounds.Center() : Vec3{});
    row.F4(hasBounds && eye ? eye->WorldToViewportPoint(bounds.Center()) : Vec3{});

    const Node* parent = manager ? manager->TrackablesParent() : nullptr;
    row.B(parent != nullptr);
    row.F4(parent ? parent->Position() : Vec3{});
    row.F4(parent ? parent->Rotation() : Identity);
    row.F4(manager ? manager->CameraOffsetY() : 0);
    const Node* anchor = manager ? manager->ActiveAnchorTransform() : nullptr;
    row.B(parent && anchor);
    const Quat parentTurn = parent ? glm::inverse(parent->Rotation()) : Identity;
    // Anchor pose relative to the trackables parent, so moving the parent and the anchor together
    // leaves these columns unchanged. For the rotation, a parent turned 90 degrees about up and an
    // anchor turned 120 degrees about the same axis give 30 degrees.
    row.F4(parent && anchor ? parent->InverseTransformPoint(anchor->Position()) : Vec3{});
    row.F4(parent && anchor ? parentTurn * anchor->Rotation() : Identity);
    row.F4(cameraNode ? cameraNode->Rotation() : Identity);
    row.I(manager ? manager->AnchorPoseRevision : 0);

    const bool reference = manager && manager->IsSurfaceReference();
    row.B(reference);
    // The short circuit also protects the call: reference can be true only when manager is not
    // null.
    row.B(reference && manager->IsReferencePlaneReliable());
    const ARPlane* plane = manager ? manager->ReferencePlane() : nullptr;
    // The plane columns follow the plane itself, not the reference flag, so they can be filled
    // while reference_active is False.
    row.Q(plane ? plane->TrackableId().ToString() : "none");
    row.Add(plane ? TrackingName(plane->TrackingState()) : "None");
    row.F4(reference ? manager->ReferenceHitPose.Position : Vec3{});
    row.F4(plane ? plane->GetNode().Position() : Vec3{});
    row.F4(plane ? plane->GetNode().Rotation() : Identity);
    // Signed height of the target above the plane. A missing plane gives 0 here, not NaN as in the
    // pose trace, so read this column together with reference_plane_id, which is then "none".
    row.F4(plane ? glm::dot(target - plane->GetNode().Position(), plane->GetNode().Rotation() * Axis::Up) : 0.f);
    row.F4(_batteryTempC);
    row.I(_thermalStatus);
    row.F4(manager ? manager->PresentationOffsetMeters() : 0);
    return row.Text;
}
} // namespace ZuviQuest::ARRaid::Phase0
