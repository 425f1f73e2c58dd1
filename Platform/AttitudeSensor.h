#pragma once

#include "Engine/Core/Math.h"

namespace Platform
{
/// How the device is held. A world provides it only where there is such a sensor, which the desktop has not.
class AttitudeSensor
{
public:
    virtual ~AttitudeSensor() = default;

    /// In the sensor's own right-handed space.
    virtual Engine::Quat Attitude() const = 0;
};
} // namespace Platform
