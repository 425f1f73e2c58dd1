/*
 * Keeps users and their tokens in maps and turns one into the other. `OpenSession` issues an
 * access token, derives a refresh token from it and records both as grants to the user's id;
 * `FindByAccessToken` goes back from a token to the user. The current time comes from the caller,
 * so no clock is read here.
 */
#include "Sandbox/Accounts.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"

namespace Sandbox
{
namespace
{
constexpr int RefreshDays = 90;

// An empty value matches nobody; otherwise an empty address would find the first user without a
// wallet.
User* FindBy(std::map<std::string, User>& users, std::string User::* field, std::string_view value)
{
    for (auto& [id, user] : users)
        if (!value.empty() && Text::EqualsIgnoreCase(user.*field, value))
            return &user;
    return nullptr;
}
} // namespace

Json User::Profile() const
{
    return {{"id", Id},
            {"displayName", DisplayName},
            {"role", Role},
            {"level", Level},
            {"xp", Xp},
            {"zuviBalance", Balance.ToString()},
            {"primaryWalletAddress", Wallet.empty() ? Json() : Json(Wallet)},
            {"avatarUrl", nullptr},
            {"homeRegion", "Batam"},
            {"createdAt", CreatedAt.ToIso()}};
}

User* Accounts::Find(const std::string& id)
{
    const auto found = Users.find(id);
    return found == Users.end() ? nullptr : &found->second;
}

User* Accounts::FindByEmail(std::string_view email)
{
    return FindBy(Users, &User::Email, email);
}

User* Accounts::FindByWallet(std::string_view address)
{
    return FindBy(Users, &User::Wallet, address);
}

User* Accounts::FindByAccessToken(const std::string& token, DateTime now)
{
    const auto found = AccessTokens.find(token);
    // A grant is over at the very moment of `ExpiresAt`. The answer is also null when its user no
    // longer exists.
    return found != AccessTokens.end() && now < found->second.ExpiresAt ? Find(found->second.UserId) : nullptr;
}

Json Accounts::OpenSession(const User& user, DateTime now)
{
    const std::string accessToken = IssueAccessToken(user, now);
    // Derived from the access token, so it is as unique as that one.
    const std::string refreshToken = "refresh-" + Sha256Hex(accessToken).substr(0, 32);
    RefreshTokens[refreshToken] = {user.Id, now.AddDays(RefreshDays)};
    return {{"success", true},
            {"user", user.Profile()},
            {"accessToken", accessToken},
            {"refreshToken", refreshToken},
            {"tokenType", "Bearer"},
            {"expiresIn", AccessSeconds}};
}

std::string Accounts::IssueAccessToken(const User& user, DateTime now)
{
    // Each new token clears out the expired ones, which keeps the map from growing without end.
    std::erase_if(AccessTokens, [&](const auto& entry) { return entry.second.ExpiresAt <= now; });
    const DateTime expiresAt = now.AddSeconds(AccessSeconds);
    const Json header = {{"alg", "none"}, {"typ", "JWT"}};
    // The counter makes two tokens differ even when one user gets both in the same second. Without
    // it they would share one entry.
    const Json claims = {{"sub", user.Id}, {"exp", expiresAt.UnixSeconds()}, {"jti", ++TokensIssued}};
    std::string token = ToBase64Url(header.Dump()) + "." + ToBase64Url(claims.Dump());
    token += "." + ToBase64Url(Sha256(token));
    AccessTokens[token] = {user.Id, expiresAt};
    return token;
}

void Accounts::SignOut(const std::string& userId)
{
    // Both maps hold a `Grant`, so one test serves for both.
    const auto isTheirs = [&](const auto& entry) { return entry.second.UserId == userId; };
    std::erase_if(AccessTokens, isTheirs);
    std::erase_if(RefreshTokens, isTheirs);
}
} // namespace Sandbox
