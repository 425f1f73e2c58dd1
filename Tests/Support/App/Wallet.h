#pragma once

#include "Platform/Desktop/SimulatedWalletApp.h"
#include "Sandbox/Services/Chain.h"

namespace Testing
{
/// The running app's wallet app. It asks with a card ("Approve", "Reject") unless its `Answer` is changed.
Platform::SimulatedWalletApp& WalletApp();

/// What that wallet holds on the sandbox's chain, by symbol: `WalletBalances()["KVN"] = ...`.
std::map<std::string, std::int64_t>& WalletBalances();

/// Goes through the signed connect, approving it, and returns the address. A signed-in account binds the wallet;
/// otherwise the wallet signs in. It throws when that fails.
std::string LinkWallet();
} // namespace Testing
