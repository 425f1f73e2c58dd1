#pragma once

#include "Scripts/AR_Field_Test/Session/ARPlane.h"

#include <map>

namespace ZuviQuest::ARRaid::Phase0
{
/// Keeps an `ARPlane` for every plane that the session detects, while it is enabled. Disabling it switches plane
/// detection off but keeps the planes found so far. Sits on the session origin's node.
class ARPlaneManager : public Component
{
public:
    bool IsServiceRunning() const;
    Platform::PlaneDetectionMode RequestedDetectionMode() const;
    void SetRequestedDetectionMode(Platform::PlaneDetectionMode mode);
    Platform::PlaneDetectionMode CurrentDetectionMode() const;
    /// Every plane, subsumed ones included.
    std::vector<ARPlane*> Trackables() const;
    /// The plane of that id, or null.
    ARPlane* GetPlane(Platform::TrackableId id) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Sync();

    std::vector<Ref<ARPlane>> _planes;
};
} // namespace ZuviQuest::ARRaid::Phase0
