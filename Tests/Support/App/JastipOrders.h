#pragma once

#include "Sandbox/Services/Jastip.h"

#include <functional>
#include <string>

namespace Testing
{
class AppHarness;

/// Puts a funded order "jst-1" on the personal-shopper service of the sandbox, with the player as its buyer or, with
/// `asHelper`, as its helper, lets `shape` change it, and waits until the app has loaded it as its active order.
Sandbox::JastipJob& GiveServerJastipOrder(AppHarness& app, const std::string& playerId, const std::string& status,
                                          bool asHelper, const std::function<void(Sandbox::JastipJob&)>& shape = {});
} // namespace Testing
