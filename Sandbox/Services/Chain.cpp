// The chain's node (under /chain), its explorer (under /scan) and the web host's faucet proxy (under /rpc).
// POST /chain/tx is the sandbox's own: it is how the simulated wallet pays. Nothing is signed and no gas is charged.

#include "Sandbox/Services/Chain.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
// Keeps a ledger of accounts, transactions and escrow deposits in the server's shared Chain state
// and answers requests about it. Submit reads a transaction, lets Apply check it and move the
// balances, and only then records it, so a refused one leaves no entry. Faucet grants go another
// way: they are credited by a timer and do not become transactions. Helpers throw a Refusal to end
// the request, while handlers may also return one.
constexpr std::int64_t FirstHeight = 1234;
constexpr double BlockSeconds = 3;
// With eight decimals this is 1,000 KVN, the figure in the faucet's refusal text; change both
// together.
constexpr std::int64_t LargestGrantVelts = 100'000'000'000;
constexpr auto PibboAsset = Chain::PibboAssetId;

Response Refusal(std::string_view code, std::string_view error)
{
    return {400, Json{{"code", code}, {"error", error}}};
}

Chain::Account& AccountOf(Server& server, const std::string& address)
{
    // Only the prefix is checked.
    if (!address.starts_with("kv1"))
        throw Refusal("INVALID_ADDRESS", "That is not an address on this chain.");
    // The lookup creates a missing account with its starting balances, so even a read opens one.
    // References to accounts stay valid while others are added, which Apply needs.
    return server.State<Chain>().Accounts[address];
}

void Credit(Server& server, const std::string& address, const std::string& asset, std::int64_t amount)
{
    auto& balance = AccountOf(server, address).Balances[asset];
    // A sum too large for 64 bits stops at the limit and does not wrap to a negative balance. An
    // asset new to the account starts from 0.
    balance = SaturatingAdd64(balance, amount);
}

Response Status(Server& server, const Request&)
{
    return Json{{"chain_id", "kv-sandbox-devnet"},
                {"height", FirstHeight + std::ssize(server.State<Chain>().Transactions)},
                {"epoch", 7},
                {"epoch_duration_ms", 3'600'000},
                {"dev_faucet_enabled", true}};
}

Response Gas(Server&, const Request&)
{
    return Json{{"base_fee_transfer", 1000}, {"base_fee_market", 2000}, {"per_byte_fee", 1}, {"gas_enabled", true}};
}

Json Pool(const char* id, const char* asset0, std::int64_t reserve0, const char* asset1, std::int64_t reserve1)
{
    return {{"pool_id", id},     {"status", "Active"},    {"asset_0", asset0},
            {"asset_1", asset1}, {"reserve_0", reserve0}, {"reserve_1", reserve1}};
}

