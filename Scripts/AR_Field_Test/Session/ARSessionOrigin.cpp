/*
 * Converts poses between session and world space through the trackables parent, treating both
 * spaces as one without it.
 */
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"

namespace ZuviQuest::ARRaid::Phase0
{
float ARSessionOrigin::CameraOffsetY() const
{
    return CameraOffset ? CameraOffset->LocalPosition().y : 0;
}

Pose ARSessionOrigin::ToWorld(const Pose& session) const
{
    if (!TrackablesParent)
        return session;
    return {TrackablesParent->TransformPoint(session.Position), TrackablesParent->Rotation() * session.Rotation};
}

Pose ARSessionOrigin::ToSession(const Pose& world) const
{
    if (!TrackablesParent)
        return world;
    // Reverses `ToWorld`: the parent's rotation was applied on the left, so its inverse must go
    // there too.
    return {TrackablesParent->InverseTransformPoint(world.Position),
            Inverse(TrackablesParent->Rotation()) * world.Rotation};
}
} // namespace ZuviQuest::ARRaid::Phase0
