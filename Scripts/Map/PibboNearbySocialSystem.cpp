#include "Scripts/Map/PibboNearbySocialSystem.h"

namespace ZuviQuest::Map
{
bool PibboNearbySocialSystem::IsVisibleMode()
{
    // TODO
    return true;
}
} // namespace ZuviQuest::Map
