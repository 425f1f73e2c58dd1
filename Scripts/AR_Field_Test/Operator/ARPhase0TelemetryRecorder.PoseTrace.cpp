/*
 * Writes a separate CSV of camera, anchor, target and plane poses for the anchor under validation.
 * The frame callbacks call CapturePose with a stage name, so one frame can give two rows.
 * CapturePose decides whether a trace may run, has OpenPoseTrace start a file when none is open or
 * the anchor has changed, and sends the row from BuildPoseRow to it. The trace depends on the main
 * recording: without an open _writer no pose is taken, and the start and the time limit are noted
 * there as event lines.
 */
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Engine/Render/Camera.h"
#include "Engine/Storage/Files.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARPlane.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

#include <chrono>
#include <filesystem>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// Counted in frames, not rows: with both stages captured, about 60 rows can wait in the stream
// between two flushes.
constexpr std::int64_t FramesPerFlush = 30;
// The order of these names has to match the Append calls in BuildPoseRow. A Vec3 fills three
// columns and a Quat four.
constexpr std::string_view PoseHeader =
    "frame,stage,realtime_s,delta_s,anchor_id,native_parent_id,tracking,cam_x,cam_y,cam_z,cam_qx,cam_qy,cam_qz,cam_qw,"
    "anchor_x,anchor_y,anchor_z,native_x,native_y,native_z,native_qx,native_qy,native_qz,native_qw,target_x,target_y,"
    "target_z,visual_valid,visual_x,visual_y,visual_z,viewport_x,viewport_y,viewport_z,plane_valid,plane_x,plane_y,"
    "plane_z,contact_plane_m,presentation_offset_m,revision,pose_device_id,pose_input_ready,pose_tracking_bits,"
    "position_control,rotation_control,camera_timestamp_ns,camera_timestamp_frame,pose_validity_source";

void Append(PoseCsvRow& row, Vec3 value)
{
    row.Append(value.x);
    row.Append(value.y);
    row.Append(value.z);
}

// Writes w last, as the _qx to _qw columns expect.
void Append(PoseCsvRow& row, Quat value)
{
    row.Append(value.x);
    row.Append(value.y);
    row.Append(value.z);
    row.Append(value.w);
}
} // namespace

void ARPhase0TelemetryRecorder::ClosePoseTrace()
{
    if (!_poseWriter)
        return;
    _poseWriter->flush();
    _poseWriter.reset();
}

void ARPhase0TelemetryRecorder::OpenPoseTrace(const std::string& anchorId)
{
    ClosePoseTrace();
    const std::string folder = Files::FolderOf(_outputPath);
    const std::string stem = std::filesystem::path(_outputPath).stem().string();
    const std::string path = Files::Combine(folder, Format("pose-{0}-{1}.csv", stem, Time::FrameCount()));
    // Opening the stream would truncate an existing file, so a name clash is an error. The frame
    // number in the name means that two traces opened in the same frame would clash.
    if (std::filesystem::exists(path))
        throw std::runtime_error("The pose trace " + path + " exists already");
    auto writer = std::make_unique<std::ofstream>(path);
    if (!*writer)
        throw std::runtime_error("Cannot open " + path);
    *writer << PoseHeader << '\n';
    // Handed over only now, so a throw above leaves _poseWriter empty and the catch in CapturePose
    // has no half-opened trace to deal with.
    _poseWriter = std::move(writer);
    _posePath = path;
    _poseAnchorId = anchorId;
    _poseTraceStart = Time::Real();
    _lastPoseFlushFrame = Time::FrameCount();
    RecordDiagnosticEvent(Format("pose_trace_started,{0},{1},limit_s=120", Time::FrameCount(), Files::FileName(path)));
}

