#pragma once

namespace Platform
{
/// The device's compass.
class Compass
{
public:
    virtual ~Compass() = default;

    /// False when the device has no rotation sensor. Throws when the sensor cannot be set up.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    /// Degrees clockwise from north, 0..360; negative while there is none.
    virtual float GetHeading() const = 0;
    /// Where the device is, for the difference between magnetic and true north.
    virtual void SetLocation(double latitude, double longitude) = 0;
};
} // namespace Platform
