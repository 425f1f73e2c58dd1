/*
 * Keeps a pretend walker's position and hands it out as location readings and a compass heading.
 * The world's `OnPointer` event drives `Move`: a walking key drops the route and steps along the
 * keyed bearing, otherwise the queued legs advance by the elapsed time. Both ways write `Position`
 * and, through `Step`, `Heading`; `LastReading` and the compass merely read them.
 */
#include "Platform/Desktop/SimulatedLocation.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/World.h"
#include "Engine/Tiles/Geodesy.h"

namespace Platform
{
using namespace Engine;

namespace
{
constexpr auto NotFound = std::string_view::npos;

class SimulatedCompass final : public Compass
{
public:
    // Keeps a reference, so the walker has to outlive the compass.
    explicit SimulatedCompass(const SimulatedLocation& walker) : _walker(walker) {}

    // A negative heading makes the start fail, which is how a device without a compass appears.
    bool Start() override { return _walker.Heading >= 0; }
    void Stop() override {}
    float GetHeading() const override { return _walker.Heading; }
    void SetLocation(double, double) override {}

private:
    const SimulatedLocation& _walker;
};

// Gives nothing unless both texts parse; the limits themselves, 90 and 180, are accepted.
std::optional<GeoPoint> ToPoint(std::string_view latitudeText, std::string_view longitudeText)
{
    const auto latitude = ParseDouble(latitudeText);
    const auto longitude = ParseDouble(longitudeText);
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return GeoPoint{*latitude, *longitude};
}

/// From the end of the first `opening` to the first of the `closing` characters.
std::string_view Between(std::string_view text, std::string_view opening, std::string_view closing)
{
    const auto start = text.find(opening);
    if (start == NotFound)
        return {};
    text.remove_prefix(start + opening.size());
    // With no closing character the search yields `npos`, so the rest of the text is returned.
    return text.substr(0, text.find_first_of(closing));
}

/// The bearing that the walking keys ask for.
std::optional<float> KeyedBearing()
{
    const auto& input = Input::Get();
    // Opposite keys held together cancel to 0, so W with S counts as standing still.
    const auto axis = [&](Key positive, Key negative) { return input.IsPressed(positive) - input.IsPressed(negative); };
    const Vec2 way(axis(Key::D, Key::A), axis(Key::W, Key::S));
    if (way == Vec2() || input.IsTyping || input.IsPressed(Key::Control))
        return std::nullopt;

    // The camera's right is level even when it looks straight down.
    const auto* camera = Camera::Main();
    const Vec3 right = camera ? camera->GetNode().Right() : Axis::Right;
    // With the camera's right at (1, 0, 0) the first term is 0, so W gives 0 degrees, W with D 45
    // and D 90.
    return Wrap360((std::atan2(-right.z, right.x) + std::atan2(way.x, way.y)) * RadToDeg);
}
} // namespace

SimulatedLocation& SimulatedLocation::Install(GeoPoint start)
{
    auto& location = Provide<LocationProvider, SimulatedLocation>(start);
    Provide<Compass, SimulatedCompass>(location);
    return location;
}

SimulatedLocation::SimulatedLocation(GeoPoint start) : Position(start)
{
    World::Current().OnPointer.Subscribe(this, &SimulatedLocation::Move);
}

std::optional<GeoPoint> SimulatedLocation::ParsePosition(std::string_view text)
{
    const auto parts = Text::Split(text, ',');
    return parts.size() == 2 ? ToPoint(parts[0], parts[1]) : std::nullopt;
}

std::vector<RouteLeg> SimulatedLocation::ParseGpx(std::string_view gpx)
{
    std::vector<RouteLeg> route;
    std::optional<DateTime> lastTime;
    // Quotes are unified so that one pattern finds attributes in either style. Route points count
    // only when there is no track point.
    const auto elements =
        Text::Split(Text::Replace(gpx, "'", "\""), gpx.find("<trkpt") == NotFound ? "<rtept" : "<trkpt");
    // The first piece is whatever precedes the first point, so it is skipped.
    for (const auto& element : std::span(elements).subspan(1))
    {
        const auto point = ToPoint(Between(element, "lat=\"", "\""), Between(element, "lon=\"", "\""));
        if (!point)
            continue;
        // Two points stamped 20 s apart give a leg of 20 s. Without rising times, 30 m takes 10 s
        // at 3 m/s.
        const auto time = DateTime::Parse(Between(element, "<time>", "<"));
        double seconds = 0;
        if (time && lastTime && *time > *lastTime)
            seconds = time->SecondsSince(*lastTime);
        else if (!route.empty())
            seconds = GreatCircleMeters(route.back().Target, *point) / WalkMetersPerSecond;
        route.push_back({*point, seconds});
        // A point without a time clears this, so the leg after it falls back to walking pace too.
        lastTime = time;
    }
    return route;
}

void SimulatedLocation::Follow(const std::vector<RouteLeg>& route)
{
    _route.assign(route.begin(), route.end());
    // Zero seconds still completes legs that take no time, so a parsed route puts the walker at
    // its first point at once.
    FollowRoute(0);
}

void SimulatedLocation::WalkTo(GeoPoint target, double metersPerSecond)
{
    Follow({{target, GreatCircleMeters(Position, target) / metersPerSecond}});
}

void SimulatedLocation::RequestPermissions(std::initializer_list<LocationPermission>, std::function<void()> onAnswered)
{
    // Granted before the callback runs, so that `HasPermission` already answers true inside it.
    if (UserPermission == Permission::GrantedWhenAsked)
        UserPermission = Permission::Granted;
    if (UserPermission != Permission::NeverAnswered)
        onAnswered();
}

LocationReading SimulatedLocation::LastReading()
{
    // Otherwise the stored reading keeps its old timestamp.
    if (HasSignal && Status() == LocationStatus::Running)
        _reading = {Position.Latitude, Position.Longitude, AccuracyMeters,
                    static_cast<double>(Time::UnixMillis()) / 1000};
    return _reading;
}

void SimulatedLocation::Move()
{
    const auto bearing = KeyedBearing();
    if (!bearing)
        return FollowRoute(Time::UnscaledDelta());

    _route.clear();
    const double speed = Input::Get().IsPressed(Key::Shift) ? RunMetersPerSecond : WalkMetersPerSecond;
    Step(*bearing, speed * Time::UnscaledDelta());
}

void SimulatedLocation::Step(double bearingDegrees, double meters)
{
    if (meters <= 0)
        return;
    // Not reached for a zero distance, so standing still keeps the last heading.
    Position = Travel(Position, bearingDegrees, meters);
    if (Heading >= 0)
        Heading = static_cast<float>(bearingDegrees);
}

void SimulatedLocation::FollowRoute(double seconds)
{
    // With legs of 2 s and 4 s and 3 s elapsed, the first is completed and 1 s is left, which
    // covers a quarter of the second.
    for (; !_route.empty() && _route.front().Seconds <= seconds; _route.pop_front())
    {
        seconds -= _route.front().Seconds;
        Position = _route.front().Target;
    }
    if (_route.empty())
        return;

    // The loop leaves only a leg longer than `seconds`, so the division below is never by zero.
    // Distance and time are both what remains, which keeps the pace even.
    auto& leg = _route.front();
    Step(BearingDegrees(Position, leg.Target), GreatCircleMeters(Position, leg.Target) * seconds / leg.Seconds);
    leg.Seconds -= seconds;
}
} // namespace Platform
