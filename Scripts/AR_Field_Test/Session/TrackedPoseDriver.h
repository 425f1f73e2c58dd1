#pragma once

#include "Platform/PoseDevices.h"
#include "Scripts/Game.h"

#include <memory>

namespace ZuviQuest::ARRaid::Phase0
{
/// One input of the pose driver: a named value with one binding to a device control path.
struct PoseInputAction
{
    std::string Name;
    /// "Vector3", "Quaternion" or "Integer".
    std::string ValueType;
    /// Control paths; binding 0 is the one that counts. Empty when unbound.
    std::vector<std::string> Bindings;
    /// A reference into a shared input asset, which its user must not dispose.
    bool IsReference = false;

    bool HasBinding() const { return !Bindings.empty(); }
};

enum class PoseTrackingType
{
    RotationAndPosition,
    RotationOnly,
    PositionOnly
};

enum class PoseUpdateType
{
    UpdateAndBeforeRender,
    Update,
    BeforeRender
};

/// Drives its node's local pose from a pose device's controls, bound by path. Device control paths read
/// "/" + device name + "/" + control name; a layout path "<" + layout + ">/" + control takes the first device of that
/// layout.
class TrackedPoseDriver : public Component
{
public:
    PoseTrackingType TrackingType = PoseTrackingType::RotationAndPosition;
    PoseUpdateType UpdateType = PoseUpdateType::UpdateAndBeforeRender;
    bool IgnoreTrackingState = false;
    std::shared_ptr<PoseInputAction> PositionInput;
    std::shared_ptr<PoseInputAction> RotationInput;
    std::shared_ptr<PoseInputAction> TrackingStateInput;

    /// The path of the control that drives the action now, or "none".
    static std::string ActiveControlPath(const PoseInputAction* action);

private:
    void OnUpdate() override;
    void OnBeforeRender() override;
    void Apply();
};

/// The device that a control path names, or none.
std::optional<Platform::PoseDevice> ResolveDevice(std::string_view path);
} // namespace ZuviQuest::ARRaid::Phase0
