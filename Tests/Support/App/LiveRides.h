#pragma once

#include <string>
#include <utility>

namespace Testing
{
class AppHarness;

/// Books a motor ride from home to the mall through the app's live ride bridge, as the hub does, and returns the
/// bridge's answer. The sandbox's scripted driver and rider run on unless the caller has stopped them.
std::pair<bool, std::string> BookLiveMotorRide(AppHarness& app);
} // namespace Testing
