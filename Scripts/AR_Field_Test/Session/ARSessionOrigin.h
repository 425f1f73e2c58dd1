#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
/// Puts the AR session's space into the scene: planes and anchors hang under `TrackablesParent`, and the AR camera
/// under `CameraOffset`.
class ARSessionOrigin : public Component
{
public:
    ARSessionOrigin(Node* trackablesParent, Node* cameraOffset)
        : TrackablesParent(trackablesParent), CameraOffset(cameraOffset)
    {}

    Ref<Node> TrackablesParent;
    Ref<Node> CameraOffset;

    /// The camera offset's height, 0 without one.
    float CameraOffsetY() const;
    /// A session-space pose in world space, and back; unchanged without a trackables parent.
    Pose ToWorld(const Pose& session) const;
    Pose ToSession(const Pose& world) const;
};
} // namespace ZuviQuest::ARRaid::Phase0
