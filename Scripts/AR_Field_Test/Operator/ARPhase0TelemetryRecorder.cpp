/*
 * Records an AR session to a CSV file that mixes periodic sample rows with comment lines for
 * events, performance windows and a closing summary. OnStart opens the file and subscribes to
 * events; from then on OnUpdate counts time and frames and marks a sample as due, OnLateUpdate
 * writes it, and both OnLateUpdate and OnBeforeRender offer a pose capture. An open _writer is the
 * sign that recording is active: if the file cannot be opened it stays null and the callbacks do
 * no recording. A pause discards the running performance window, and StopRecording writes the
 * totals before it closes the file.
 */
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Profiler.h"
#include "Engine/Render/Screen.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Host.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/DirectionalIndicator.h"
#include "Scripts/AR_Field_Test/Safety/SafetyBoundaryWatcher.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr std::string_view TelemetryFolder = "ARPhase0Telemetry";
// Inclusive limit: a frame of 100 ms or longer is reported as a hitch.
constexpr float HitchSeconds = 0.1f;
constexpr double WindowSeconds = 5;
// Sample rows are flushed in groups, while each event flushes at once and takes any waiting rows
// with it, since both share one stream.
constexpr int RowsPerFlush = 10;
constexpr std::string_view EngineLine = "# pibbogo engine,1.0";
// Names the values in the order in which SampleRow adds them. Rows carry no names, so a change on
// one side alone shifts the columns that follow.
constexpr std::string_view ColumnHeader =
    "elapsed_s,test,tracking_state,ar_session_state,fps,cam_x,cam_y,cam_z,target_x,target_y,target_z,distance_m,"
    "camera_translation_m,target_transform_delta_m,target_world_scale_x,target_world_scale_y,target_world_scale_z,"
    "target_viewport_height,target_apparent_scale_ratio,camera_orthographic,camera_fov_deg,ar_anchor_active,"
    "ar_anchor_tracking_state,target_anchor_local_offset_m,anchor_creation_pose_correction_m,"
    "target_presentation_suppressed,portal_state,angle_deg,in_comfort_fov,safety_triggered,speed_mps,"
    "safe_radius_displacement_m,arena_x,arena_y,arena_z,monster_local_x,monster_local_y,monster_local_z,"
    "measurement_baseline_valid,tracking_average_fps,frame_count,foreground_frames,foreground_seconds,"
    "not_tracking_reason,anchor_count,anchor_id,visual_bounds_valid,visual_x,visual_y,visual_z,visual_viewport_x,"
    "visual_viewport_y,visual_viewport_z,trackables_parent_valid,parent_x,parent_y,parent_z,parent_qx,parent_qy,"
    "parent_qz,parent_qw,camera_offset_y,anchor_session_pose_valid,anchor_session_x,anchor_session_y,"
    "anchor_session_z,anchor_session_qx,anchor_session_qy,anchor_session_qz,anchor_session_qw,cam_qx,cam_qy,cam_qz,"
    "cam_qw,anchor_pose_revision,reference_active,reference_plane_reliable,reference_plane_id,"
    "reference_plane_tracking,reference_hit_x,reference_hit_y,reference_hit_z,reference_plane_x,reference_plane_y,"
    "reference_plane_z,reference_plane_qx,reference_plane_qy,reference_plane_qz,reference_plane_qw,"
    "reference_contact_plane_distance_m,battery_temp_c,thermal_status,presentation_offset_m";

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The time at a percentile of sorted frame times: index ceil(share × n) − 1, in double so that 0.99 × 300 is 297.
float Percentile(const std::array<float, ARPhase0TelemetryRecorder::PerformanceCapacity>& sorted, int count,
                 double share)
{
    // With 300 frames, a share of 0.95 gives index 284, the 285th shortest time. With one frame it
    // gives index 0. The count must be at least 1, because std::clamp needs its lower bound not to
    // exceed its upper one.
    const int index = std::clamp(static_cast<int>(std::ceil(share * count)) - 1, 0, count - 1);
    return sorted[static_cast<std::size_t>(index)];
}

// Gives "1920x1080 at 30Hz", or just "1920x1080" when the configuration states no frame rate.
std::string ConfigurationText(const Platform::CameraConfiguration& configuration)
{
    std::string text = Format("{0}x{1}", configuration.Width, configuration.Height);
    if (configuration.FrameRate)
        text += Format(" at {0}Hz", *configuration.FrameRate);
    return text;
}
} // namespace

