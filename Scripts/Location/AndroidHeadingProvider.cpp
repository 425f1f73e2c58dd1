/*
 * Forwards heading requests to one platform compass, held in static state shared by all callers.
 * While none is held, readings answer -1 and locations are dropped, so `SetLocation` has to follow
 * `Start`.
 */
#include "Scripts/Location/AndroidHeadingProvider.h"

#include "Platform/Compass.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Location
{
namespace
{
struct HeldCompass
{
    Platform::Compass* Compass = nullptr;
};

Platform::Compass*& Held()
{
    return Static<HeldCompass>().Compass;
}
} // namespace

void AndroidHeadingProvider::Start()
{
    Stop();
    try
    {
        // Held before it is started, so that the handler's `Stop` can reach it.
        Held() = &Service<Platform::Compass>();
        if (!Held()->Start())
            Log::Warning("[AndroidHeadingProvider] Rotation sensor unavailable.");
    }
    catch (const std::exception& failure)
    {
        Log::Error("[AndroidHeadingProvider] Sensor initialization failed: {}", failure.what());
        Stop();
    }
}

void AndroidHeadingProvider::Stop()
{
    // Cleared before stopping, so a repeated `Stop` does nothing.
    if (auto* compass = std::exchange(Held(), nullptr))
        compass->Stop();
}

float AndroidHeadingProvider::ReadHeading()
{
    return Held() ? Held()->GetHeading() : -1;
}

void AndroidHeadingProvider::SetLocation(double latitude, double longitude)
{
    if (Held())
        Held()->SetLocation(latitude, longitude);
}
} // namespace ZuviQuest::Location
