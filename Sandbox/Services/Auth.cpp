// Accounts: registration, sign-in by password or wallet, token refresh, the profile and binding a wallet.
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
constexpr int ChallengeMinutes = 5;
constexpr int BindBonusZuvi = 25;

// Challenges that wait to be proven, by nonce. They are part of the saved state, so one issued
// before a restart can still be used after it.
struct WalletChallenges
{
    struct Challenge
    {
        // The client's "codeChallenge", to be compared with the SHA-256 of its "codeVerifier". If
        // empty, no verifier is asked for.
        std::string VerifierDigest;
        DateTime ExpiresAt;
        JSON_FIELDS(VerifierDigest, ExpiresAt)
    };

    std::map<std::string, Challenge> ByNonce;
    JSON_FIELDS(ByNonce)
};

Json OpenSession(Server& server, const User& user, bool isNew = false)
{
    return server.Users().OpenSession(user, server.Now()).Set("is_new_user", isNew);
}

// Registering a known email with the same password signs in, and with another password gives 409.
// The display name is demanded only for a new account, and before `AddUser` runs, so a request
// without it leaves no user behind.
Response Register(Server& server, const Request& request)
{
    const std::string email = request.RequireText("email");
    const std::string digest = Sha256Hex(request.RequireText("password"));
    if (const User* known = server.Users().FindByEmail(email))
        return known->PasswordDigest == digest ? OpenSession(server, *known) : Problem(409, "EMAIL_TAKEN");
    User& user = server.AddUser(request.RequireText("displayName"));
    user.Email = email;
    user.PasswordDigest = digest;
    return {201, OpenSession(server, user, true)};
}

Response Login(Server& server, const Request& request)
{
    const User* user = server.Users().FindByEmail(request.RequireText("email"));
    // An unknown email and a wrong password get the same answer.
    if (!user || user->PasswordDigest != Sha256Hex(request.Require("password").Text()))
        return Problem(401, "INVALID_CREDENTIALS");
    return OpenSession(server, *user);
}

Response Refresh(Server& server, const Request& request)
{
    // `extract` removes the token while reading it, so each works once, and an expired one is gone
    // as well. For an unknown token the handle is empty and `user` null, which keeps the next
    // check from touching `mapped`.
    const auto used = server.Users().RefreshTokens.extract(request.RequireText("refreshToken"));
    const User* user = used ? server.Users().Find(used.mapped().UserId) : nullptr;
    if (!user || used.mapped().ExpiresAt <= server.Now())
        return Problem(401, "INVALID_REFRESH_TOKEN");
    return OpenSession(server, *user);
}

Response Logout(Server& server, const Request& request)
{
    server.Users().SignOut(request.Caller().Id);
    return {};
}

Response Me(Server&, const Request& request)
{
    return Json{{"success", true}, {"user", request.Caller().Profile()}};
}

Response IssueChallenge(Server& server, const Request& request)
{
    const std::string walletType = request.RequireText("walletType");
    // Without its four dashes the id is 32 hexadecimal digits.
    const std::string nonce = Text::Replace(server.NewUuid(), "-", "");
    const DateTime expiresAt = server.Now().AddMinutes(ChallengeMinutes);
    // A challenge issued at 12:00 is good until just before 12:05, since `ProvenWallet` refuses it
    // once the expiry is reached. "codeChallenge" is not demanded, because a client may do without
    // a verifier.
    server.State<WalletChallenges>().ByNonce[nonce] = {request.Body["codeChallenge"].Text(), expiresAt};
    return Json{{"success", true},
                {"walletType", walletType},
                {"nonce", nonce},
                {"message", "Sign in to PibboGo"},
                {"challenge", "pibbogo-login:" + nonce},
                {"expiresAt", expiresAt.ToIso()}};
}

/// Uses the request's challenge up and gives the address that it proves. Any signature passes.
std::string ProvenWallet(Server& server, const Request& request)
{
    // Only its presence counts. Asking before `extract` means that a request without it does not
    // use the challenge up, whereas a wrong verifier does.
    request.RequireText("signature");
    const auto used = server.State<WalletChallenges>().ByNonce.extract(request.RequireText("nonce"));
    if (!used || used.mapped().ExpiresAt <= server.Now())
        throw Problem(401, "INVALID_NONCE", "The challenge is unknown, used or expired.");
    const std::string& digest = used.mapped().VerifierDigest;
    if (!digest.empty() && digest != Sha256Hex(request.RequireText("codeVerifier")))
        throw Problem(401, "INVALID_CODE_VERIFIER", "The verifier does not belong to the challenge.");
    // Lower case makes "0xAB" and "0xab" the same wallet, both when it is stored and when it is
    // looked up.
    return Text::ToLower(request.RequireText("walletAddress"));
}

Response WalletLogin(Server& server, const Request& request)
{
    const std::string address = ProvenWallet(server, request);
    // A known wallet signs its owner in; any other gets a new account, which holds the wallet from
    // the start.
    if (const User* known = server.Users().FindByWallet(address))
        return OpenSession(server, *known);
    User& user = server.AddUser("Wallet Explorer");
    user.Wallet = address;
    return OpenSession(server, user, true);
}

Response BindWallet(Server& server, const Request& request)
{
    User& user = request.Caller();
    const std::string address = ProvenWallet(server, request);
    // Compares addresses, so a user may bind the wallet they already have. The challenge is used
    // up by now, so after a 409 the client needs a new one.
    if (const User* owner = server.Users().FindByWallet(address); owner && owner != &user)
        return Problem(409, "WALLET_ALREADY_BOUND", "Another account has this wallet.");
    // `exchange` stores the new address and returns the old one. If that was empty, the balance
    // grows by 25; replacing a wallet adds 0. An account made by `WalletLogin` already has a
    // wallet and so gets no bonus.
    const bool isFirst = std::exchange(user.Wallet, address).empty();
    const Decimal amount = isFirst ? BindBonusZuvi : 0;
    user.Balance += amount;
    const Json bonus = {{"granted", isFirst}, {"amount", amount.ToString()}, {"reason", "first_wallet"}};
    return Json{{"success", true}, {"user", user.Profile()}, {"bonus", bonus}};
}
} // namespace

void InstallAuth(Server& server)
{
    // `Api` demands a token, and `Public` lifts that for clients that cannot have one yet.
    // Registration also needs an idempotency key, so a repeated request gets the first 201 again.
    server.Api("POST", "/auth/register", Register).Public().Idempotent();
    server.Api("POST", "/auth/login", Login).Public();
    server.Api("POST", "/auth/refresh", Refresh).Public();
    server.Api("POST", "/auth/logout", Logout);
    server.Api("POST", "/auth/wallet/challenge", IssueChallenge).Public();
    server.Api("POST", "/auth/web3-login", WalletLogin).Public();
    server.Api("GET", "/me", Me);
    // The same handler as the public route, and the same store, so a nonce from either can be used
    // to sign in or to bind.
    server.Api("POST", "/me/wallet/challenge", IssueChallenge);
    server.Api("POST", "/me/wallet/bind", BindWallet);
}
} // namespace Sandbox
