/*
 * Plays a wallet that is driven by links and answers by links. The constructor claims the scheme,
 * and `Open` sends each link by its host to `Connect`, `Pay` or `Checkout`. Those build the card's
 * text, an approving action and a rejection link, and `Ask` lets `Answer` choose between them. An
 * approved payment runs `Settle`, which posts to the chain and then returns to the caller's
 * callback with the outcome.
 */
#include "Platform/Desktop/SimulatedWalletApp.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/World.h"
#include "Platform/Desktop/DesktopApps.h"
#include "Platform/Desktop/DesktopLinks.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Platform/Host.h"

namespace Platform
{
using namespace Engine;

namespace
{
constexpr auto Title = "Korvane Wallet";
constexpr int AddressDigits = 30;
constexpr float ChainTimeoutSeconds = 10;

std::string Value(const Url& url, std::string_view name)
{
    // A missing parameter reads as empty text, so callers need no check of their own.
    return url.Parameter(name).value_or("");
}

std::int64_t Units(const Url& url, std::string_view name)
{
    // Missing or unreadable numbers count as 0.
    return ParseInt64(Value(url, name)).value_or(0);
}

double UnitsPerToken(std::string_view symbol)
{
    // Every symbol but this one is taken to have eight decimals.
    return symbol == "KUSD" ? 1e6 : 1e8;
}

std::string Amount(std::int64_t units, std::string_view symbol)
{
    // Shows two to eight decimals, enough for a single unit at 1e8; 2,500,000 units at 1e6 read
    // 2.50.
    return Format("{0:#,0.00######} {1}", static_cast<double>(units) / UnitsPerToken(symbol), symbol);
}

std::string WithQuery(const std::string& link, const QueryParameters& parameters)
{
    // The check lets calls be nested: the first adds "?" and the next continues with "&".
    return link + (Text::Contains(link, "?") ? "&" : "?") + Url::BuildQuery(parameters);
}

void Return(std::string link)
{
    Service<DesktopLinks>().Deliver(std::move(link));
}
} // namespace

// The address is the prefix and the first 30 hex digits of the hash, 33 characters in all.
SimulatedWalletApp::SimulatedWalletApp(const std::string& packageId, std::string chainUrl)
    : Address("kv1" + Text::Left(Sha256Hex(Service<Host>().DeviceId()), AddressDigits)), _chainUrl(std::move(chainUrl))
{
    Service<DesktopApps>().Packages.insert(packageId);
    // The handler captures `this`, so the wallet must stay where it is for as long as links can
    // reach it.
    Service<DesktopLinks>().Claim("korvane", [this](const std::string& link) { return Open(link); });
}

bool SimulatedWalletApp::Open(const std::string& link)
{
    const auto request = Url::Parse(link);
    if (!request)
        return false;

    // Only some links carry an inner page, so `page` may be empty and is tested before each use.
    const auto page = Url::Parse(Value(*request, "url"));
    if (request->Host == "connect")
        Connect(*request);
    else if (request->Host == "pay")
        Pay(*request);
    else if (request->Host == "dapp" && page && page->Path.ends_with("/escrow/"))
        Checkout(*page);
    else if (Answer == Behaviour::Ask)
    {
        const auto shown = page ? page->Origin() + page->Path : "the " + request->Host + " page";
        DesktopShell::Instance()->Show({Title, "The wallet's browser would now show " + shown});
    }
    // Any link that parses counts as handled, even one that showed nothing because `Answer` is not
    // `Ask`.
    return true;
}

std::string SimulatedWalletApp::ApprovalOf(const Url& connect) const
{
    // The challenge is hashed after the address and also goes back unchanged as the nonce.
    const auto challenge = Value(connect, "challenge");
    return WithQuery(Value(connect, "callback"), {{"address", Address},
                                                  {"pubkey", Sha256Hex(Address)},
                                                  {"sig", Sha256Hex(Address + challenge)},
                                                  {"nonce", challenge}});
}

void SimulatedWalletApp::Connect(const Url& request)
{
    // The approval is built now and captured by value, since `request` may be gone when a button
    // is pressed.
    Ask(
        "Connect to PibboGo?", Format("Account\n{0}\n\nText to sign\n{1}", Address, Value(request, "challenge")),
        [approval = ApprovalOf(request)] { Return(approval); },
        WithQuery(Value(request, "callback"), {{"error", "rejected"}}));
}

void SimulatedWalletApp::Pay(const Url& request)
{
    const auto token = Value(request, "token");
    // The amount arrives in tokens and is sent in whole units: "1.5" at 1e6 becomes 1,500,000.
    // Rounding absorbs the small error of the floating-point product, and unreadable text becomes
    // 0.
    const auto units = RoundToInt64(ParseDouble(Value(request, "amount")).value_or(0) * UnitsPerToken(token));
    const auto callback = Value(request, "callback");
    const Json transfer = {{"action", "transfer"}, {"to", Value(request, "to")}, {"asset", token}, {"amount", units}};

    // Trimming removes the blank lines left at the end when there is no memo.
    Ask(
        "Send " + Amount(units, token) + "?",
        Text::Trim(Format("To\n{0}\n\n{1}", Value(request, "to"), Value(request, "memo"))),
        [this, transfer, callback] { World::Spawn(Settle(transfer, callback, {})); },
        WithQuery(callback, {{"error", "rejected"}}));
}

void SimulatedWalletApp::Checkout(const Url& page)
{
    const auto action = Value(page, "action");
    const auto order = Value(page, "orderId");
    const auto callback = Value(page, "returnUrl");
    // A bond is always in this one asset, whatever asset the page names.
    const bool bonds = action == "accept_and_bond";
    const auto asset = bonds ? "KVN" : Value(page, "asset");
    // Actions other than bonding and funding lock nothing, so their deposit stays 0 and the card
    // leaves out the "Locks" line.
    std::int64_t deposit = bonds ? Units(page, "bondVelts") : 0;
    // Funding locks both parts: 3,000,000 and 12,000,000 units make 15,000,000. The sum saturates
    // rather than overflowing.
    if (action == "create_and_fund_order")
        deposit = SaturatingAdd64(Units(page, "courierUnits"), Units(page, "merchantCeilingUnits"));

    const Json transaction = {{"action", action},
                              {"order_id", order},
                              {"asset", asset},
                              {"amount", deposit},
                              {"contract_id", Value(page, "contract")}};
    // Goes into the link whether the request is approved, fails or is rejected, so the caller can
    // tell which order it concerns.
    const QueryParameters result{{"order_id", order}, {"escrow_action", action}};
    Ask(
        "Escrow: " + Text::Replace(action, "_", " "),
        Format("Order {0} ({1})", order, Value(page, "service")) +
            (deposit > 0 ? "\nLocks " + Amount(deposit, asset) : ""),
        [this, transaction, callback, result] { World::Spawn(Settle(transaction, callback, result)); },
        WithQuery(WithQuery(callback, result), {{"error", "rejected"}}));
}

void SimulatedWalletApp::Ask(std::string title, std::string body, std::function<void()> approve,
                             std::string rejectionLink)
{
    const auto reject = [link = std::move(rejectionLink)] { Return(link); };
    // `NeverReturn` matches no branch: neither action runs and the caller hears nothing.
    if (Answer == Behaviour::Ask)
        DesktopShell::Instance()->Show(
            {Title, title + "\n\n" + body, {{"Approve", std::move(approve)}, {"Reject", reject}}});
    else if (Answer == Behaviour::Approve)
        approve();
    else if (Answer == Behaviour::Reject)
        reject();
}

// Parameters are taken by value because the routine is suspended during the request, after its
// caller's locals are gone.
Routine<> SimulatedWalletApp::Settle(Json transaction, std::string callback, QueryParameters result)
{
    const auto response = co_await Http::Send({.Method = "POST",
                                               .Url = _chainUrl + "/tx",
                                               .Headers = {{"Content-Type", "application/json"}},
                                               .Body = transaction.Set("from", Address).Dump(),
                                               .TimeoutSeconds = ChainTimeoutSeconds});
    // Parsed before the status is checked, as both outcomes read from it.
    const auto receipt = Json::ParseOrNull(response.Body);
    if (response.IsSuccess())
    {
        // Each field of the receipt becomes a query parameter after those already in `result`.
        for (const auto& [name, value] : receipt.Members())
            result.emplace_back(name, value.Text());
        co_return Return(WithQuery(callback, result));
    }

    // The chain's own message comes first; without one, the request's error is used.
    const auto error = receipt["error"].Text(response.Error);
    const auto giveUp = [link = WithQuery(WithQuery(callback, result), {{"error", error}})] { Return(link); };
    // `Answer` is read again after the wait, so a change made meanwhile decides whether a card is
    // shown.
    if (Answer == Behaviour::Ask)
        DesktopShell::Instance()->Show({Title, "The transaction failed.\n\n" + error, {{"Close", giveUp}}});
    else
        giveUp();
}
} // namespace Platform