// The position of a name is its index in _counterValid and in the calls of WriteProfilerFrame, and
// the names from FirstOwnCounter on are declared to the profiler. Reordering the list would put
// times under the wrong labels.
const std::array<std::string_view, ARPhase0TelemetryRecorder::CounterCount> ARPhase0TelemetryRecorder::CounterNames = {
    "GC Allocated In Frame", "GC Collections",         Profiler::MainThread,      "ZuviQuest.AR.FireGUI",
    "ZuviQuest.AR.ArrowGUI", "ZuviQuest.AR.HudGUI",    "ZuviQuest.AR.ArrowStyle", "ZuviQuest.AR.ArrowText",
    "ZuviQuest.AR.ArrowBox", "ZuviQuest.AR.ArrowLabel"};

ARPhase0TelemetryRecorder::ARPhase0TelemetryRecorder(const References& references)
    : _trackingController(references.Tracking), _anchorManager(references.Anchors),
      _directionalIndicator(references.Indicator), _safetyWatcher(references.Safety)
{}

// StopRecording keeps _outputPath, so the name of the last file stays available after the
// recording has ended.
std::string ARPhase0TelemetryRecorder::OutputFileName() const
{
    return _outputPath.empty() ? "not-started" : Files::FileName(_outputPath);
}

// Returns 0 until a sample has been taken in the Tracking state, because _minimumFps holds no
// measurement before that.
float ARPhase0TelemetryRecorder::MinimumFps() const
{
    return _trackingSampleCount > 0 ? _minimumFps : 0;
}

// Counts only frames spent in the Tracking state: 600 such frames in 10 seconds give 60, however
// long tracking was lost in between.
float ARPhase0TelemetryRecorder::AverageFps() const
{
    return _trackedSeconds > 0 ? static_cast<float>(static_cast<double>(_trackedFrames) / _trackedSeconds) : 0;
}

void ARPhase0TelemetryRecorder::OnStart()
{
    FindIfMissing(_trackingController);
    FindIfMissing(_anchorManager);
    FindIfMissing(_directionalIndicator);
    FindIfMissing(_safetyWatcher);
    // Raised before the first frame is counted, so a very small setting cannot cause a row in
    // nearly every frame.
    SampleIntervalSeconds = std::max(SampleIntervalSeconds, MinimumSampleIntervalSeconds);
    // Starting from the current state keeps a session that begins in TrackingLost from counting as
    // a loss at its first sample.
    _previousSampleState = _trackingController ? _trackingController->CurrentState() : TrackingState::Initializing;
    StartRecording();
    if (_anchorManager)
        _anchorManager->DiagnosticEvent.Subscribe(this, &ARPhase0TelemetryRecorder::RecordDiagnosticEvent);
    if (Platform::ARSession* session = ARSessionBehaviour::Subsystem())
        session->OnCameraFrame.Subscribe(this, &ARPhase0TelemetryRecorder::OnCameraFrame);
}

// Does nothing while a recording is open. Errors are caught and logged here, so the caller learns
// of a failure only from _writer staying null.
void ARPhase0TelemetryRecorder::StartRecording()
{
    if (_writer)
        return;
    try
    {
        const std::string folder = Folders::Data(TelemetryFolder);
        std::filesystem::create_directories(folder);
        const DateTime start = DateTime::UtcNow();
        // The name is exact to one second of UTC. A second start within the same second would
        // reuse the file and truncate it.
        const std::string path = Files::Combine(folder, "phase0-" + start.ToString("yyyyMMdd-HHmmss") + ".csv");
        auto writer = std::make_unique<std::ofstream>(path, std::ios::trunc);
        if (!*writer)
            throw std::runtime_error("Cannot open " + path);
        _outputPath = path;
        const auto* host = FindService<Platform::Host>();
        *writer << "# ZuviQuest AR Phase 0 telemetry\n"
                << "# utc_start," << start.ToString("o") << '\n'
                << EngineLine << '\n'
                << "# platform," << (host ? host->PlatformName() : "Unknown") << '\n'
                << "# device," << (host ? host->DeviceModel() : "Unknown") << '\n'
                << "# os," << (host ? host->OperatingSystem() : "Unknown") << '\n'
                << ColumnHeader << '\n'
                << "# extended_schema,24; battery_temp_c/thermal_status sampled every 5 s (NaN/-1 when unavailable); "
                   "presentation_offset_m is the eased visual offset, anchor columns stay authoritative\n"
                << "# extended_schema,18; legacy monster_local is frame-self-relative; reference markers use the same "
                   "session-anchor path as fixed2m\n";
        writer->flush();
        // Assigned after the header has been written, so no event or sample line can come before
        // the column names.
        _writer = std::move(writer);
        Log::Message("[ARPhase0Telemetry] Recording to: {}", path);
    }
    catch (const std::exception& failure)
    {
        _writer.reset();
        Log::Error("[ARPhase0Telemetry] Failed to start recording: {}", failure.what());
    }
}

