#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboCommerceEnginePart.h"
#include "Scripts/Core/Commerce/PibboEscrowStage.h"
#include "Scripts/Network/Dtos/RideDtos.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ZuviQuest::Core
{
/// Live rides: what the server, through the live ride bridge (`PibboRideLive`), says about a ride, written onto the
/// engine's one active order; its coins, the driver's position and the server's job offers. Only the engine derives
/// from it, and its operations are the engine's under the engine's name.
class PibboLiveRideState : public PibboCommerceEnginePart<PibboLiveRideState>
{
public:
    /// Makes a server ride the active order or updates it, and raises `OnOrderStateChanged` (and
    /// `OnRideGeometryChanged` when its path changed). A cancelled ride leaves with a line in `LastCancelSummary`. A
    /// poll's ride does not displace a demonstration order in progress; the answer to the user's own action
    /// (`ownAction`) does, since the user has just been told that it worked.
    void ApplyLiveRide(const Network::RideOrderDto& ride, bool ownAction = false);
    /// The stage of a server status, compared exactly: "searching" and anything unknown are `EscrowLocked`.
    static PibboEscrowStage StageFromStatus(const KnownWord<Network::OrderStatus>& status);
    /// Replaces the order's coins, and raises `OnRideCoinsCollected` with those that have just become collected. The
    /// first list of an order raises nothing.
    void ApplyCoinList(PibboActiveOrder& order, const std::vector<Network::RideCoinDto>& coins);
    /// Forgets the active live order, leaving the summary ("" for none) in `LastCancelSummary`. Nothing for a
    /// demonstration order.
    void DropLiveRide(std::string_view summary);
    /// Marks coins of that live order collected, by index, and raises `OnRideCoinsCollected`. It does not save.
    void ApplyLiveCoinsCollected(std::string_view orderId, const std::optional<std::vector<int>>& indexes);
    static int CollectedCoins(const PibboActiveOrder* order);
    /// The driver's position on the rider's copy of that live order. It neither saves nor raises.
    void ApplyLiveDriverLocation(std::string_view orderId, double lat, double lon);
    /// Makes a server ride offer the pending offer while driver mode is on; none withdraws a pending server offer.
    void ApplyLiveOffer(const std::optional<Network::RideOfferDto>& offer);
};
} // namespace ZuviQuest::Core
