#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The provider side: the Driver and Helper tabs, and the popup of a job offer with its 20-second clock.
class PibboCommerceHubModal::DriverView
{
public:
    DriverView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildDriverModeSection(bool isJastipHelper);
    void BuildOpenJobsList(PibboCommerceEngine& engine);
    /// One open job of the helper's list, with its accept button.
    void BuildOpenJobCard(const Network::JastipOrderDto& job, int index);
    void AcceptOpenJob(const std::string& jobId);
    void HandleIncomingOfferChanged(OfferPtr offer);
    void ShowIncomingOfferPopup(const OfferPtr& offer);
    void DismissIncomingOfferPopup();
    void DeclineShownOffer();
    void AcceptShownOffer();
    void AcceptLiveOffer(const OfferPtr& offer);

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;
};
} // namespace ZuviQuest::UI