// Needs an open _writer and does not flush; callers check the writer and decide when the data has
// to reach the file.
void ARPhase0TelemetryRecorder::WriteLine(std::string_view line)
{
    *_writer << line << '\n';
}

// Writes an event as a line starting with "#", which lets a reader of the CSV skip it. The flush
// at once means that the events leading up to a crash are not left in the stream buffer.
void ARPhase0TelemetryRecorder::RecordDiagnosticEvent(const std::string& line)
{
    if (!_writer)
        return;
    const auto start = std::chrono::steady_clock::now();
    try
    {
        WriteLine("# event," + line);
        _writer->flush();
        // A standard stream does not throw on a failed write unless told to, so its state has to
        // be tested by hand.
        if (!*_writer)
            throw std::runtime_error("stream failure");
    }
    catch (const std::exception& failure)
    {
        Log::Error("[ARPhase0Telemetry] Event write failed: {}", failure.what());
        // Without this the stream would stay in its failed state and silently ignore each later
        // row and event.
        _writer->clear();
    }
    // Time spent here is reported by the next hitch line as previous_event_cpu_ms.
    _eventCpuMs += MillisecondsSince(start);
}

void ARPhase0TelemetryRecorder::OnCameraFrame(const Platform::CameraFrame& frame)
{
    if (_writer && !_paused)
    {
        ++_cameraEvents;
        // Timestamps 100, 100, 200 count as three events but two distinct frames. An event without
        // a timestamp is not distinct, and it also clears the memory, so the next one with a
        // timestamp counts even if its value was seen before.
        if (frame.TimestampNs && (!_hasRememberedTimestamp || frame.TimestampNs != _lastCameraTimestampNs))
            ++_distinctCameraFrames;
    }
    // Remembered during a pause as well, since the pose rows and the comparison above need the
    // latest event and not the latest counted one.
    _lastCameraTimestampNs = frame.TimestampNs;
    _hasRememberedTimestamp = frame.TimestampNs.has_value();
    _cameraTimestampFrame = Time::FrameCount();
}

void ARPhase0TelemetryRecorder::OnUpdate()
{
    FrameStep(Time::UnscaledDelta());
}

