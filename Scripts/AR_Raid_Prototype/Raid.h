#pragma once

#include "Scripts/Game.h"

/// The AR raid: a boss fight in a scene of its own, on scaled time, that shares nothing with the rest of the app.
/// Each component looks its peers up in the scene when it starts.
namespace ZuviQuest::ARRaid
{
// clang-format off
namespace Combat {}
namespace Data {}
namespace Monster {}
namespace UI {}
// clang-format on

using namespace Combat;
using namespace Data;
using namespace Monster;
using namespace UI;

template <class T>
void FindIfMissing(Ref<T>& peer)
{
    if (!peer)
        peer = FindFirst<T>();
}

/// Where the player is: the main camera, or the origin without one.
Vec3 PlayerPosition();
/// The 0..1 triangle wave, three times a second, that all warnings share.
float WarningPulse();
/// Red to amber with the pulse.
Color WarningColor(float alpha);
} // namespace ZuviQuest::ARRaid
