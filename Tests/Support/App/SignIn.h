#pragma once

#include "Tests/Support/App/AppHarness.h"

/// Short cuts past the login and creation screens, for tests of what lies behind them.
namespace Testing
{
/// Signs in as this device's guest account and gives the sandbox's record of it. The event socket is then signed in
/// too, and the app is on character creation, or on the map if the account has a character.
Sandbox::User& SignInAsGuest();

/// The same, and then on to the map with the default character if the account has none. The loading transition is
/// over when it returns.
Sandbox::User& EnterMap();

/// As `EnterMap`, but by a tap on the login screen's guest button.
Sandbox::User& PlayAsGuest();
} // namespace Testing
