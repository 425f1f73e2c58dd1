#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The action rows of a live personal-shopper order, for the buyer and for the helper, by the order's stage and server
/// status.
class PibboCommerceHubModal::LiveShopActionsView
{
public:
    LiveShopActionsView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildLiveJastipActions(PibboCommerceEngine& engine, const OrderPtr& order, bool isBuyer);
    void BuildLiveJastipDisputeFrozen(const PibboActiveOrder& order);
    void BuildLiveJastipBuyerRows(PibboCommerceEngine& engine, const OrderPtr& order, Network::OrderStatus status);
    void BuildLiveJastipHelperRows(PibboCommerceEngine& engine, const OrderPtr& order, Network::OrderStatus status);
    void BuildLiveJastipPinRow(const std::string& rowName, const std::string& inputName, const std::string& placeholder,
                               const std::string& buttonName, const std::string& buttonLabel, float buttonWidth,
                               const std::string& orderId);
    void BuildLiveReceiptRows(const OrderPtr& order);
    void BuildMutualCancelRow(const PibboActiveOrder& order, bool isBuyer);

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    /// The order whose chat was last fetched.
    std::string _chatFetchedOrderId;
};
} // namespace ZuviQuest::UI
