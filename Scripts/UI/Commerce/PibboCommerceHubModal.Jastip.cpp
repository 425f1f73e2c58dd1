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

void PibboCommerceHubModal::BuildParcelOrderSection(PibboCommerceEngine&, const OrderPtr&, bool)
{
    // TODO
}

void PibboCommerceHubModal::BuildLiveJastipActions(PibboCommerceEngine&, const OrderPtr&, bool)
{
    // TODO
}

void PibboCommerceHubModal::BuildHomeTrackRow()
{
    // TODO
}

void PibboCommerceHubModal::OpenLiveReceiptCameraOverlay(const OrderPtr&)
{
    // TODO
}

void PibboCommerceHubModal::CloseLiveReceiptCameraOverlay()
{
    // TODO
}

std::optional<PibboCommerceHubModal::PartnerCart> PibboCommerceHubModal::SelectedPartnerCart()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
