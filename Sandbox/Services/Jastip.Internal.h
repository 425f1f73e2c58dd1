#pragma once

// What the personal-shopper service's source files share. Each declaration is defined in Jastip.cpp unless it says
// otherwise.

#include "Sandbox/Services/Jastip.h"

#include <tuple>

namespace Sandbox::JastipService
{
/// How often the scripted parties look at the orders.
inline constexpr double ScriptTickSeconds = 2;

JastipState& StateOf(Server& server);
/// Completed, released, cancelled or disputed.
bool IsFinished(const JastipJob& order);
/// A parcel has no store and a tiny ceiling, so it needs no receipt.
bool IsParcel(const JastipJob& order);
/// Marks the order changed now, and moves it to `status` unless that is empty.
void Touch(Server& server, JastipJob& order, std::string status = {});
/// Adds a line to the order's chat from one of its parties.
JastipChatLine& Say(Server& server, const JastipJob& order, const std::string& senderId, std::string body,
                    std::string evidenceId = {});

// Jastip.Catalog.cpp

/// A partner store and its menu: id, English name, Indonesian name, price in KUSD units, default size.
struct Store
{
    const char* Id;
    const char* Name;
    const char* Category;
    double East;
    double North;
    const char* Merchant;
    std::vector<std::tuple<const char*, const char*, const char*, std::int64_t, const char*>> Menu;
};

const std::vector<Store>& Stores();
Response Catalog(const Request&);
/// The cart, each line priced from the store's menu; an unknown item is refused.
std::vector<JastipLine> PricedCart(const Json& lines, const std::string& partnerId);

// Jastip.Scripted.cpp

/// One step of the scripted helper on players' orders and of the scripted buyer on its own standing job.
void RunScript(Server& server);
} // namespace Sandbox::JastipService
