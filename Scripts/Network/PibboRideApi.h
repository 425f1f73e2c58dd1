#pragma once

#include "Scripts/Network/ApiResult.h"

#include <string>

namespace ZuviQuest::Network
{
/// The ride service of the game server. It also holds the two helpers that turn any failed call of the ride,
/// personal-shopper and safety clients into a user text and a normalised code.
class PibboRideApi
{
public:
    /// The failure's code, trimmed and upper-cased: its own, else that of its problem document; "" for none or a
    /// success.
    static std::string ExtractErrorCode(const ApiOutcome* result);
    static std::string ExtractErrorCode(const ApiOutcome& result) { return ExtractErrorCode(&result); }
    /// What to tell the user of a failure: the escrow hints, the server's detail, or a text for the code.
    static std::string ErrorMessage(const ApiOutcome* result);
    static std::string ErrorMessage(const ApiOutcome& result) { return ErrorMessage(&result); }
};
} // namespace ZuviQuest::Network
