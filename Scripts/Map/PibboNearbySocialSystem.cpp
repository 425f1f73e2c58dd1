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

bool PibboNearbySocialSystem::IsVisibleMode()
{
    // TODO
    return true;
}
} // namespace ZuviQuest::Map
