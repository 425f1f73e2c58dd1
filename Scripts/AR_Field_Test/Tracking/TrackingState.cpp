/*
 * Maps a tracking state to its enumerator's name as a string literal, which the caller must not
 * free.
 */
#include "Scripts/AR_Field_Test/Tracking/TrackingState.h"

namespace ZuviQuest::ARRaid::Phase0
{
const char* TrackingStateName(TrackingState state)
{
    switch (state)
    {
    case TrackingState::Initializing: return "Initializing";
    case TrackingState::CheckingSupport: return "CheckingSupport";
    case TrackingState::Calibrating: return "Calibrating";
    case TrackingState::Ready: return "Ready";
    case TrackingState::Tracking: return "Tracking";
    case TrackingState::LimitedTracking: return "LimitedTracking";
    case TrackingState::TrackingLost: return "TrackingLost";
    case TrackingState::Relocalizing: return "Relocalizing";
    case TrackingState::SafetyPaused: return "SafetyPaused";
    case TrackingState::Unsupported: return "Unsupported";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new enumerator lacks its line.
    return "Unknown";
}
} // namespace ZuviQuest::ARRaid::Phase0
