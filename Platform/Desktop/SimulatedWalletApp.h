#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Url.h"
#include "Engine/Scene/Routine.h"

namespace Platform
{
/// Stands in for the Korvane Wallet app. It takes "korvane://" links, shows what is asked on a card of the desktop
/// shell, settles payments on the sandbox's chain and returns by link. It holds no key: its signatures prove nothing.
class SimulatedWalletApp
{
public:
    enum class Behaviour
    {
        Ask,
        Approve,
        Reject,
        NeverReturn
    };

    SimulatedWalletApp(const std::string& packageId, std::string chainUrl);

    /// The same for as long as the device id is.
    std::string Address;
    /// Anything but `Ask` answers without a card.
    Behaviour Answer = Behaviour::Ask;

    /// The link with which it approves that connect request.
    std::string ApprovalOf(const Engine::Url& connect) const;

private:
    bool Open(const std::string& link);
    void Connect(const Engine::Url& request);
    void Pay(const Engine::Url& request);
    void Checkout(const Engine::Url& page);
    void Ask(std::string title, std::string body, std::function<void()> approve, std::string rejectionLink);

    /// Sends the transaction and returns to `callback` with `result` and the hash or the error.
    Engine::Routine<> Settle(Engine::Json transaction, std::string callback, Engine::QueryParameters result);

    std::string _chainUrl;
};
} // namespace Platform
