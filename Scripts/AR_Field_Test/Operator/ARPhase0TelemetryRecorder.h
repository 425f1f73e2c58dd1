#pragma once

#include "Platform/ARSession.h"
#include "Scripts/AR_Field_Test/Operator/PoseCsvRow.h"
#include "Scripts/AR_Field_Test/Tracking/TrackingState.h"
#include "Scripts/Game.h"

#include <array>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

namespace ZuviQuest::ARRaid::Phase0
{
class ARTrackingController;
class WorldAnchorManager;
class DirectionalIndicator;
class SafetyBoundaryWatcher;
class ARSurfacePlacementController;

/// Writes everything a field-test run needs to be judged afterwards into one comma-separated file under the data
/// folder's "ARPhase0Telemetry": a 93-column sample row ten times a second, event lines, frame hitches, 5-second
/// performance windows, profiler counters, camera configurations, device status and a summary at the end. It also
/// writes the per-anchor pose traces and the operator's evidence points (screenshot, JSON record, ready marker). It
/// only reads the other field-test components, and steps after all of them.
class ARPhase0TelemetryRecorder : public Component
{
public:
    static constexpr float DefaultSampleIntervalSeconds = 0.1f;
    static constexpr float MinimumSampleIntervalSeconds = 0.05f;
    static constexpr float PoseTraceSeconds = 120;
    static constexpr int PerformanceCapacity = 2048;
    static constexpr int CounterCount = 10;
    /// The ten profiler counters, in index order.
    static const std::array<std::string_view, CounterCount> CounterNames;
    /// The counters from this index on are the field test's own sections; those before it are the engine's.
    static constexpr int FirstOwnCounter = 3;

    struct References
    {
        ARTrackingController* Tracking = nullptr;
        WorldAnchorManager* Anchors = nullptr;
        DirectionalIndicator* Indicator = nullptr;
        SafetyBoundaryWatcher* Safety = nullptr;
    };

    ARPhase0TelemetryRecorder() = default;
    explicit ARPhase0TelemetryRecorder(const References& references);

    float SampleIntervalSeconds = DefaultSampleIntervalSeconds;

    bool IsRecording() const { return _writer != nullptr; }
    const std::string& OutputPath() const { return _outputPath; }
    /// "not-started" until a file was chosen.
    std::string OutputFileName() const;
    int SampleCount() const { return _sampleCount; }
    int TrackingLossCount() const { return _trackingLossCount; }
    /// 0 while no tracked sample exists.
    float MinimumFps() const;
    /// Tracked frames / tracked seconds; 0 before any.
    float AverageFps() const;
    float MaxTargetTransformDelta() const { return _maxTargetTransformDelta; }
    float MaxCameraTranslation() const { return _maxCameraTranslation; }
    float ElapsedSeconds() const { return _elapsed; }
    bool IsPoseTraceOpen() const { return _poseWriter != nullptr; }
    const std::string& PoseTracePath() const { return _posePath; }

    /// Writes "# event," + `line` while a file is open, and flushes at once.
    void RecordDiagnosticEvent(const std::string& line);

    // Operator evidence

    /// Starts one capture: a screenshot of the finished frame, a JSON record and a ready marker. An ignored press
    /// (busy, or the recorder not active) counts as a failed capture.
    void CaptureOperatorPoint();
    bool IsOperatorCaptureBusy = false;
    std::string OperatorCaptureStatus;
    std::string LastOperatorPointId;
    bool LastOperatorCaptureSucceeded = false;
    std::string WizardSession, WizardStep, OperatorAnswer, TestSite, TargetSite;
    float HeightAboveFieldMeters = 0;
    /// "AROperatorPoints" in the data folder.
    static std::string OperatorPointFolder();

    /// One pose-trace row for `stage`; called from the late step and before rendering.
    void CapturePose(std::string_view stage);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnBeforeRender() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;
    int ExecutionOrder() const override { return 10000; }
    int BeforeRenderOrder() const override { return 10000; }

private:
    struct OperatorPoint;

    void StartRecording();
    void StopRecording();
    void WriteLine(std::string_view line);
    void FrameStep(float dt);
    void FeedPerformanceWindow(float dt);
    void WritePerformanceWindow();
    void WriteCameraConfigurations();
    void SetUpProfilerCounters();
    void WriteProfilerFrame();
    std::int64_t CounterValue(int index) const;
    void WriteSample();
    std::string SampleRow() const;
    void RefreshDeviceStatus();
    void OnCameraFrame(const Platform::CameraFrame& frame);
    void ClosePoseTrace();
    void OpenPoseTrace(const std::string& anchorId);
    void BuildPoseRow(std::string_view stage);
    OperatorPoint BuildOperatorPoint(const std::string& id) const;
    Routine<> RunOperatorCapture(std::shared_ptr<OperatorPoint> point);
    void FinishOperatorCapture(const OperatorPoint& point);

    Ref<ARTrackingController> _trackingController;
    Ref<WorldAnchorManager> _anchorManager;
    Ref<DirectionalIndicator> _directionalIndicator;
    Ref<SafetyBoundaryWatcher> _safetyWatcher;

    std::unique_ptr<std::ofstream> _writer;
    std::string _outputPath;
    int _sampleCount = 0;
    int _rowsSinceFlush = 0;

    float _elapsed = 0;
    float _sampleTimer = 0;
    bool _sampleDue = false;
    int _windowFrames = 0;
    float _windowSeconds = 0;
    float _windowFps = 0;
    std::int64_t _foregroundFrames = 0;
    double _foregroundSeconds = 0;
    std::int64_t _trackedFrames = 0;
    double _trackedSeconds = 0;

    int _trackingLossCount = 0;
    int _trackingSampleCount = 0;
    TrackingState _previousSampleState = TrackingState::Initializing;
    float _minimumFps = std::numeric_limits<float>::max();
    float _maxTargetTransformDelta = 0;
    float _maxCameraTranslation = 0;

    bool _paused = false;
    bool _skipResumeFrame = false;

    std::array<float, PerformanceCapacity> _performanceFrames{};
    int _performanceCount = 0;
    double _performanceSeconds = 0;
    int _cameraEvents = 0;
    int _distinctCameraFrames = 0;
    std::optional<std::int64_t> _lastCameraTimestampNs;
    bool _hasRememberedTimestamp = false;
    std::int64_t _cameraTimestampFrame = -1;
    bool _cameraConfigurationsWritten = false;

    double _poseCpuMs = 0;
    double _sampleCpuMs = 0;
    double _eventCpuMs = 0;

    std::array<bool, CounterCount> _counterValid{};
    bool _countersSetUp = false;

    float _batteryTempC = std::numeric_limits<float>::quiet_NaN();
    int _thermalStatus = -1;
    float _nextDeviceRefresh = 0;
    bool _hasRefreshedDevice = false;

    std::unique_ptr<std::ofstream> _poseWriter;
    std::string _posePath;
    std::string _poseAnchorId = "none";
    std::string _completedPoseAnchorId = "none";
    float _poseTraceStart = 0;
    std::int64_t _lastPoseFlushFrame = 0;
    std::int64_t _lastBeforeRenderFrame = -1;
    PoseCsvRow _poseRow;
};
} // namespace ZuviQuest::ARRaid::Phase0
