#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

namespace ZuviQuest::UI
{
void KorvaneWalletModal::Show(std::function<void(const std::string&)>)
{
    // TODO
}
} // namespace ZuviQuest::UI
