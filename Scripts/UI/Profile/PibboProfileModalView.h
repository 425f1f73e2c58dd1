#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The profile hub.
class PibboProfileModalView final : public Component
{
public:
    enum class ProfileTab
    {
        Avatar,
        Wallet,
        Settings
    };
    static void Show(ProfileTab tab = ProfileTab::Avatar);
};
} // namespace ZuviQuest::UI
