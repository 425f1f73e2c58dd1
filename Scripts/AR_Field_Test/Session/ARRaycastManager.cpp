/*
 * Casts rays against the session's detected surroundings and returns the hits in world space. A
 * screen point first becomes a world ray; the ray overload then converts it to session space,
 * casts it and converts the hit poses back.
 */
#include "Scripts/AR_Field_Test/Session/ARRaycastManager.h"

#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"

#include "Engine/Render/Camera.h"

namespace ZuviQuest::ARRaid::Phase0
{
bool ARRaycastManager::IsServiceRunning() const
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session && session->IsRaycastServiceRunning();
}

bool ARRaycastManager::Raycast(Vec2 screenPoint, std::vector<ARRaycastHit>& hits) const
{
    hits.clear();
    const Camera* camera = MainCamera();
    if (!camera)
        return false;
    // From the eye itself, not the near plane, so that distances are the camera's.
    const Ray ray{camera->GetNode().Position(), camera->ScreenPointToRay(screenPoint).Direction};
    return Raycast(ray, hits);
}

bool ARRaycastManager::Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits) const
{
    // Cleared before any early return, so a false result always comes with an empty list.
    hits.clear();
    const auto* session = ARSessionBehaviour::Subsystem();
    if (!session || !session->IsRaycastServiceRunning())
        return false;
    const auto* origin = GetNode().Get<ARSessionOrigin>();
    const Pose start = origin ? origin->ToSession({ray.Origin, Quat(1, 0, 0, 0)}) : Pose{ray.Origin, Quat(1, 0, 0, 0)};
    // A direction must turn with the trackables parent but not shift with it, so only the inverse
    // rotation is applied, while the start point goes through the full pose conversion.
    const Vec3 direction = origin && origin->TrackablesParent
                               ? Inverse(origin->TrackablesParent->Rotation()) * ray.Direction
                               : ray.Direction;
    // Normalising lets callers pass a direction of any length except zero. The distance is handed
    // on as the session gives it.
    for (const auto& hit : session->Raycast({start.Position, Normalized(direction)}))
        hits.push_back({hit.Id, origin ? origin->ToWorld(hit.Pose) : hit.Pose, hit.Distance});
    return !hits.empty();
}

void ARRaycastManager::OnEnable()
{
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->SetRaycastsEnabled(true);
}

void ARRaycastManager::OnDisable()
{
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->SetRaycastsEnabled(false);
}
} // namespace ZuviQuest::ARRaid::Phase0
