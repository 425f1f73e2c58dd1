#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
void PibboCommerceHubModal::BuildRideBooking() {}
void PibboCommerceHubModal::RecomputeQuote() {}
void PibboCommerceHubModal::RefreshRouteAndQuote()
{
    RebuildAll();
}
PibboRidePoint PibboCommerceHubModal::CurrentPickup()
{
    return PibboRidePoint(1.126184, 104.046382, "", PibboRidePointSource::DemoFallback);
}
} // namespace ZuviQuest::UI
