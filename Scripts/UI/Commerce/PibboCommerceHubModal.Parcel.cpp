#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

// The parcel order screens and the receipt camera.
namespace ZuviQuest::UI
{
void PibboCommerceHubModal::BuildParcelOrderSection(PibboCommerceEngine&, const OrderPtr&, bool)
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
} // namespace ZuviQuest::UI
