/*
 * Takes a test past login, either by calling `AppManager` or by tapping the guest button. Both
 * ways then find the sandbox's user through the app's own access token, and a failed login throws,
 * as there is no user to return.
 */
#include "Tests/Support/App/SignIn.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Network/ApiClient.h"

namespace Testing
{
namespace
{
/// Opening the socket, and presenting the token.
constexpr int SocketFrames = 2;
constexpr double TransitionSeconds = 3;

Sandbox::User& SignedInUser()
{
    AppHarness& app = AppHarness::Current();
    app.Step(SocketFrames);
    return *app.Server().Users().FindByAccessToken(ApiClient::Instance()->AccessToken(), app.Server().Now());
}

void GoOnToMap()
{
    // An account with a character is not in this state, so only the wait for the transition
    // remains.
    if (AppManager::Instance()->CurrentState() == AppState::CharacterCreation)
        AppManager::Instance()->CompleteCharacterCreation(std::make_shared<CharacterCreationData>());
    AppHarness::Current().RunFor(TransitionSeconds);
}
} // namespace

Sandbox::User& SignInAsGuest()
{
    AppHarness& app = AppHarness::Current();
    // Shared with the callback, which might answer after the throw below has ended this function,
    // when a plain local would be gone.
    const auto isSignedIn = std::make_shared<bool>(false);
    AppManager::Instance()->PerformGuestLogin([isSignedIn](bool ok) { *isSignedIn = ok; });
    if (!app.RunUntil([&] { return *isSignedIn; }))
        throw std::runtime_error("The guest could not sign in.");
    return SignedInUser();
}

Sandbox::User& EnterMap()
{
    Sandbox::User& user = SignInAsGuest();
    GoOnToMap();
    return user;
}

Sandbox::User& PlayAsGuest()
{
    Tap(Named{"Btn_Guest"});
    const AppManager& manager = *AppManager::Instance();
    // Leaving the login screen is not enough: with `IsGuest` set, the sign-in still counts as
    // failed.
    if (!AppHarness::Current().RunUntil([&] { return manager.CurrentState() != AppState::Login; }) || manager.IsGuest)
        throw std::runtime_error("The guest could not sign in.");
    Sandbox::User& user = SignedInUser();
    GoOnToMap();
    return user;
}
} // namespace Testing
