/*
 * Gives tests the simulated wallet, its balances on the sandbox's chain and a finished link to the
 * app.
 */
#include "Tests/Support/App/Wallet.h"

#include "Sandbox/Server.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Tests/Support/App/AppHarness.h"

namespace Testing
{
using Platform::SimulatedWalletApp;

SimulatedWalletApp& WalletApp()
{
    return Service<SimulatedWalletApp>();
}

std::map<std::string, std::int64_t>& WalletBalances()
{
    return AppHarness::Current().Server().State<Sandbox::Chain>().Accounts[WalletApp().Address].Balances;
}

std::string LinkWallet()
{
    auto& client = KorvaneWalletClient::Ensure();
    // Approval holds for this flow only; the test's own answer returns before the check that may
    // throw.
    const auto usualAnswer = std::exchange(WalletApp().Answer, SimulatedWalletApp::Behaviour::Approve);
    client.BeginSignedConnectFlow();
    const bool ended = AppHarness::Current().RunUntil([&] { return !client.IsWaitingForWalletApproval(); });
    WalletApp().Answer = usualAnswer;
    // The wait can also end without a link, so the address is compared too.
    if (!ended || client.ConnectedAddress() != WalletApp().Address)
        throw std::runtime_error("The wallet could not be linked");
    return client.ConnectedAddress();
}
} // namespace Testing
