#pragma once

#include "Engine/Core/Format.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Game.h"

#include <algorithm>
#include <stdexcept>

/// The AR encounter field test: an operator-run test bed for tracking, surface placement, world anchors and a
/// diagnostic monster, in a scene of its own. Everything runs on the main thread on unscaled time, except where a
/// component says otherwise.
namespace ZuviQuest::ARRaid::Phase0
{
/// The device's number culture, for the operator texts that follow it. Invariant ('.') on the desktop.
struct FieldTestCulture
{
    char DecimalSeparator = '.';
};

/// The main camera, or null.
Camera* MainCamera();
/// A number by a pattern such as "F1", with the current culture's decimal separator.
std::string CultureNumber(float value, std::string_view pattern);
/// Free text for a comma-separated event line: every comma becomes a semicolon.
std::string Semicolons(std::string text);

/// A step that did not finish in time.
struct TimeoutFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/// The kind of a failure as event lines name it: "InvalidOperation" (std::logic_error), "Timeout",
/// "ArgumentOutOfRange", "InvalidArgument" or "Failure" for anything else.
std::string FailureTypeName(const std::exception& failure);

/// A pose as log lines print it: position, then rotation.
inline std::string PoseText(const Pose& pose)
{
    return Format("({0:F3}, {1:F3}, {2:F3}) ({3:F4}, {4:F4}, {5:F4}, {6:F4})", pose.Position.x, pose.Position.y,
                  pose.Position.z, pose.Rotation.x, pose.Rotation.y, pose.Rotation.z, pose.Rotation.w);
}

template <class T>
void FindIfMissing(Ref<T>& peer)
{
    if (!peer)
        peer = FindFirst<T>(Inactive::Include);
}
} // namespace ZuviQuest::ARRaid::Phase0
