#pragma once

#include "Platform/ARSession.h"

namespace ZuviQuest::ARRaid::Phase0
{
/// The platform's enumerations as the field test prints them: names without commas.
const char* SessionStateName(Platform::ARSessionState state);
const char* ReasonName(Platform::NotTrackingReason reason);
const char* TrackingName(Platform::TrackableTracking tracking);
const char* DetectionModeName(Platform::PlaneDetectionMode mode);
} // namespace ZuviQuest::ARRaid::Phase0
