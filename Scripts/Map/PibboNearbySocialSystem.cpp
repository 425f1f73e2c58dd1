#include "Scripts/Map/PibboNearbySocialSystem.h"

namespace ZuviQuest::Map
{
bool PibboNearbySocialSystem::IsModalOpen()
{
    // TODO
    return {};
}

int PibboNearbySocialSystem::VisibleNearbyCount() const
{
    // TODO
    return {};
}
} // namespace ZuviQuest::Map
