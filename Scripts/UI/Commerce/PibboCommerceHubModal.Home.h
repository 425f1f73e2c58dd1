#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The home view: the order under way or the courier banner, the four services, the latest updates and the
/// player's ride progress.
class PibboCommerceHubModal::HomeView
{
public:
    HomeView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildHomeSection();
    void BuildActiveOrderCard(const OrderPtr& ord);
    void BuildServicesRow();
    void AddServiceButton(Node& row, const std::string& label, std::string_view icon, Color bg,
                          std::function<void()> open);
    /// The newest `max` updates of the order; the parcel view uses it too.
    void BuildRecentUpdates(const OrderPtr& ord, int max);
    void AddUpdateRow(Node& parent, const Core::PibboOrderUpdate& update, bool live);
    void ShowAllUpdatesSheet(const OrderPtr& ord);
    void BuildPlayCard();

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;
};
} // namespace ZuviQuest::UI
