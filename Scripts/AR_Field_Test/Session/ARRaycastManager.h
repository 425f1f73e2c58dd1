#pragma once

#include "Platform/ARSession.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
/// A hit in world space.
struct ARRaycastHit
{
    Platform::TrackableId TrackableId;
    Pose Pose;
    float Distance = 0;
};

/// Casts against the inside of the detected planes' outlines. Enabled, it keeps the session's raycasts running.
class ARRaycastManager : public Component
{
public:
    bool IsServiceRunning() const;
    /// From a screen point, in virtual-screen pixels, through the main camera. Fills `hits` nearest first; false
    /// when there is none.
    bool Raycast(Vec2 screenPoint, std::vector<ARRaycastHit>& hits) const;
    /// Along a world ray.
    bool Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace ZuviQuest::ARRaid::Phase0
