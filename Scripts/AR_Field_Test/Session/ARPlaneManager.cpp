/*
 * Polls the session's plane list on every update and mirrors it as scene nodes matched by id.
 * Syncing is the only step that changes the stored list; lookups read it and skip empty
 * references. The detection mode lives in the session, so without one the getters answer None and
 * a set request is dropped.
 */
#include "Scripts/AR_Field_Test/Session/ARPlaneManager.h"

#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"

namespace ZuviQuest::ARRaid::Phase0
{
using Platform::PlaneDetectionMode;

bool ARPlaneManager::IsServiceRunning() const
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session && session->IsPlaneServiceRunning();
}

PlaneDetectionMode ARPlaneManager::RequestedDetectionMode() const
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session ? session->RequestedDetectionMode() : PlaneDetectionMode::None;
}

void ARPlaneManager::SetRequestedDetectionMode(PlaneDetectionMode mode)
{
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->SetRequestedDetectionMode(mode);
}

PlaneDetectionMode ARPlaneManager::CurrentDetectionMode() const
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session ? session->CurrentDetectionMode() : PlaneDetectionMode::None;
}

std::vector<ARPlane*> ARPlaneManager::Trackables() const
{
    std::vector<ARPlane*> planes;
    for (const auto& plane : _planes)
        if (plane)
            planes.push_back(plane.Get());
    return planes;
}

ARPlane* ARPlaneManager::GetPlane(Platform::TrackableId id) const
{
    for (const auto& plane : _planes)
        if (plane && plane->TrackableId() == id)
            return plane.Get();
    return nullptr;
}

void ARPlaneManager::OnEnable()
{
    // Detection is switched on before the sync, which does nothing while the plane service is not
    // running.
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->SetPlanesEnabled(true);
    Sync();
}

void ARPlaneManager::OnDisable()
{
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->SetPlanesEnabled(false);
}

void ARPlaneManager::OnUpdate()
{
    Sync();
}

/// Mirrors the session's planes: new ones get a node, gone ones lose theirs, the rest follow.
void ARPlaneManager::Sync()
{
    const auto* session = ARSessionBehaviour::Subsystem();
    // Returning here keeps the known planes; going on with an empty list would destroy them all.
    if (!session || !session->IsPlaneServiceRunning())
        return;
    const auto* origin = GetNode().Get<ARSessionOrigin>();
    Node* parent = origin && origin->TrackablesParent ? origin->TrackablesParent.Get() : &GetNode();
    const auto current = session->Planes();
    // If planes 1 and 2 are held and the session lists 2 and 3, this pass destroys 1 and keeps 2,
    // and the loop below creates 3.
    std::erase_if(_planes, [&](const Ref<ARPlane>& plane) {
        const bool gone =
            !plane || std::ranges::none_of(current, [&](const auto& data) { return data.Id == plane->TrackableId(); });
        if (gone && plane)
            plane->GetNode().Destroy();
        return gone;
    });
    for (const auto& data : current)
    {
        ARPlane* plane = GetPlane(data.Id);
        if (!plane)
        {
            plane = &parent->AddChild("ARPlane " + data.Id.ToString()).Add<ARPlane>();
            // Needed by the plane to look up the one it was merged into.
            plane->_manager = this;
            _planes.emplace_back(plane);
        }
        // Runs for new and known planes alike, so a known plane keeps its node, and references to
        // it stay good while its data and pose change.
        plane->_data = data;
        const Pose world = origin ? origin->ToWorld(data.Pose) : data.Pose;
        plane->GetNode().SetWorldPose(world);
    }
}
} // namespace ZuviQuest::ARRaid::Phase0
