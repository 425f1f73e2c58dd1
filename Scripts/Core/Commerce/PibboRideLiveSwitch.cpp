/*
 * Copies the scene's `ServerMode` into the engine's static ride switch on waking and logs the
 * chosen mode; `PibboRideLive` stays idle while it is off.
 */
#include "Scripts/Core/Commerce/PibboRideLiveSwitch.h"

#include "Engine/Core/Log.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

namespace ZuviQuest::Core
{
void PibboRideLiveSwitch::OnAwake()
{
    PibboCommerceEngine::SetRideBackendLive(ServerMode);
    if (ServerMode)
        Log::Message("[PibboRide] Server mode ON (QA loopback scene).");
    else
        Log::Message("[PibboRide] Server mode OFF: rides are local demonstrations.");
}
} // namespace ZuviQuest::Core
