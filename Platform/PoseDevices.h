#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"

#include <optional>
#include <string>
#include <vector>

/// The input devices that report a pose, such as the handheld AR device whose position and rotation drive the AR
/// camera. Main thread only.
namespace Platform
{
/// One control of a device: its name (the last part of its path) and the kind of value it gives.
struct PoseControl
{
    std::string Name;
    /// "Vector3", "Quaternion", "Integer", "Button" ...
    std::string Layout;
};

/// A device as it stands this frame.
struct PoseDevice
{
    int Id = -1;
    std::string Name;
    /// The device's kind, e.g. "HandheldARInputDevice".
    std::string Layout;
    std::string TypeName;
    bool IsHandheldAR = false;
    bool IsAdded = true;
    bool IsEnabled = true;
    std::vector<PoseControl> Controls;
    Engine::Vec3 Position{};
    Engine::Quat Rotation{1, 0, 0, 0};
    /// Bit 0: position tracked, bit 1: rotation tracked. Absent when the device has no "trackingState" control.
    std::optional<int> TrackingState;

    /// The control of that name with that layout, or null.
    const PoseControl* FindControl(std::string_view name, std::string_view layout) const;
    /// "<" + layout + ">/" + control name, as bindings name it; empty for a missing control.
    std::string ControlPath(std::string_view controlName) const;
};

enum class PoseDeviceChange
{
    Added,
    Removed,
    Disconnected,
    Reconnected,
    Enabled,
    Disabled
};

class PoseDevices
{
public:
    virtual ~PoseDevices() = default;

    virtual std::vector<PoseDevice> Devices() const = 0;
    /// The device with that id, or none.
    virtual std::optional<PoseDevice> Find(int id) const = 0;
    Engine::Event<PoseDevice, PoseDeviceChange> OnDeviceChange;
};
} // namespace Platform
