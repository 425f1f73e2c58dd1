/*
 * Signs the player in and out by stored guest credentials, e-mail and password, or an offline
 * guest identity. The public calls start coroutines that wait for the server and pass the result
 * through AdoptSession, the one gate here that accepts or refuses a session. Only after it accepts
 * do listeners hear of the login and the app moves on: to character creation after a registration,
 * otherwise by RouteAfterLogin. The offline guest skips the server and fills in the account fields
 * itself. Logout clears the session, wallet and account before it announces the login state.
 */
#include "Scripts/Core/AppManager.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Platform/Host.h"
#include "Platform/KeyStore.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/AuthClient.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

namespace ZuviQuest::Core
{
namespace
{
// In bytes: 6 become 12 hex digits in the name, and 18 become 24 base64 characters without
// padding.
constexpr int GuestNameBytes = 6;
constexpr std::size_t GuestSecretBytes = 18;

// The display name also serves as full name. Each platform name other than Android is sent as ios.
RegisterRequest Registration(const std::string& displayName, std::string email, std::string password)
{
    const auto& device = Service<Platform::Host>();
    return {.DisplayName = displayName,
            .Email = std::move(email),
            .Password = std::move(password),
            .FullName = displayName,
            .DeviceId = device.DeviceId(),
            .Platform = device.PlatformName() == "Android" ? "android" : "ios"};
}
} // namespace

// Depends only on the name and the configured domain, so a stored guest name leads back to the
// same login.
std::string AppManager::GuestEmail(std::string_view username)
{
    return fmt::format("{}@{}", username, Settings::Text("api.guestMailDomain"));
}

std::string AppManager::RandomHex(int byteCount)
{
    return ToHex(SecureRandomBytes(std::size_t(byteCount)));
}

std::string AppManager::RandomSecret()
{
    return ToBase64(SecureRandomBytes(GuestSecretBytes));
}

void AppManager::PerformGuestLogin(Completion completion)
{
    Start(GuestLoginRoutine(), std::move(completion));
}

void AppManager::LoginWithApiAsync(std::string email, std::string password, Completion completion)
{
    Start(LoginRoutine(std::move(email), std::move(password)), std::move(completion));
}

// A given platform replaces the one derived from the device.
void AppManager::RegisterWithApiAsync(std::string displayName, std::string email, std::string password,
                                      std::optional<std::string> platform, Completion completion)
{
    RegisterRequest request = Registration(displayName, std::move(email), std::move(password));
    request.Platform = platform.value_or(request.Platform);
    Start(RegisterRoutine(std::move(request)), std::move(completion));
}

// Tries the cheapest way first: renew the present session, then log in with the stored guest
// credentials, then register. The first success ends the routine.
Routine<bool> AppManager::GuestLoginRoutine()
{
    if (const Ref<ApiClient> api = ApiClient::Instance(); api && api->IsAuthenticated() && !api->RefreshToken().empty())
    {
        if (co_await RefreshSessionRoutine(api->RefreshToken()))
            co_return true;
        // A session that could not be renewed is dropped before the guest credentials are tried.
        api->ClearSession();
    }

    std::string username = Platform::Credentials::Get(GuestUsernameKey);
    std::string password = Platform::Credentials::Get(GuestPasswordKey);
    // A name without a password, or the reverse, is of no use, so both are made anew.
    if (username.empty() || password.empty())
    {
        username = "guest_" + RandomHex(GuestNameBytes);
        password = RandomSecret();
        // Stored before the server knows them: if the registration fails, the next attempt uses
        // the same guest again instead of creating another.
        Platform::Credentials::Set(GuestUsernameKey, username);
        Platform::Credentials::Set(GuestPasswordKey, password);
    }
    else if (co_await LoginRoutine(GuestEmail(username), password))
        co_return true;

    // Reached with new credentials or after a failed login; either way the pair in hand is
    // registered.
    RegisterRequest request = Registration("Guest Explorer", GuestEmail(username), password);
    request.Username = username;
    co_return co_await RegisterRoutine(std::move(request));
}

// The token is taken by value, so the coroutine owns it across its wait, even if the session it
// came from is cleared.
Routine<bool> AppManager::RefreshSessionRoutine(std::string refreshToken)
{
    if (!AdoptSession(co_await AuthClient::Refresh(std::move(refreshToken)), "Session refresh"))
        co_return false;
    FinishSignIn();
    co_return true;
}

Routine<bool> AppManager::LoginRoutine(std::string email, std::string password)
{
    if (!AdoptSession(co_await AuthClient::Login({std::move(email), std::move(password)}), "Login"))
        co_return false;
    FinishSignIn();
    co_return true;
}

// A new account goes straight to character creation instead of through RouteAfterLogin.
Routine<bool> AppManager::RegisterRoutine(RegisterRequest request)
{
    if (!AdoptSession(co_await AuthClient::Register(std::move(request)), "Register"))
        co_return false;
    OnLoginSuccess.Raise();
    AnnounceState(AppState::CharacterCreation);
    co_return true;
}

// Without data or with an empty access token it logs the failure, changes nothing and returns
// false. Otherwise it installs the session and applies the account; announcing the login is left
// to the caller.
bool AppManager::AdoptSession(const ApiResult<AuthSession>& result, std::string_view flowName)
{
    if (!result.Data || result.Data->AccessToken.empty())
    {
        Log::Warning("[AppManager] {} failed: {} {}", flowName, result.HttpStatus, result.ErrorCode);
        return false;
    }
    ApiClient::Instance()->SetSession(*result.Data);
    IsGuest = false;
    ApplyAuthSession(*result.Data);
    return true;
}

void AppManager::FinishSignIn()
{
    // Listeners hear of the login before the app is routed onwards.
    OnLoginSuccess.Raise();
    RouteAfterLogin();
}

// Works without a request. The key is built from the device id, so the same id leads to the same
// guest key. An existing name is kept, and the level is raised to at least 1.
void AppManager::PerformKorvaneGuestLogin()
{
    IsGuest = true;
    CurrentWalletAddress.clear();
    AccountKey = "guest:" + Service<Platform::Host>().DeviceId();
    Player->WalletAddress.clear();
    Player->Username = Text::OrIfBlank(Player->Username, "GuestExplorer");
    Player->Level = std::max(1, Player->Level);
    Log::Message("[AppManager] Offline local guest fallback active: {}", AccountKey);
    FinishSignIn();
}

void AppManager::PerformLogin(std::string_view method)
{
    Log::Message("[AppManager] Login request via: {}", method);
    // Only a guest method signs in here; any other just opens the wallet dialog.
    if (Text::Contains(method, "Guest"))
        return PerformKorvaneGuestLogin();
    Log::Warning(
        "[AppManager] Unsigned PerformLogin wallet shortcut removed — use KorvaneWalletModal (ML-DSA-44 + PKCE).");
    KorvaneWalletModal::Show();
}

void AppManager::Logout()
{
    Log::Message("[AppManager] Logging out.");
    if (ApiClient* api = ApiClient::Instance())
    {
        // Starting runs the routine up to its first wait, so the request carries the token that is cleared next.
        if (api->IsAuthenticated())
            Start(AuthClient::Logout());
        api->ClearSession();
    }
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        wallet->Disconnect();
    // Clears the flag and tells in one step whether a guest was signed in; the guest's character
    // and player data are then replaced by empty ones.
    if (std::exchange(IsGuest, false))
    {
        CharacterData = nullptr;
        Player = std::make_shared<PlayerData>();
    }
    CurrentWalletAddress.clear();
    AccountKey.clear();
    // Comes last, so whoever reacts to the login state finds the wallet address and account key
    // already empty.
    AnnounceState(AppState::Login);
}
} // namespace ZuviQuest::Core
