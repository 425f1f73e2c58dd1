#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The photo studio.
class PibboPhotoStudioModal final : public Component
{
public:
    static void Show(bool openSocialDrawer = false);
};
} // namespace ZuviQuest::UI
