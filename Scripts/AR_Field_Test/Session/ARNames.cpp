/*
 * Maps the platform's enumerations to fixed text through one switch each. The results are string
 * literals, so callers may keep the pointers and must not free them.
 */
#include "Scripts/AR_Field_Test/Session/ARNames.h"

namespace ZuviQuest::ARRaid::Phase0
{
using namespace Platform;

const char* SessionStateName(ARSessionState state)
{
    // There is no default case, here or in the other switches, so a compiler can warn when an
    // enumerator is not handled. A value outside the listed ones leaves the switch and gives the
    // text after it.
    switch (state)
    {
    case ARSessionState::None: return "None";
    case ARSessionState::Unsupported: return "Unsupported";
    case ARSessionState::CheckingAvailability: return "CheckingAvailability";
    case ARSessionState::NeedsInstall: return "NeedsInstall";
    case ARSessionState::Installing: return "Installing";
    case ARSessionState::Ready: return "Ready";
    case ARSessionState::SessionInitializing: return "SessionInitializing";
    case ARSessionState::SessionTracking: return "SessionTracking";
    }
    return "Unknown";
}

const char* ReasonName(NotTrackingReason reason)
{
    switch (reason)
    {
    case NotTrackingReason::None: return "None";
    case NotTrackingReason::Initializing: return "Initializing";
    case NotTrackingReason::Relocalizing: return "Relocalizing";
    case NotTrackingReason::InsufficientLight: return "InsufficientLight";
    case NotTrackingReason::InsufficientFeatures: return "InsufficientFeatures";
    case NotTrackingReason::ExcessiveMotion: return "ExcessiveMotion";
    case NotTrackingReason::Unsupported: return "Unsupported";
    }
    return "Unknown";
}

const char* TrackingName(TrackableTracking tracking)
{
    switch (tracking)
    {
    case TrackableTracking::None: return "None";
    case TrackableTracking::Limited: return "Limited";
    case TrackableTracking::Tracking: return "Tracking";
    }
    return "Unknown";
}

const char* DetectionModeName(PlaneDetectionMode mode)
{
    switch (mode)
    {
    case PlaneDetectionMode::None: return "None";
    case PlaneDetectionMode::Horizontal: return "Horizontal";
    case PlaneDetectionMode::Vertical: return "Vertical";
    // The combined mode is spelled as its two parts joined by a bar, which keeps it one field
    // where commas separate the values.
    case PlaneDetectionMode::Both: return "Horizontal|Vertical";
    }
    return "Unknown";
}
} // namespace ZuviQuest::ARRaid::Phase0
