// Telling a short tap on a billboard from a drag, a pinch or a long press, and opening the HUD's preview of it.
#include "Scripts/Network/LiveBillboardSpawner.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::Network
{
namespace
{
/// About 1.9 mm of finger travel.
constexpr float TapTravelInches = 0.075f;
// Floor of the travel limit. Up to 160 dpi the scaled value is 12 pixels or less, so the floor
// decides there, and it is also the limit when the density is unknown.
constexpr float MinTapTravelPixels = 12;
constexpr float MaxTapTravelPixels = 32;
constexpr double MaxTapSeconds = 0.5;
constexpr float MaxRayMeters = 1000;

const CameraFollow* MainFollow()
{
    const Camera* camera = Camera::Main();
    return camera ? camera->GetNode().Get<CameraFollow>() : nullptr;
}

int PressedTouches()
{
    return int(
        std::ranges::count_if(Input::Get().Touches(), [](const PointerState& touch) { return touch.IsPressed; }));
}
} // namespace

bool LiveBillboardSpawner::IsInspectionTap(float travelPixels, double elapsedSeconds, float dpi)
{
    // At 320 dpi the limit is 320 * 0.075 = 24 pixels. From about 427 dpi upwards the ceiling of
    // 32 holds. A density of 0 or less takes the floor.
    const float limit =
        dpi > 0 ? std::clamp(dpi * TapTravelInches, MinTapTravelPixels, MaxTapTravelPixels) : MinTapTravelPixels;
    return travelPixels >= 0 && travelPixels <= limit && elapsedSeconds >= 0 && elapsedSeconds <= MaxTapSeconds;
}

const LiveBillboardSpawner::Display* LiveBillboardSpawner::BillboardAt(Vec2 screenPoint) const
{
    const Node* owner = Physics::NodeAtScreenPoint(screenPoint, MaxRayMeters);
    // Only the first node the ray meets counts, so anything else standing in front of a billboard
    // leaves no match and the answer is null.
    for (const auto& [id, display] : _displays)
        if (owner && display.Root == owner && display.Texture && owner->IsActive())
            return &display;
    return nullptr;
}

void LiveBillboardSpawner::HandleInspection()
{
    const PointerState& pointer = Input::Get().Pointer();
    const CameraFollow* follow = MainFollow();
    // A second finger makes the gesture a pinch. Clearing the pending tap here means that lifting
    // one finger again can't finish it; a new press is needed.
    if (!follow || MapHudPanels::IsAnyPanelOpen() || (Input::Get().HasTouchscreen() && PressedTouches() >= 2))
    {
        _tapPending = false;
        return;
    }
    if (pointer.WasPressed)
    {
        _tapStart = pointer.Position;
        _tapStarted = Time::UnscaledPrecise();
        _tapTravel = 0;
        // A press that begins on interactive UI never becomes a tap, even when it is released over
        // a billboard.
        _tapPending = !follow->IsPointerOverInteractiveUI(pointer.Position);
    }
    if (!_tapPending)
        return;
    // Keeps the farthest distance reached, not the last one, so a drag that returns to its start
    // is still a drag.
    _tapTravel = std::max(_tapTravel, Distance(pointer.Position, _tapStart));
    if (!pointer.WasReleased)
        return;
    _tapPending = false;
    if (IsInspectionTap(_tapTravel, Time::UnscaledPrecise() - _tapStarted, Screen::Dpi) &&
        !follow->IsPointerOverInteractiveUI(pointer.Position))
        Inspect(pointer.Position);
}

void LiveBillboardSpawner::Inspect(Vec2 screenPoint) const
{
    // The panels are looked up only after a billboard was hit, so a tap on bare map costs no
    // search.
    const Display* display = BillboardAt(screenPoint);
    if (auto* panels = display ? FindFirst<MapHudPanels>() : nullptr)
        panels->OpenBillboard(display->Entry.Id, display->Entry.Title, display->Entry.Sponsor, display->Texture);
}
} // namespace ZuviQuest::Network
