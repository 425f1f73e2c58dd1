/*
 * Looks up the AR session service afresh on each call and forwards the frame-rate request if there
 * is one.
 */
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"

namespace ZuviQuest::ARRaid::Phase0
{
Platform::ARSession* ARSessionBehaviour::Subsystem()
{
    return FindService<Platform::ARSession>();
}

void ARSessionBehaviour::SetMatchFrameRate(bool match)
{
    if (auto* session = Subsystem())
        session->SetMatchFrameRate(match);
}
} // namespace ZuviQuest::ARRaid::Phase0
