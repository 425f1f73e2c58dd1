#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Device
{
/// The device camera.
class MobileCameraService : public Singleton<MobileCameraService>
{
public:
    bool IsCameraActive() const { return false; } // TODO
};
} // namespace ZuviQuest::Device
