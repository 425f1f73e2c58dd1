#pragma once

#include "Engine/Core/JsonRecord.h"

#include <map>

namespace Sandbox
{
/// The ledger of the chain: `server.State<Chain>()`.
struct Chain
{
    static constexpr auto EscrowContractId = "c_e5c0de01";
    static constexpr auto PibboAssetId = "kvn20:70196b0b70196b0b70196b0b70196b0b";
    /// A PIBBO costs 0.2 KVN, as in the pool; both have eight decimals.
    static constexpr std::int64_t PibboAtomsPerVelt = 5;

    /// Base units by symbol. A new address has some of the tokens, and gets its KVN from the faucet.
    struct Account
    {
        std::map<std::string, std::int64_t> Balances{{"KUSD", 250'000'000}, {"KVN", 0}, {"PIBBO", 120'000'000'000}};
        std::int64_t NextNonce = 0;
        JSON_FIELDS(Balances, NextNonce)
    };

    struct Transaction
    {
        std::string From;
        std::string To;
        /// "transfer", or an escrow action on `OrderId`.
        std::string Action;
        std::string OrderId;
        std::string Asset;
        std::int64_t Amount = 0;
        JSON_FIELDS_SNAKE(From, To, Action, OrderId, Asset, Amount)
    };

    std::map<std::string, Account> Accounts;
    /// By hash.
    std::map<std::string, Transaction> Transactions;
    /// What is locked in escrow, by order id.
    std::map<std::string, std::vector<Transaction>> Deposits;
    std::map<std::string, bool> UsedObjectIds;
    JSON_FIELDS(Accounts, Transactions, Deposits, UsedObjectIds)
};
} // namespace Sandbox
