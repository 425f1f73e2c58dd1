#pragma once

#include "Platform/ARSession.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class ARAnchorManager;

/// A registered world anchor in the scene; its node carries the anchor's world pose. Belongs to the
/// `ARAnchorManager`, which destroys it once the session reports the anchor removed.
class ARAnchor : public Component
{
public:
    Platform::TrackableId TrackableId() const { return _data.Id; }
    Platform::TrackableId ParentId() const { return _data.ParentId; }
    Platform::TrackableTracking TrackingState() const { return _data.Tracking; }
    /// As the platform reports it, in session space.
    const Pose& NativePose() const { return _data.Pose; }

private:
    friend class ARAnchorManager;

    Platform::AnchorData _data;
};
} // namespace ZuviQuest::ARRaid::Phase0
