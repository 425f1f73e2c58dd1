/*
 * Finds the node's first `Halo` by run-time type name and toggles it until it is destroyed;
 * without one, the routine ends at once.
 */
#include "Scripts/UI/Toolkit/BlinkLight.h"

using namespace Engine;

Routine<> BlinkLight::Blink()
{
    Ref<Component> halo;
    for (Component* component : GetNode().GetAll<Component>())
    {
        if (!halo && TypeName(typeid(*component)) == "Halo")
            halo = component;
    }
    while (halo)
    {
        halo->SetEnabled(!halo->IsEnabled());
        co_await Seconds(blinkDuration);
    }
}
