#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnums.h"

#include "Scripts/Network/Dtos/RideDtos.h"

#include <optional>
#include <string>
#include <utility>

namespace Testing
{
class AppHarness;

/// The server's price of a motor ride from home to the mall, asked through the app's live ride bridge; none when it
/// gives none.
std::optional<ZuviQuest::Network::RideQuoteDto> QuoteLiveMotorRide(AppHarness& app);

/// Books a motor ride from home to the mall through the app's live ride bridge, as the hub does, and returns the
/// bridge's answer. The sandbox's scripted driver and rider run on unless the caller has stopped them.
std::pair<bool, std::string> BookLiveMotorRide(
    AppHarness& app, ZuviQuest::Core::KorvaneSettlementToken asset = ZuviQuest::Core::KorvaneSettlementToken::KVN);
} // namespace Testing
