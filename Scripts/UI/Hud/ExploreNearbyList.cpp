#include "Scripts/UI/Hud/ExploreNearbyList.h"

namespace ZuviQuest::UI
{
void ExploreNearbyList::CollapseImmediate()
{
    // TODO
}
} // namespace ZuviQuest::UI
