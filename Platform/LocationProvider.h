#pragma once

#include <functional>
#include <initializer_list>

namespace Platform
{
enum class LocationPermission
{
    Coarse,
    Fine
};

enum class LocationStatus
{
    Stopped,
    Initializing,
    Running,
    Failed
};

struct LocationReading
{
    double Latitude = 0;
    double Longitude = 0;
    float HorizontalAccuracy = 0; ///< Metres.
    double Timestamp = 0;         ///< Unix seconds; 0 before the first reading.
};

/// The device's location service.
class LocationProvider
{
public:
    virtual ~LocationProvider() = default;

    virtual bool HasPermission(LocationPermission permission) const = 0;
    /// Asks the user. `onAnswered` runs when they grant or refuse, which may be at once or never.
    virtual void RequestPermissions(std::initializer_list<LocationPermission> permissions,
                                    std::function<void()> onAnswered) = 0;
    /// The location switch of the device's settings.
    virtual bool IsEnabledByUser() const = 0;

    virtual void Start(float desiredAccuracyMeters, float updateDistanceMeters) = 0;
    virtual void Stop() = 0;
    virtual LocationStatus Status() const = 0;
    virtual LocationReading LastReading() = 0;
};
} // namespace Platform
