#pragma once

namespace ZuviQuest::ARRaid::Phase0
{
/// The field test's one tracking state. Nothing sets `Ready` or `Relocalizing`; they exist for printing.
enum class TrackingState
{
    Initializing = 0,
    CheckingSupport = 1,
    Calibrating = 2,
    Ready = 3,
    Tracking = 4,
    LimitedTracking = 5,
    TrackingLost = 6,
    Relocalizing = 7,
    SafetyPaused = 8,
    Unsupported = 9
};

const char* TrackingStateName(TrackingState state);

enum class ARExecutionMode
{
    EditorSimulation = 0,
    FullARDeviceMode = 1
};
} // namespace ZuviQuest::ARRaid::Phase0
