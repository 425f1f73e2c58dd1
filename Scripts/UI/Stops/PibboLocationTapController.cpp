/*
 * Turns a press on the map into a location card. In each update it first asks whether the map is
 * idle, then takes at most one new press, drops it if it lies over the interface, and casts it
 * into the scene. The node that is hit is searched upwards for a live point and then for a
 * landmark pin, and the one found supplies the card's payload. No press is stored, so one made
 * while a screen is open is lost, not queued.
 */
#include "Scripts/UI/Stops/PibboLocationTapController.h"

#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Ui/PointerRouter.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Scripts/UI/Stops/PibboLocationPayload.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Scripts/UI/Toolkit/PibboSpringMotion.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float PulsePeakScale = 1.15f;
constexpr float PulseSeconds = 0.24f;

std::string_view TypeName(POIType type)
{
    switch (type)
    {
    case POIType::Landmark: return "LANDMARK";
    case POIType::Quest: return "QUEST";
    case POIType::Airdrop: return "AIRDROP";
    case POIType::Discovery: return "DISCOVERY";
    }
    return "LANDMARK";
}

/// This frame's new press: the primary touch's, or else the mouse's.
std::optional<Vec2> NewPress()
{
    const Input& input = Input::Get();
    // Without a new touch this falls through to the mouse, even on a device with a touchscreen.
    // When both are pressed in one frame the touch wins.
    if (input.HasTouchscreen() && input.PrimaryTouch().WasPressed)
        return input.PrimaryTouch().Position;
    if (input.Mouse().WasPressed)
        return input.Mouse().Position;
    return std::nullopt;
}
} // namespace

void PibboLocationTapController::Bootstrap()
{
    // Inactive controllers count too, so one that is switched off in the scene does not get a
    // second beside it.
    if (!Instance() && !FindFirst<PibboLocationTapController>(Inactive::Include))
        Node::Create(NodeName).Add<PibboLocationTapController>();
}

PibboLocationPayload PibboLocationTapController::PayloadFromPin(const WorldPOIPin& pin)
{
    // Fields that are not named here keep the payload's defaults. The coordinates stay at 0 and 0,
    // and CanSpinPibboStop stays false, so the card offers a check-in and not a spin.
    return {.Id = pin.GetNode().Name(),
            .Name = pin.Title,
            .Category = std::string(TypeName(pin.Type)),
            .Description = pin.Description,
            .RadiusMeters = PinRadiusMeters,
            .RewardZuvi = pin.RewardZuvi,
            .RewardXp = pin.RewardXP};
}

void PibboLocationTapController::OnUpdate()
{
    if (!IsMapIdle())
        return;
    if (const std::optional<Vec2> press = NewPress(); press && !PointerRouter::IsOverUi(*press))
        HandlePress(*press);
}

bool PibboLocationTapController::IsMapIdle()
{
    const AppManager* app = AppManager::Instance();
    // Without an app manager the map counts as not idle, so presses are ignored until one exists.
    return app && app->CurrentState() == AppState::MainMap && !PibboModalCoordinator::IsAnyModalOpen() &&
           !PibboLocationDetailModal::IsOpen() && !PibboStopModal::IsOpen();
}

void PibboLocationTapController::HandlePress(Vec2 screenPoint)
{
    Node* hitNode = Physics::NodeAtScreenPoint(screenPoint, MaxRayMeters);
    if (!hitNode)
        return;
    // The search climbs from the hit node, so a collider on a child still finds its owner. The
    // point is tried first: a node that sits under both kinds opens the point's card.
    if (auto* point = hitNode->GetInParents<LiveZuviPointInfo>())
    {
        PibboSfx::PlayDropTap();
        PibboSpringMotion::PulsePop(&point->GetNode(), PulsePeakScale, PulseSeconds);
        PibboLocationDetailModal::ShowFromLiveInfo(point);
    }
    else if (auto* pin = hitNode->GetInParents<WorldPOIPin>())
    {
        PibboSfx::PlayDropTap();
        PibboSpringMotion::PulsePop(&pin->GetNode(), PulsePeakScale, PulseSeconds);
        PibboLocationDetailModal::Show(PayloadFromPin(*pin));
    }
}
} // namespace ZuviQuest::UI
