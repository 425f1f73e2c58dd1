#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

// The personal-shopper forms, the parcel screens and the camera overlays.
namespace ZuviQuest::UI
{
void PibboCommerceHubModal::BuildJastipSendForm()
{
    // TODO
}

void PibboCommerceHubModal::BuildJastipBuyForm()
{
    // TODO
}

void PibboCommerceHubModal::BuildParcelView(Node&, const OrderPtr&)
{
    // TODO
}

void PibboCommerceHubModal::BuildTrackingRow(Node&)
{
    // TODO
}

void PibboCommerceHubModal::CloseCameraOverlay()
{
    // TODO
}

void PibboCommerceHubModal::RequestChatRefresh(const std::string&)
{
    // TODO
}
} // namespace ZuviQuest::UI
