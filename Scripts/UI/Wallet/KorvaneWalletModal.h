#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The wallet screen.
class KorvaneWalletModal final : public Component
{
public:
    /// `onConnected` gets the address when the player continues with a connected wallet.
    static void Show(std::function<void(const std::string&)> onConnected = {});
};
} // namespace ZuviQuest::UI
