#pragma once

#include "Platform/ARSession.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
/// The scene's handle on the device's AR session.
class ARSessionBehaviour : public Component
{
public:
    /// The device's session, or null where the world provides none.
    static Platform::ARSession* Subsystem();
    /// Switches the request to match the render rate to the camera's frame rate.
    void SetMatchFrameRate(bool match);
};
} // namespace ZuviQuest::ARRaid::Phase0
