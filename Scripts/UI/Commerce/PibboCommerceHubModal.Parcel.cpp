#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

// The parcel order screens, the live personal-shopper action rows and the proof cameras.
namespace ZuviQuest::UI
{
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
} // namespace ZuviQuest::UI