// Takes one frame of dt seconds into the totals, the performance window and the sample timer. The
// steps before the first return rely on order: the hitch line has to read the cost counters before
// they are cleared.
void ARPhase0TelemetryRecorder::FrameStep(float dt)
{
    if (!_writer || _paused)
        return;
    if (_skipResumeFrame)
    {
        _skipResumeFrame = false; // the first frame after a resume is as long as the pause
        return;
    }
    if (dt >= HitchSeconds)
    {
        // The long dt covers the frame that has just ended, so the pose, sample and event costs
        // gathered during it are the ones to print beside it. The two -1 values stand for the
        // collection and memory figures, which are not measured here.
        RecordDiagnosticEvent(Format("frame_hitch,{0},delta_ms={1},previous_pose_cpu_ms={2},previous_sample_cpu_ms={3},"
                                     "previous_event_cpu_ms={4},gc_collections_delta={5},managed_bytes={6},"
                                     "pose_trace={7},operator_capture={8}",
                                     Time::FrameCount(), RoundTrip(static_cast<double>(dt) * 1000),
                                     RoundTrip(_poseCpuMs), RoundTrip(_sampleCpuMs), RoundTrip(_eventCpuMs), -1, -1,
                                     IsPoseTraceOpen() ? "True" : "False", IsOperatorCaptureBusy ? "True" : "False"));
        WriteProfilerFrame();
    }
    // Cleared after the hitch line, so the cost of writing that line is not charged to the new
    // frame. Events written further down do count towards it.
    _poseCpuMs = _sampleCpuMs = _eventCpuMs = 0;
    FeedPerformanceWindow(dt);

    ++_foregroundFrames;
    _foregroundSeconds += dt;
    ++_windowFrames;
    _windowSeconds += dt;
    // These two totals feed AverageFps, while the foreground totals above include frames in any
    // tracking state.
    if (_trackingController && _trackingController->CurrentState() == TrackingState::Tracking)
    {
        ++_trackedFrames;
        _trackedSeconds += dt;
    }
    _elapsed += dt;
    _sampleTimer += dt;
    // With an interval of 0.5 s and frames of 0.03 s, the 17th frame brings the timer to 0.51 s
    // and makes a sample due.
    if (_sampleTimer < SampleIntervalSeconds)
        return;
    // Frames divided by the time they really took, not by the set interval: 17 frames in 0.51 s
    // give about 33.3. The lower limit prevents a division by zero.
    _windowFps = static_cast<float>(_windowFrames) / std::max(_windowSeconds, 0.0001f);
    _sampleTimer = 0; // the overshoot of the crossing frame is dropped
    _windowFrames = 0;
    _windowSeconds = 0;
    _sampleDue = true;
}

void ARPhase0TelemetryRecorder::OnLateUpdate()
{
    if (_sampleDue && !_paused && _writer)
    {
        // Cleared before writing, so one due mark gives one row.
        _sampleDue = false;
        const auto start = std::chrono::steady_clock::now();
        WriteSample();
        _sampleCpuMs += MillisecondsSince(start);
    }
    // Called in every frame, not just when a sample is due, because CapturePose is also what
    // closes the trace once validation has ended.
    CapturePose("late_update");
}

void ARPhase0TelemetryRecorder::OnBeforeRender()
{
    // Lets just the first call in a frame through, so a repeated callback adds no second
    // before_render row.
    if (_lastBeforeRenderFrame == Time::FrameCount())
        return;
    _lastBeforeRenderFrame = Time::FrameCount();
    CapturePose("before_render");
}

void ARPhase0TelemetryRecorder::FeedPerformanceWindow(float dt)
{
    // Written as a negation so that NaN is rejected along with zero and negative times; the second
    // test rejects infinity.
    if (!(dt > 0) || !std::isfinite(dt))
        return;
    // The index stays in range because a window that reaches PerformanceCapacity is written and
    // emptied in the same call.
    _performanceFrames[static_cast<std::size_t>(_performanceCount++)] = dt * 1000;
    _performanceSeconds += dt;
    if (_performanceSeconds < WindowSeconds && _performanceCount < PerformanceCapacity)
        return;
    // Has to run before the counters are reset, since it reads the frame times and both camera
    // counts. The profiler set-up comes before the profiler line, which stays silent until the
    // counters exist.
    WritePerformanceWindow();
    SetUpProfilerCounters();
    WriteProfilerFrame();
    _cameraEvents = _distinctCameraFrames = _performanceCount = 0;
    _performanceSeconds = 0;
    WriteCameraConfigurations();
}

void ARPhase0TelemetryRecorder::WritePerformanceWindow()
{
    const int n = _performanceCount;
    // Sorts the shared buffer in place and loses the order of the frames, which is fine because
    // the caller empties the window right after. Entries from n on are left over from earlier
    // windows and must not be included.
    std::sort(_performanceFrames.begin(), _performanceFrames.begin() + n);
    const Platform::ARSession* session = ARSessionBehaviour::Subsystem();
    // The fps value is the mean over the window: 300 frames in 5 s give 60. The longest frame is
    // the last sorted entry. Without a session, match_fps reads False and session_fps reads -1.
    RecordDiagnosticEvent(Format(
        "performance_window,{0},frames={1},seconds={2},fps={3},p95_ms={4},p99_ms={5},max_ms={6},camera_events={7},"
        "distinct_camera_frames={8},target_fps={9},match_fps={10},session_fps={11},pose_trace={12}",
        Time::FrameCount(), n, RoundTrip(_performanceSeconds), RoundTrip(n / _performanceSeconds),
        RoundTrip(Percentile(_performanceFrames, n, 0.95)), RoundTrip(Percentile(_performanceFrames, n, 0.99)),
        RoundTrip(_performanceFrames[static_cast<std::size_t>(n - 1)]), _cameraEvents, _distinctCameraFrames,
        Screen::TargetFrameRate(), session && session->MatchFrameRate() ? "True" : "False",
        session ? session->FrameRate() : -1, IsPoseTraceOpen() ? "True" : "False"));
}

