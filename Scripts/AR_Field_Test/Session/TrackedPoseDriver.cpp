/*
 * Copies a pose device's position and rotation onto the node, resolving the bound paths to a
 * device anew on every use. `Apply` reads the tracking state first, because its bits decide which
 * of the two writes may follow. `UpdateType` chooses whether this happens in the update, before
 * rendering or in both.
 */
#include "Scripts/AR_Field_Test/Session/TrackedPoseDriver.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr int PositionTrackedBit = 1;
constexpr int RotationTrackedBit = 2;

/// "/Device/control" or "<Layout>/control", split into the device part and the control name.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    // A path without a device part yields two empty views, which `ResolveDevice` rejects.
    if (slash == std::string_view::npos || slash == 0)
        return {};
    // The last slash splits, so "/Pad/grip" gives "/Pad" and "grip"; the leading slash stays for
    // the comparison in `ResolveDevice`.
    return {path.substr(0, slash), path.substr(slash + 1)};
}

const std::string* FirstBinding(const PoseInputAction* action)
{
    return action && action->HasBinding() && !action->Bindings.front().empty() ? &action->Bindings.front() : nullptr;
}
} // namespace

std::optional<Platform::PoseDevice> ResolveDevice(std::string_view path)
{
    const auto [device, control] = SplitPath(path);
    const auto* devices = FindService<Platform::PoseDevices>();
    if (!devices || device.empty())
        return std::nullopt;
    for (const auto& candidate : devices->Devices())
    {
        const bool matches =
            device.front() == '<' ? device == "<" + candidate.Layout + ">" : device == "/" + candidate.Name;
        if (matches && candidate.IsAdded && candidate.IsEnabled &&
            std::ranges::any_of(candidate.Controls, [&](const auto& each) { return each.Name == control; }))
            return candidate;
    }
    return std::nullopt;
}

std::string TrackedPoseDriver::ActiveControlPath(const PoseInputAction* action)
{
    const std::string* binding = FirstBinding(action);
    if (!binding)
        return "none";
    const auto device = ResolveDevice(*binding);
    return device ? device->ControlPath(SplitPath(*binding).second) : "none";
}

void TrackedPoseDriver::OnUpdate()
{
    if (UpdateType != PoseUpdateType::BeforeRender)
        Apply();
}

void TrackedPoseDriver::OnBeforeRender()
{
    if (UpdateType != PoseUpdateType::Update)
        Apply();
}

void TrackedPoseDriver::Apply()
{
    // Both bits start set, so a driver with no tracking-state binding applies the pose
    // unconditionally.
    int bits = PositionTrackedBit | RotationTrackedBit;
    if (const std::string* binding = FirstBinding(TrackingStateInput.get()); binding && !IgnoreTrackingState)
    {
        const auto device = ResolveDevice(*binding);
        // A bound state that can't be read counts as 0: neither write happens and the node keeps
        // its last pose.
        bits = device && device->TrackingState ? *device->TrackingState : 0;
    }
    if (const std::string* binding = FirstBinding(PositionInput.get());
        binding && TrackingType != PoseTrackingType::RotationOnly && (bits & PositionTrackedBit))
        if (const auto device = ResolveDevice(*binding))
            GetNode().SetLocalPosition(device->Position);
    if (const std::string* binding = FirstBinding(RotationInput.get());
        binding && TrackingType != PoseTrackingType::PositionOnly && (bits & RotationTrackedBit))
        if (const auto device = ResolveDevice(*binding))
            GetNode().SetLocalRotation(device->Rotation);
}
} // namespace ZuviQuest::ARRaid::Phase0
