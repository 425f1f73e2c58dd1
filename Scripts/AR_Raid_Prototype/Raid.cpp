/*
 * Reads the main camera afresh on each call, and derives the warning colour from the clock alone,
 * so simultaneous warnings pulse together.
 */
#include "Scripts/AR_Raid_Prototype/Raid.h"

#include "Engine/Render/Camera.h"

namespace ZuviQuest::ARRaid
{
Vec3 PlayerPosition()
{
    const Camera* camera = Camera::Main();
    return camera ? camera->GetNode().Position() : Vec3();
}

float WarningPulse()
{
    return PingPong(Time::Now() * 6, 1);
}

Color WarningColor(float alpha)
{
    return {1, 0.15f + 0.7f * WarningPulse(), 0.1f, alpha};
}
} // namespace ZuviQuest::ARRaid
