#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card that lists the places nearby.
class ExploreNearbyList final : public Component
{
public:
    void CollapseImmediate();
};
} // namespace ZuviQuest::UI
