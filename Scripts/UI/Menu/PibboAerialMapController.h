#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The full-screen map from above.
class PibboAerialMapController final : public Component
{
public:
    static bool IsOpen();
    static void Open();
};
} // namespace ZuviQuest::UI
