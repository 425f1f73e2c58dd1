#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// What the rider and the driver can do on a live ride: the actions per server status, route coins and rewards, the
/// cancel row and sheet, the per-second status line and the safety row.
class PibboCommerceHubModal::LiveRideView
{
public:
    LiveRideView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildLiveRideActions(const OrderPtr& order, bool isRider);
    void BuildLiveRideStatusActions(const OrderPtr& order, bool isRider);
    void BuildRideCancelRow(PibboCommerceEngine& engine, const OrderPtr& order, bool isRider);
    void ShowCancelSheet(Core::PibboRideCancelActor actor, bool riderNoShow);
    void ConfirmCancel(Core::PibboRideCancelActor actor, bool riderNoShow);
    void BuildRidePlayPanel(const PibboActiveOrder& order);
    void BuildSafetyRow();
    static std::string StageLabel(Core::PibboRideCancelStage stage);
    std::string DriverStatusLine(const Core::PibboActiveOrder& order) const;
    void OnRideCoins(const std::vector<int>& indexes);

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;
};
} // namespace ZuviQuest::UI