void ARPhase0TelemetryRecorder::CapturePose(std::string_view stage)
{
    const auto start = std::chrono::steady_clock::now();
    WorldAnchorManager* manager = _anchorManager.Get();
    if (!IsActiveAndEnabled() || _paused || !_writer || !manager || !manager->IsUsingARAnchor() ||
        !manager->IsValidationActive())
    {
        // Closing here leaves _completedPoseAnchorId alone, so the same anchor can start a new
        // file once the conditions hold again.
        ClosePoseTrace();
        return;
    }
    const std::string anchorId = manager->ActiveAnchorTrackableId();
    if (anchorId == _completedPoseAnchorId)
        return; // each anchor gets at most one trace
    try
    {
        if (!_poseWriter || anchorId != _poseAnchorId)
            OpenPoseTrace(anchorId);
        if (Time::Real() - _poseTraceStart >= PoseTraceSeconds)
        {
            _completedPoseAnchorId = anchorId;
            ClosePoseTrace();
            RecordDiagnosticEvent(Format("pose_trace_limit,{0},{1}", Time::FrameCount(), anchorId));
        }
        else if (MainCamera() && manager->ActiveAnchorTransform())
        {
            // BuildPoseRow dereferences the camera and the anchor transform without a check and
            // relies on this branch. While either is missing, rows are skipped but the trace stays
            // open and its time keeps running.
            BuildPoseRow(stage);
            _poseRow.WriteTo(*_poseWriter);
            if (Time::FrameCount() - _lastPoseFlushFrame >= FramesPerFlush)
            {
                _poseWriter->flush();
                _lastPoseFlushFrame = Time::FrameCount();
            }
        }
    }
    catch (const std::exception& failure)
    {
        // Marks the anchor as done after a failure too; otherwise the next capture would try again
        // and log the same error every frame.
        _completedPoseAnchorId = anchorId;
        ClosePoseTrace();
        Log::Error("[ARPhase0Telemetry] Pose trace failed: {}", failure.what());
    }
    _poseCpuMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ARPhase0TelemetryRecorder::BuildPoseRow(std::string_view stage)
{
    WorldAnchorManager& manager = *_anchorManager;
    const Node& camera = MainCamera()->GetNode();
    const ARTrackingController* controller = _trackingController.Get();
    PoseCsvRow& row = _poseRow;
    row.Reset();
    row.Append(Time::FrameCount());
    row.Append(stage);
    row.Append(Time::Real());
    row.Append(Time::UnscaledDelta());
    row.AppendQuoted(manager.ActiveAnchorTrackableId());
    row.AppendQuoted(manager.ActiveAnchorNativeParentId());
    const auto tracking = manager.ActiveAnchorTrackingState();
    row.Append(tracking ? TrackingName(*tracking) : "None");
    Append(row, camera.Position());
    Append(row, camera.Rotation());
    Append(row, manager.ActiveAnchorTransform()->Position());
    const Pose native = manager.ActiveAnchorNativePose();
    Append(row, native.Position);
    Append(row, native.Rotation);
    const Vec3 target = manager.AuthoritativeTargetPosition();
    Append(row, target);
    Bounds bounds;
    const bool hasBounds = manager.TryGetMeasurementBounds(bounds);
    // The flag tells a real position at the origin from the zeros written when there are no
    // bounds.
    row.Append(hasBounds);
    Append(row, hasBounds ? bounds.Center() : Vec3{});
    Append(row, hasBounds ? MainCamera()->WorldToViewportPoint(bounds.Center()) : Vec3{});
    const ARPlane* plane = manager.ReferencePlane();
    row.Append(plane != nullptr);
    Append(row, plane ? plane->GetNode().Position() : Vec3{});
    // Signed distance from the plane along its up direction: a target 0.02 m above gives 0.02, one
    // as far below gives -0.02. NaN marks a missing plane, since 0 would read as exact contact.
    row.Append(plane ? glm::dot(target - plane->GetNode().Position(), plane->GetNode().Rotation() * Axis::Up)
                     : std::numeric_limits<float>::quiet_NaN());
    row.Append(manager.PresentationOffsetMeters());
    row.Append(manager.AnchorPoseRevision);
    row.Append(controller ? controller->CameraPoseDeviceId() : -1);
    row.Append(controller && controller->CameraPoseInputReady());
    row.Append(controller ? controller->CameraPoseTrackingBits() : -1);
    row.AppendQuoted(controller ? controller->CameraPositionControl() : "none");
    row.AppendQuoted(controller ? controller->CameraRotationControl() : "none");
    if (_lastCameraTimestampNs)
        row.Append(static_cast<std::int64_t>(*_lastCameraTimestampNs));
    else
        row.Append(std::string_view("none"));
    // The frame in which the last camera event arrived. In a row for frame 500, a value of 498
    // means that the camera data is two frames old.
    row.Append(_cameraTimestampFrame);
    row.AppendQuoted(controller ? controller->CameraPoseValiditySource() : "none");
}
} // namespace ZuviQuest::ARRaid::Phase0
