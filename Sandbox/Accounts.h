#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Decimal.h"
#include "Engine/Core/JsonRecord.h"

#include <map>

namespace Sandbox
{
using namespace Engine;

/// An account, as far as the services share it. What only one service knows it keeps in its own state, by `Id`.
struct User
{
    std::string Id;
    std::string DisplayName;
    std::string Email;
    std::string PasswordDigest;
    std::string Role = "player";
    int Level = 1;
    /// Lifetime experience.
    std::int64_t Xp = 0;
    /// In ZUVI.
    Decimal Balance;
    /// Empty until a wallet is bound.
    std::string Wallet;
    DateTime CreatedAt;
    JSON_FIELDS(Id, DisplayName, Email, PasswordDigest, Role, Level, Xp, Balance, Wallet, CreatedAt)

    /// The user as the game server sends it.
    Json Profile() const;
};

/// The users and their tokens.
struct Accounts
{
    struct Grant
    {
        std::string UserId;
        DateTime ExpiresAt;
        JSON_FIELDS(UserId, ExpiresAt)
    };

    /// By id.
    std::map<std::string, User> Users;
    std::map<std::string, Grant> AccessTokens;
    /// Each is good for one refresh.
    std::map<std::string, Grant> RefreshTokens;
    /// How long a new access token lasts.
    int AccessSeconds = 3600;
    std::int64_t TokensIssued = 0;
    JSON_FIELDS(Users, AccessTokens, RefreshTokens, TokensIssued)

    /// These answer null when there is no such user.
    User* Find(const std::string& id);
    User* FindByEmail(std::string_view email);
    User* FindByWallet(std::string_view address);
    User* FindByAccessToken(const std::string& token, DateTime now);

    /// The answer to a sign-in: the profile and a new pair of tokens.
    Json OpenSession(const User& user, DateTime now);
    /// A three-part token with the claims "sub" and "exp".
    std::string IssueAccessToken(const User& user, DateTime now);
    /// Revokes all of the user's tokens.
    void SignOut(const std::string& userId);

    /// From now on every access token issued so far is answered with 401; a refresh still works.
    void ExpireAccessTokens() { AccessTokens.clear(); }
};
} // namespace Sandbox