/// A KVN costs 0.05 KUSD, so that one faucet grant pays for many rides, and a PIBBO costs 0.2 KVN.
Response Pools(Server&, const Request&)
{
    // Reserves are in base units and set the price by their ratio: 5,000,000 PIBBO against
    // 1,000,000 KVN makes 0.2 KVN for one PIBBO. PibboAtomsPerVelt in the header states the same
    // rate, so the two must change together.
    return Json::Array(
        {Pool("pool_00000000000000000000a001", "kvn:native", 100'000'000'000'000, "kvn:kusd", 50'000'000'000),
         Pool("pool_00000000000000000000a002", PibboAsset, 500'000'000'000'000, "kvn:native", 100'000'000'000'000)});
}

Response Account(Server& server, const Request& request)
{
    auto& account = AccountOf(server, request.Segment("address"));
    // Only KVN is reported here; Objects lists the other two tokens. The nonce rises with each
    // accepted transaction, so has_cached_pubkey turns true with the first one.
    return Json{{"address", request.Segment("address")},
                {"balance", account.Balances["KVN"]},
                {"next_nonce", account.NextNonce},
                {"has_cached_pubkey", account.NextNonce > 0}};
}

Response Objects(Server& server, const Request& request)
{
    auto& balances = AccountOf(server, request.Segment("address")).Balances;
    // The outside asset id and the symbol that keys the ledger differ, so each entry needs both.
    const auto object = [&](const char* asset, const char* symbol) {
        return Json{{"asset_id", asset}, {"status", "Active"}, {"balance_base_units", balances[symbol]}};
    };
    return Json::Array({object("kvn:kusd", "KUSD"), object(PibboAsset, "PIBBO")});
}

Response Faucet(Server& server, const Request& request)
{
    const auto address = request.RequireText("address");
    const auto amount = request.Require("amount").Int64();
    // Called for its check and to open the account. Coming before the object id is marked, it
    // keeps a bad address from using the id up.
    AccountOf(server, address);
    if (amount <= 0 || amount > LargestGrantVelts)
        return Refusal("INVALID_AMOUNT", "The faucet grants up to 1,000 KVN at a time.");
    // Marks the id and tests it in one step, so a repeated request with the same id is refused and
    // not paid twice.
    if (std::exchange(server.State<Chain>().UsedObjectIds[request.RequireText("object_id")], true))
        return Refusal("OBJECT_EXISTS", "That object id is taken.");

    // The grant arrives one block later, after this handler has returned, so the address and
    // amount are captured by copy.
    server.After(BlockSeconds, [&server, address, amount] { Credit(server, address, "KVN", amount); });
    return Json{{"status", "submitted"}};
}

/// A bond always comes back. The fare goes back too when the order is called off, and else to whoever bonded; with no
/// bond it leaves the ledger, as the pay of a scripted counterpart, who has no account.
void CloseEscrow(Server& server, const std::string& orderId, bool isPaidOut)
{
    // Takes the deposits out and leaves an empty list, so closing the same order again pays
    // nothing.
    const auto deposits = std::exchange(server.State<Chain>().Deposits[orderId], {});
    const auto bond = std::ranges::find(deposits, "accept_and_bond", &Chain::Transaction::Action);
    for (const auto& deposit : deposits)
    {
        // With a fare of 100 and a bond of 20, paying out gives the bonder 120, and calling off
        // returns 100 and 20 to their senders.
        if (!isPaidOut || bond != deposits.end())
            Credit(server, isPaidOut ? bond->From : deposit.From, deposit.Asset, deposit.Amount);
    }
}

void Apply(Server& server, const Chain::Transaction& transaction)
{
    auto& sender = AccountOf(server, transaction.From);
    const auto& action = transaction.Action;
    // A transfer needs at least 1, while an escrow action may carry 0; negative amounts are
    // refused for both.
    if (transaction.Amount < (action == "transfer" ? 1 : 0))
        throw Refusal("INVALID_AMOUNT", "The amount must be above 0.");
    if (transaction.Amount > sender.Balances[transaction.Asset])
        throw Refusal("INSUFFICIENT_FUNDS",
                      "Not enough " + transaction.Asset + ". The wallet screen has a faucet for KVN.");

    // The order of the branches matters: an action other than a transfer that carries an amount is
    // a deposit whatever its name, so a release or cancellation closes the escrow only with amount
    // 0.
    if (action == "transfer")
        Credit(server, transaction.To, transaction.Asset, transaction.Amount);
    else if (transaction.Amount > 0)
        server.State<Chain>().Deposits[transaction.OrderId].push_back(transaction);
    else if (action == "confirm_release" || action == "claim_auto_release")
        CloseEscrow(server, transaction.OrderId, true);
    else if (action == "cancel_unaccepted" || action == "mutual_cancel" || action == "claim_delivery_timeout")
        CloseEscrow(server, transaction.OrderId, false);
    // Debited last, because crediting a transfer throws on a bad recipient address, and the sender
    // must then still have the money.
    sender.Balances[transaction.Asset] -= transaction.Amount;
    ++sender.NextNonce;
}

Response Submit(Server& server, const Request& request)
{
    const auto transaction = FromDocument<Chain::Transaction>(request.Body);
    if (!transaction)
        return Refusal("INVALID_TRANSACTION", transaction.Error);
    Apply(server, *transaction);

    // Made from a fresh id and not from the contents, so two equal payments get separate entries.
    const auto hash = Sha256Hex(server.NewUuid());
    server.State<Chain>().Transactions[hash] = *transaction;
    Json receipt = {{"tx_hash", hash}, {"status", "confirmed"}};
    if (!transaction->OrderId.empty())
        receipt.Set("contract_id", Text::OrIfEmpty(request.Body["contract_id"].Text(), Chain::EscrowContractId));
    return receipt;
}
} // namespace

void InstallChain(Server& server)
{
    // Both roots share the same handlers and ledger, as does /rpc/faucet, so an object id used at
    // one faucet is taken at the others.
    for (const std::string root : {"/chain", "/scan"})
    {
        server.Web("GET", root + "/status", Status);
        server.Web("GET", root + "/account/{address}", Account);
        server.Web("POST", root + "/faucet", Faucet);
    }
    server.Web("GET", "/chain/gas/config", Gas);
    server.Web("GET", "/chain/dex/pools", Pools);
    server.Web("GET", "/chain/objects/{address}", Objects);
    server.Web("POST", "/chain/tx", Submit);
    server.Web("GET", "/rpc/faucet/status", [](const Request&) { return Json{{"available", true}}; });
    server.Web("POST", "/rpc/faucet", Faucet);
}
} // namespace Sandbox
