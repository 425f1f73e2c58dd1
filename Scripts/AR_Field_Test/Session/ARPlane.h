#pragma once

#include "Platform/ARSession.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class ARPlaneManager;

/// One detected plane in the scene, kept by `ARPlaneManager` under the trackables parent. Its node carries the
/// plane's world pose.
class ARPlane : public Component
{
public:
    Platform::TrackableId TrackableId() const { return _data.Id; }
    Platform::TrackableTracking TrackingState() const { return _data.Tracking; }
    Platform::PlaneAlignment Alignment() const { return _data.Alignment; }
    /// The plane that this one was merged into, or null.
    ARPlane* SubsumedBy() const;
    /// The outline in the plane's local x and z.
    const std::vector<Vec2>& Boundary() const { return _data.Boundary; }
    Vec3 Normal() const { return GetNode().Up(); }
    Pose WorldPose() const { return GetNode().WorldPose(); }

private:
    friend class ARPlaneManager;

    Platform::PlaneData _data;
    Ref<ARPlaneManager> _manager;
};
} // namespace ZuviQuest::ARRaid::Phase0
