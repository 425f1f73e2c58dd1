// The driver and helper modes and the driver's vehicle, kept in the preferences, the pending job offer and the count
// of completed orders.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Storage/Preferences.h"

namespace ZuviQuest::Core
{
namespace
{
// Keeps the two working modes, the vehicle choice and the completed-order count as integers in the
// preferences, so each getter reads the store instead of a copy in the engine. The mode setters
// share one helper that writes 1 or 0 and saves at once. Switching a mode off also drops a pending
// offer of that mode's service, which is held in memory. Mode and vehicle changes are both
// announced through OnDriverModeChanged.
void StoreFlag(std::string_view key, bool on)
{
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
}
} // namespace

bool PibboCommerceEngine::IsDriverModeOn() const
{
    return Prefs::GetInt(PrefDriverModeOnKey, 0) == 1;
}

void PibboCommerceEngine::SetDriverModeOn(bool on)
{
    // Read before the store is written; afterwards the old and new values would be equal and the
    // event would never be raised.
    const bool was = IsDriverModeOn();
    StoreFlag(PrefDriverModeOnKey, on);
    if (!on && _pendingIncomingOffer && _pendingIncomingOffer->ServiceType == PibboServiceType::Ride)
        _pendingIncomingOffer = nullptr;
    if (was != on)
        OnDriverModeChanged.Raise();
}

bool PibboCommerceEngine::IsHelperModeOn() const
{
    return Prefs::GetInt(PrefHelperModeOnKey, 0) == 1;
}

void PibboCommerceEngine::SetHelperModeOn(bool on)
{
    const bool was = IsHelperModeOn();
    StoreFlag(PrefHelperModeOnKey, on);
    if (!on && _pendingIncomingOffer && _pendingIncomingOffer->ServiceType == PibboServiceType::Jastip)
        _pendingIncomingOffer = nullptr;
    if (was != on)
        OnDriverModeChanged.Raise();
}

void PibboCommerceEngine::DeclineIncomingOffer()
{
    _pendingIncomingOffer = nullptr;
    OnIncomingOfferChanged.Raise(nullptr);
}

PibboVehicleType PibboCommerceEngine::DriverVehicleFilter() const
{
    // Any stored value above zero reads as Mobil; a missing, zero or negative one reads as Motor.
    return Prefs::GetInt(PrefDriverVehicleKey, 0) > 0 ? PibboVehicleType::Mobil : PibboVehicleType::Motor;
}

void PibboCommerceEngine::SetDriverVehicleFilter(PibboVehicleType vehicle)
{
    Prefs::SetInt(PrefDriverVehicleKey, static_cast<int>(vehicle));
    Prefs::Save();
    OnDriverModeChanged.Raise();
}

int PibboCommerceEngine::CompletedOrdersCount() const
{
    return Prefs::GetInt(PrefCompletedCountKey, 0);
}

void PibboCommerceEngine::IncrementCompletedOrdersCount()
{
    // The sum stops at the largest int instead of wrapping to a negative count.
    Prefs::SetInt(PrefCompletedCountKey, SaturatingAdd(CompletedOrdersCount(), 1));
    Prefs::Save();
}
} // namespace ZuviQuest::Core
