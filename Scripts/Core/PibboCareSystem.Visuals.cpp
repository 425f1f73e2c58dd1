#include "Scripts/Core/PibboCareSystem.h"

namespace ZuviQuest::Core
{
void PibboCareSystem::RefreshAvatarVisuals()
{
    _appliedCrownStage = -1;
    _appliedWardrobeId.clear();
    _crown = nullptr;
    _haloOrbit = nullptr;
    EnsureEvolutionVisualOnAvatar();
    EnsureWardrobeVisualOnAvatar();
}

void PibboCareSystem::EnsureEvolutionVisualOnAvatar()
{
    // TODO: build the crown, wings and halo.
}

void PibboCareSystem::EnsureWardrobeVisualOnAvatar()
{
    // TODO: build the worn item.
}

void PibboCareSystem::UpdateVisuals()
{
    // TODO: turn the halo, and build a crown that is due.
}
} // namespace ZuviQuest::Core