void ARPhase0TelemetryRecorder::WriteCameraConfigurations()
{
    const Platform::ARSession* session = ARSessionBehaviour::Subsystem();
    // With no session the flag stays false, so the list is tried again at the end of each window
    // until a session exists.
    if (_cameraConfigurationsWritten || !session)
        return;
    const auto configurations = session->CameraConfigurations();
    for (std::size_t i = 0; i < configurations.size(); ++i)
        RecordDiagnosticEvent(Format("camera_configuration,{0},index={1},value={2}", Time::FrameCount(), i,
                                     Quoted(ConfigurationText(configurations[i]))));
    const auto current = session->CurrentCameraConfiguration();
    RecordDiagnosticEvent(Format("camera_configuration_current,{0},value={1}", Time::FrameCount(),
                                 Quoted(current ? ConfigurationText(*current) : "none")));
    _cameraConfigurationsWritten = true;
}

void ARPhase0TelemetryRecorder::SetUpProfilerCounters()
{
    if (_countersSetUp)
        return;
    _countersSetUp = true;
    // The engine's profiler offers the timing scopes it knows; it counts no allocations or collections. The field
    // test's own sections are known from the start, so one first drawn after this set-up still reports its time.
    for (int i = 0; i < CounterCount; ++i)
    {
        const auto name = CounterNames[static_cast<std::size_t>(i)];
        if (i >= FirstOwnCounter)
            Profiler::Declare(name);
        // A name without a time at this moment stays invalid and reads -1 until StopRecording
        // clears the set-up and it runs again.
        if (!Profiler::LastFrameNanos(name))
            continue;
        _counterValid[static_cast<std::size_t>(i)] = true;
        RecordDiagnosticEvent(Format("profiler_stat,{0},index={1},name={2},unit=TimeNanoseconds,valid=True",
                                     Time::FrameCount(), i, Quoted(name)));
    }
}

// Returns -1 both for a counter that was never valid and for a valid one that has no time for the
// last frame. A 0 is therefore a real reading.
std::int64_t ARPhase0TelemetryRecorder::CounterValue(int index) const
{
    if (!_counterValid[static_cast<std::size_t>(index)])
        return -1;
    return Profiler::LastFrameNanos(CounterNames[static_cast<std::size_t>(index)]).value_or(-1);
}

void ARPhase0TelemetryRecorder::WriteProfilerFrame()
{
    if (!_countersSetUp)
        return;
    // The labels are tied to CounterNames by index alone: index 2 is the main thread and 3 to 9
    // are the GUI sections in the order of that list.
    RecordDiagnosticEvent(Format("profiler_frame,{0},gc_alloc_raw={1},gc_collect_raw={2},main_thread_raw={3},"
                                 "fire_gui_raw={4},arrow_gui_raw={5},hud_gui_raw={6},arrow_style_raw={7},"
                                 "arrow_text_raw={8},arrow_box_raw={9},arrow_label_raw={10}",
                                 Time::FrameCount(), CounterValue(0), CounterValue(1), CounterValue(2), CounterValue(3),
                                 CounterValue(4), CounterValue(5), CounterValue(6), CounterValue(7), CounterValue(8),
                                 CounterValue(9)));
}

void ARPhase0TelemetryRecorder::RefreshDeviceStatus()
{
    const float now = Time::Unscaled();
    // The flag lets the first call through whatever the clock says. After a refresh at 10 s, a
    // sample at 14.9 s keeps the old values and one at 15 s refreshes them.
    if (_hasRefreshedDevice && now < _nextDeviceRefresh)
        return;
    _hasRefreshedDevice = true;
    _nextDeviceRefresh = now + 5;
    // The battery broadcast and the thermal service are reached through the phone's activity; the desktop has none.
    _batteryTempC = std::numeric_limits<float>::quiet_NaN();
    // The same "unavailable" values that the file header announces, NaN for the temperature and -1
    // here.
    _thermalStatus = -1;
    Log::Warning("[ARPhase0Telemetry] Device status unavailable: no Android activity on this platform");
}

