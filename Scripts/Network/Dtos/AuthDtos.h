/*
 * Holds the JSON records of the account and wallet calls. A sign-in by wallet takes two steps: a
 * CoreWalletChallengeRequest is answered with the text to sign, then a CoreWalletLoginRequest
 * carries the signature. Registration, sign-in and refresh are answered with an AuthSession, whose
 * user and bonus may be absent. Records with hand-written `Fields` spell out their keys where
 * these mix naming styles or where empty values are left out.
 */
#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
struct RegisterRequest
{
    std::string DisplayName;
    std::string Email;
    std::optional<std::string> Username;
    std::string Password;
    std::string FullName;
    std::string DeviceId;
    /// "android" or "ios".
    std::string Platform;
    std::optional<std::string> ReferralCode;
    JSON_FIELDS(DisplayName, Email, Username, Password, FullName, DeviceId, Platform, ReferralCode)
};

struct LoginRequest
{
    std::string Email;
    std::string Password;
    JSON_FIELDS(Email, Password)
};

struct RefreshRequest
{
    std::string RefreshToken;
    JSON_FIELDS(RefreshToken)
};

/// The server's user. Some answers use the snake-case fields, so read it through the `Resolved` accessors.
struct UserProfile
{
    std::string Id;
    std::string DisplayName;
    std::string Role;
    int Level = 0;
    /// Lifetime experience.
    std::int64_t Xp = 0;
    /// A decimal number.
    std::string ZuviBalance;
    std::string PrimaryWalletAddress;
    std::string AvatarUrl;
    std::string HomeRegion;
    DateTime CreatedAt;
    std::string FullName;
    std::string Username;
    std::string WalletAddress;
    // Optional, so that an answer without the key can be told from one that reports zero.
    std::optional<std::int64_t> ExpPoints;
    std::string LegacyZuviBalance;

    // Both spellings of the balance and the wallet have a field of their own, so neither
    // overwrites the other when an answer carries both.
    void Fields(auto& field)
    {
        field("id", Id)("displayName", DisplayName)("role", Role)("level", Level)("xp", Xp);
        field("zuviBalance", ZuviBalance)("primaryWalletAddress", PrimaryWalletAddress)("avatarUrl", AvatarUrl);
        field("homeRegion", HomeRegion)("createdAt", CreatedAt)("full_name", FullName)("username", Username);
        field("wallet_address", WalletAddress)("exp_points", ExpPoints)("zuvi_balance", LegacyZuviBalance);
    }

    // The first name that is not empty wins, and the result is empty when all three are. It refers
    // to a member, so it must not outlive the profile.
    const std::string& ResolvedName() const
    {
        return !DisplayName.empty() ? DisplayName : !FullName.empty() ? FullName : Username;
    }
    // A present zero wins: `ExpPoints` 0 with `Xp` 500 gives 0.
    std::int64_t ResolvedXp() const { return ExpPoints.value_or(Xp); }
    // Chosen by whether the text is empty, not by its value, so a `ZuviBalance` of "0" is used.
    const std::string& ResolvedZuviBalance() const { return ZuviBalance.empty() ? LegacyZuviBalance : ZuviBalance; }
    const std::string& ResolvedWallet() const
    {
        return PrimaryWalletAddress.empty() ? WalletAddress : PrimaryWalletAddress;
    }
};

struct BindBonusInfo
{
    bool Granted = false;
    /// A decimal number.
    std::string Amount;
    std::string Reason;
    JSON_FIELDS(Granted, Amount, Reason)
};

/// The answer to a registration, a sign-in or a refresh.
struct AuthSession
{
    bool Success = false;
    std::string Message;
    // Empty when the answer has no user, so test it before reading, even if `Success` is set.
    std::optional<UserProfile> User;
    std::string AccessToken;
    std::string RefreshToken;
    std::string TokenType;
    int ExpiresIn = 0;
    bool IsNewUser = false;
    std::optional<BindBonusInfo> Bonus;

    void Fields(auto& field)
    {
        field("success", Success)("message", Message)("user", User);
        field("accessToken", AccessToken)("refreshToken", RefreshToken)("tokenType", TokenType)("expiresIn", ExpiresIn);
        field("is_new_user", IsNewUser)("bonus", Bonus);
    }
};

struct MeResponse
{
    bool Success = false;
    std::optional<UserProfile> User;
    JSON_FIELDS(Success, User)
};

struct CoreWalletChallengeRequest
{
    std::string WalletType;
    std::string WalletAddress;
    /// The lower-case hexadecimal SHA-256 of the code verifier that the sign-in or bind will carry.
    std::string CodeChallenge;

    void Fields(auto& field)
    {
        // The three values are optional, and an empty one is left out of the request instead of
        // being sent as an empty text.
        field("walletType", WalletType, OmitEmpty);
        field("walletAddress", WalletAddress, OmitEmpty);
        field("codeChallenge", CodeChallenge, OmitEmpty);
    }
};

struct CoreWalletChallengeResponse
{
    bool Success = false;
    std::string WalletType;
    std::string Nonce;
    std::string Message;
    /// What the wallet signs.
    std::string Challenge;
    std::string ExpiresAt;
    JSON_FIELDS(Success, WalletType, Nonce, Message, Challenge, ExpiresAt)
};

struct CoreWalletLoginRequest
{
    std::string WalletType;
    std::string WalletAddress;
    std::string PublicKey;
    std::string Signature;
    std::string Nonce;
    std::string CodeVerifier;

    void Fields(auto& field)
    {
        field("walletType", WalletType, OmitEmpty);
        // Unlike in the challenge request, the address is written even when empty, as are the
        // signature and the nonce.
        field("walletAddress", WalletAddress);
        field("publicKey", PublicKey, OmitEmpty);
        field("signature", Signature);
        field("nonce", Nonce);
        // The SHA-256 of this value went out earlier as the challenge's `CodeChallenge`, so both
        // must come from the same attempt.
        field("codeVerifier", CodeVerifier, OmitEmpty);
    }
};

using CoreWalletBindRequest = CoreWalletLoginRequest;

// Its request is an alias of CoreWalletLoginRequest, so a field changed there changes binding too.
struct CoreWalletBindResponse
{
    bool Success = false;
    std::optional<UserProfile> User;
    std::optional<BindBonusInfo> Bonus;
    JSON_FIELDS(Success, User, Bonus)
};
} // namespace ZuviQuest::Network
