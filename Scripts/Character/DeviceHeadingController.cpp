/*
 * Each update eases a stored heading toward the location service's compass value, and
 * ApplyIdleRotation turns a node toward that stored value. Until a first reading arrives, no node
 * is turned.
 */
#include "Scripts/Character/DeviceHeadingController.h"

#include "Scripts/Location/GPSLocationService.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr float FilterRate = 7;    // per second
constexpr float TurnSpeed = 12;    // degrees per second for each degree of error
constexpr float MinTurnSpeed = 45; // degrees per second
constexpr float DeadbandDegrees = 1.2f;
} // namespace

void DeviceHeadingController::ApplyIdleRotation(Node* target) const
{
    if (!_hasHeading || !target)
        return;
    const float yaw = EulerAngles(target->Rotation()).y;
    const float error = std::abs(AngleDelta(yaw, _filteredHeading));
    if (error <= DeadbandDegrees)
        return;
    // The floor keeps the end of a turn from crawling: 2 degrees off gives 45 degrees per second,
    // 10 degrees off gives 120.
    const float step = Time::Delta() * std::max(MinTurnSpeed, error * TurnSpeed);
    target->SetRotation(Euler(0, StepTowardAngle(yaw, _filteredHeading, step), 0));
}

void DeviceHeadingController::OnUpdate()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    if (!gps || !gps->HasHeading())
        return;
    const float share = 1 - std::exp(-FilterRate * Time::UnscaledDelta());
    // The first reading is taken whole; easing it in would sweep round from 0.
    _filteredHeading =
        _hasHeading ? Wrap360(LerpAngleStep(_filteredHeading, gps->CurrentHeading(), share)) : gps->CurrentHeading();
    _hasHeading = true;
}
} // namespace ZuviQuest::Character