// Needs an open _writer. The device status and the running totals are updated first, so the row
// and the later summary rest on the same state.
void ARPhase0TelemetryRecorder::WriteSample()
{
    RefreshDeviceStatus();
    const TrackingState state = _trackingController ? _trackingController->CurrentState() : TrackingState::Initializing;
    // Counts the change into TrackingLost, not the samples spent there: Tracking, Lost, Lost,
    // Tracking, Lost gives 2. A loss that begins and ends between two samples is not seen.
    if (state == TrackingState::TrackingLost && _previousSampleState != TrackingState::TrackingLost)
        ++_trackingLossCount;
    _previousSampleState = state;
    if (state == TrackingState::Tracking)
    {
        ++_trackingSampleCount;
        // Compares the average of each sample interval, so a single slow frame lowers the minimum
        // only as far as it lowers that average.
        _minimumFps = std::min(_minimumFps, _windowFps);
    }
    // Both distances are taken into the maxima only while a baseline exists to measure them from.
    if (_anchorManager && _anchorManager->HasMeasurementBaseline)
    {
        _maxTargetTransformDelta = std::max(_maxTargetTransformDelta, _anchorManager->TargetPositionDelta());
        _maxCameraTranslation = std::max(_maxCameraTranslation, _anchorManager->PhysicalCameraTranslation());
    }
    WriteLine(SampleRow());
    ++_sampleCount;
    if (++_rowsSinceFlush < RowsPerFlush)
        return;
    _rowsSinceFlush = 0;
    _writer->flush();
}

// Empties the performance window on pause and on resume alike, so no window spans the gap. The
// camera configurations will be written again at the end of the first window after the pause.
void ARPhase0TelemetryRecorder::OnPause(bool paused)
{
    _paused = paused;
    _cameraEvents = _distinctCameraFrames = _performanceCount = 0;
    _performanceSeconds = 0;
    _cameraConfigurationsWritten = false;
    if (paused)
    {
        // Drops a sample that was due but not yet written; otherwise it would be written after the
        // resume with the fps from before the pause.
        _sampleDue = false;
        ClosePoseTrace();
        if (_writer)
            _writer->flush();
    }
    else
        _skipResumeFrame = true;
}

// Can be called more than once: OnQuit and OnDestroy both do so, and the second call finds no
// writer and adds no second summary. The pose trace is closed before that check, so it ends even
// when the main file is not open.
void ARPhase0TelemetryRecorder::StopRecording()
{
    _counterValid = {};
    _countersSetUp = false;
    ClosePoseTrace();
    if (!_writer)
        return;
    // The summary lines start with "#" like the events, and the one flush after the last of them
    // covers the whole block.
    WriteLine(Format("# summary_samples,{0}", _sampleCount));
    WriteLine(Format("# summary_tracking_samples,{0}", _trackingSampleCount));
    WriteLine("# summary_average_fps," + FixedFour(AverageFps()));
    WriteLine("# summary_minimum_fps," + FixedFour(MinimumFps()));
    WriteLine("# summary_max_target_transform_delta_m," + FixedFour(_maxTargetTransformDelta));
    WriteLine("# summary_max_camera_translation_m," + FixedFour(_maxCameraTranslation));
    WriteLine(Format("# summary_tracking_loss_count,{0}", _trackingLossCount));
    _writer->flush();
    _writer.reset();
    Log::Message("[ARPhase0Telemetry] Recording completed: {}", _outputPath);
}

void ARPhase0TelemetryRecorder::OnQuit()
{
    StopRecording();
}

void ARPhase0TelemetryRecorder::OnDestroy()
{
    // Unsubscribes before stopping, so neither source keeps a callback to an object that is about
    // to go away.
    if (_anchorManager)
        _anchorManager->DiagnosticEvent.Unsubscribe(this);
    if (Platform::ARSession* session = ARSessionBehaviour::Subsystem())
        session->OnCameraFrame.Unsubscribe(this);
    StopRecording();
}
} // namespace ZuviQuest::ARRaid::Phase0
