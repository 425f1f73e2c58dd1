#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Tiles/GeoPoint.h"
#include "Platform/Compass.h"
#include "Platform/LocationProvider.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
/// A stretch of a route: go straight to `Target`, taking `Seconds`.
struct RouteLeg
{
    Engine::GeoPoint Target;
    double Seconds = 0;
};

/// Stands in for the location service. Someone stands at `Position`, walks with W, A, S and D as the main camera sees
/// it (Shift runs) or follows a route, and every reading tells where they are now. Tests set the public fields.
class SimulatedLocation final : public LocationProvider, public Engine::Object
{
public:
    static constexpr Engine::GeoPoint DefaultPosition{1.126184, 104.046382};
    /// Brisk, so that each second's reading lies beyond the jitter that the game ignores.
    static constexpr double WalkMetersPerSecond = 3;
    static constexpr double RunMetersPerSecond = 7.5;

    enum class Permission
    {
        Granted,
        GrantedWhenAsked,
        Refused,
        NeverAnswered
    };

    /// Makes this and a compass that points the way of walking the current world's services.
    static SimulatedLocation& Install(Engine::GeoPoint start = DefaultPosition);

    /// Reads "LAT,LON" in degrees.
    static std::optional<Engine::GeoPoint> ParsePosition(std::string_view text);
    /// The track or route points of a GPX document, at their recorded pace or else at walking pace; the first leg takes
    /// no time. Empty when it has none.
    static std::vector<RouteLeg> ParseGpx(std::string_view gpx);

    explicit SimulatedLocation(Engine::GeoPoint start);

    Engine::GeoPoint Position;
    float AccuracyMeters = 5;
    /// Degrees clockwise from north; negative for a device without a compass.
    float Heading = 0;
    /// Without a signal the last reading just grows old.
    bool HasSignal = true;
    bool IsSwitchedOn = true;
    Permission UserPermission = Permission::Granted;
    /// What `Status` answers once the service is started.
    LocationStatus StatusWhenStarted = LocationStatus::Running;

    /// Both replace the route under way, as does a walking key.
    void Follow(const std::vector<RouteLeg>& route);
    void WalkTo(Engine::GeoPoint target, double metersPerSecond = WalkMetersPerSecond);
    bool IsOnRoute() const { return !_route.empty(); }

    bool HasPermission(LocationPermission) const override { return UserPermission == Permission::Granted; }
    void RequestPermissions(std::initializer_list<LocationPermission> permissions,
                            std::function<void()> onAnswered) override;
    bool IsEnabledByUser() const override { return IsSwitchedOn; }
    void Start(float, float) override { _isStarted = true; }
    void Stop() override { _isStarted = false; }
    LocationStatus Status() const override { return _isStarted ? StatusWhenStarted : LocationStatus::Stopped; }
    LocationReading LastReading() override;

private:
    void Move();
    void Step(double bearingDegrees, double meters);
    void FollowRoute(double seconds);

    std::deque<RouteLeg> _route;
    LocationReading _reading;
    bool _isStarted = false;
};
} // namespace Platform
