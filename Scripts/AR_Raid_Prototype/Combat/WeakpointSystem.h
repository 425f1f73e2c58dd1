#pragma once

#include "Scripts/AR_Raid_Prototype/Monster/MonsterWeakpoint.h"

namespace ZuviQuest::ARRaid::Combat
{
/// The registry of the scene's weakpoints; it passes their breaks on.
class WeakpointSystem final : public Component
{
public:
    const std::vector<Ref<MonsterWeakpoint>>& ActiveWeakpoints() const { return _registeredWeakpoints; }
    /// Replaces the registry with the weakpoints on active nodes. It runs at the start.
    void RegisterSceneWeakpoints();

    Event<MonsterWeakpoint&> OnWeakpointDestroyed;

private:
    void OnStart() override { RegisterSceneWeakpoints(); }
    void HandleBreak(MonsterWeakpoint& weakpoint);

    std::vector<Ref<MonsterWeakpoint>> _registeredWeakpoints;
};
} // namespace ZuviQuest::ARRaid::Combat
