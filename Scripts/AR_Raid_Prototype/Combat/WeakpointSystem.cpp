/*
 * Keeps the registry and its subscriptions in step: a registered weakpoint reports its break to
 * HandleBreak, which logs it and raises it again for the listeners here.
 */
#include "Scripts/AR_Raid_Prototype/Combat/WeakpointSystem.h"

namespace ZuviQuest::ARRaid::Combat
{
void WeakpointSystem::RegisterSceneWeakpoints()
{
    // Old subscriptions go first, so registering again cannot report one break twice. Empty
    // references are skipped.
    for (const auto& weakpoint : std::exchange(_registeredWeakpoints, {}))
        if (weakpoint)
            weakpoint->OnWeakpointBroken.Unsubscribe(this);
    for (MonsterWeakpoint* weakpoint : FindAll<MonsterWeakpoint>())
    {
        _registeredWeakpoints.emplace_back(weakpoint);
        weakpoint->OnWeakpointBroken.Subscribe(this, &WeakpointSystem::HandleBreak);
    }
}

void WeakpointSystem::HandleBreak(MonsterWeakpoint& weakpoint)
{
    Log::Message("[WeakpointSystem] Organ Broken: {}", weakpoint.WeakpointName());
    OnWeakpointDestroyed.Raise(weakpoint);
}
} // namespace ZuviQuest::ARRaid::Combat
