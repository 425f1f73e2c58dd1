#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
class WorldPOIPin;
}

namespace ZuviQuest::UI
{
struct PibboLocationPayload;

/// Opens the location card when the player presses a point's totem or a landmark pin on the map. It acts on the press,
/// not the release, and never while a screen is open or the pointer is over the interface.
class PibboLocationTapController final : public Singleton<PibboLocationTapController>
{
public:
    static constexpr auto NodeName = "PibboLocationTapController";
    /// World units along the ray from the camera.
    static constexpr float MaxRayMeters = 180;
    /// A landmark pin's check-in radius.
    static constexpr float PinRadiusMeters = 45;

    /// Makes the controller when the scene has none.
    static void Bootstrap();

    /// The card's payload for a landmark pin: its node name as the id, and no coordinates.
    static PibboLocationPayload PayloadFromPin(const WorldPOIPin& pin);

private:
    void OnUpdate() override;
    static bool IsMapIdle();
    static void HandlePress(Vec2 screenPoint);
};
} // namespace ZuviQuest::UI
