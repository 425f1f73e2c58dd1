/*
 * Shows a ride on the map, taking the active order's route or, without one, the preview's. Each
 * frame, once the map is ready, the update hooks up its events and runs the animations; four times
 * a second it also polls the order, redraws if a path was exchanged and brings coins, vehicle, pin
 * and rider into line with it. A change of the map's projection redraws at once. Polling sets
 * targets and visibility, and the animations move the nodes towards them. Order and engine are
 * looked up anew, so either may vanish between two calls.
 */
#include "Scripts/Map/PibboRideRouteRenderer.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Shader.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

#include <cmath>
#include <fmt/format.h>

namespace ZuviQuest::Map
{
namespace
{
constexpr float PollSeconds = 0.25f;
constexpr float PickupLineHeight = 0.4f;
constexpr float PickupWidthShare = 0.8f;
// Width per unit of camera distance, before the clamp in UpdateLineWidth: 80 units away gives 3.6.
constexpr float WidthPerCameraMeter = 0.045f;
constexpr float MaxWidthShare = 3.2f;
constexpr float RiderEastOffset = 2.5f; ///< m east of the pickup.
// Half the WheelDiameter with which the wheels are built.
constexpr float WheelRadius = 0.45f;
constexpr float VehicleFollowRate = 4; ///< Per second, of the exponential approach.
constexpr float VehicleTurnRate = 8;   ///< Per second.
constexpr float TurnMinMove = 0.0005f; ///< m per frame.
constexpr float BodyBobRate = 12;      ///< Radians per second.
constexpr float BodyBobHeight = 0.12f; ///< m.
constexpr float BobFullSpeed = 3;      ///< m/s.
constexpr float CoinSpinDegPerSecond = 140;
constexpr float CoinFloatHeight = 0.25f;
constexpr float CoinFloatRate = 3;
constexpr float CoinPopRise = 4;
constexpr float BubbleSpinDegPerSecond = 90;
constexpr float FramingMinRadius = 20;

// Leaves out height and the square root, so callers compare it with a squared limit.
float HorizontalDistanceSquared(Vec3 a, Vec3 b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

std::string Describe(Vec3 v)
{
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

// A path is a flat list of latitude and longitude in turn, so four numbers are the two points that
// a line needs at least. A null path has none.
bool HasPoints(const Core::PibboPath& path)
{
    return path && path->size() >= 4;
}
} // namespace

void PibboRideRouteRenderer::Bootstrap()
{
    // An inactive renderer in the scene counts too, so no second one is made beside it.
    if (Existing() || FindFirst<PibboRideRouteRenderer>(Inactive::Include))
        return;
    Ensure();
}

// Stores the preview even while an order is on, though the order's route is drawn then. If the map
// isn't ready, Redraw does nothing and Poll draws the preview later, since its path still differs
// from the drawn one.
void PibboRideRouteRenderer::ShowPreview(const Core::PibboRidePoint& pickup, const Core::PibboRidePoint& dest,
                                         Core::PibboPath path)
{
    PibboRideRouteRenderer* renderer = Instance();
    if (!renderer)
        return;
    renderer->_previewPickup = pickup;
    renderer->_previewDest = dest;
    renderer->_previewPath = std::move(path);
    renderer->Redraw();
}

// Takes the preview away; the route of an active order stays.
void PibboRideRouteRenderer::ClearPreview()
{
    PibboRideRouteRenderer* renderer = Instance();
    if (!renderer)
        return;
    renderer->_previewPickup.reset();
    renderer->_previewDest.reset();
    renderer->_previewPath.reset();
    renderer->Redraw();
}

// Gives the centre and radius of the first stretch of the drawn route. Both outputs are zeroed
// before the checks, so they hold zeros when it returns false, as it does with no visible line of
// at least two points.
bool PibboRideRouteRenderer::TryGetFraming(Vec3& center, float& radius, float maxRadius)
{
    center = Vec3(0);
    radius = 0;
    PibboRideRouteRenderer* renderer = Instance();
    const LineRenderer* line = renderer ? renderer->_line.Get() : nullptr;
    if (!line || !line->GetNode().IsActive() || line->Points.size() < 2)
        return false;
    const Vec3 first = line->Points.front();
    Vec3 min = first;
    Vec3 max = first;
    const float reach = 2 * maxRadius;
    for (const Vec3& point : line->Points)
    {
        // Stops at the first point farther than twice maxRadius from the start; with 100, that is
        // the first beyond 200. Later points don't count even if the route comes back.
        if (HorizontalDistanceSquared(point, first) > reach * reach)
            break;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    center = (min + max) * 0.5f;
    // Half the longer side of the box, but at least 20: a box of 60 by 30 gives 30, one of 10 by 6
    // gives 20.
    radius = std::max({(max.x - min.x) * 0.5f, (max.z - min.z) * 0.5f, FramingMinRadius});
    return true;
}

// The callbacks capture this object, so they have to be withdrawn before it goes.
void PibboRideRouteRenderer::OnDestroy()
{
    if (_subscribed && _map)
        _map->OnMapProjectionChanged.Unsubscribe(this);
    if (_hookedEngine)
        _hookedEngine->OnRideCoinsCollected.Unsubscribe(this);
}

Core::PibboCommerceEngine* PibboRideRouteRenderer::Engine() const
{
    return Core::PibboCommerceEngine::Instance();
}

// The active order if it is a ride with geometry and not yet completed, otherwise null. On
// completion the route therefore gives way to a stored preview or disappears.
std::shared_ptr<const Core::PibboActiveOrder> PibboRideRouteRenderer::RideOrder() const
{
    const Core::PibboCommerceEngine* engine = Engine();
    std::shared_ptr<const Core::PibboActiveOrder> order = engine ? engine->ActiveOrder() : nullptr;
    if (!order || !order->HasRideGeometry || order->ServiceType != Core::PibboServiceType::Ride ||
        order->Stage == Core::PibboEscrowStage::Completed)
        return nullptr;
    return order;
}

std::optional<PibboRideRouteRenderer::Route> PibboRideRouteRenderer::CurrentRoute(
    const std::shared_ptr<const Core::PibboActiveOrder>& order) const
{
    // An order wins over a preview even if its path is null; Redraw then hides the route rather
    // than falling back.
    if (order)
        return Route{order->PickupLat, order->PickupLon, order->DestLat, order->DestLon, order->RoutePathLatLon};
    if (_previewPath && _previewPickup && _previewDest)
        return Route{_previewPickup->Lat, _previewPickup->Lon, _previewDest->Lat, _previewDest->Lon, _previewPath};
    return std::nullopt;
}

// The way to the pickup exists for an accepted order alone. When the status moves on this turns
// null, Poll notices the difference and the line goes.
Core::PibboPath PibboRideRouteRenderer::PickupLeg(const std::shared_ptr<const Core::PibboActiveOrder>& order)
{
    return order && order->ServerStatus == Network::OrderStatus::Accepted ? order->PickupPathLatLon : nullptr;
}

bool PibboRideRouteRenderer::MapReady()
{
    if (!_map)
        _map = MapManager::Instance();
    return _map && _map->IsMapInitialized();
}

// Asks for the line's own active flag, which serves as the sign that a route is shown; vehicle,
// coins and pickup pin go by it.
bool PibboRideRouteRenderer::LineVisible() const
{
    return _line && _line->GetNode().IsActiveSelf();
}

Node* PibboRideRouteRenderer::Player()
{
    // Looked up again when the stored node is gone or inactive, by tag first and then by name. The
    // result can still be null.
    if (!_player || !_player->IsActive())
        _player = FindNodeWithTag("Player");
    if (!_player)
        _player = FindNode("PlayerAvatar");
    return _player.Get();
}

// Brings the whole picture up to date with the current route and projection. It runs on a changed
// path, a changed preview and a changed projection, and does nothing until the map is ready.
void PibboRideRouteRenderer::Redraw()
{
    if (!MapReady())
        return;
    const auto order = RideOrder();
    const std::optional<Route> route = CurrentRoute(order);
    // Noted before the early return, so that Poll doesn't call again four times a second for a
    // path too short to draw.
    _drawnPath = route ? route->Path : nullptr;
    _drawnPickupPath = PickupLeg(order);
    if (!route || !HasPoints(route->Path))
    {
        SetVisible(false);
        return;
    }
    if (!_line)
        BuildVisuals();
    SetVisible(true);
    DrawLine(*_line, route->Path, LineHeight);
    LogRoute();

    if (HasPoints(_drawnPickupPath))
    {
        DrawLine(*_pickupLine, _drawnPickupPath, PickupLineHeight);
        _pickupLine->GetNode().SetActive(true);
        Log::Message("[PibboRide] Pickup route drawn: {0} pts, from {1} to {2}", _pickupLine->Points.size(),
                     Describe(_pickupLine->Points.front()), Describe(_pickupLine->Points.back()));
    }
    else
        _pickupLine->GetNode().SetActive(false);

    _pickupMarker->SetPosition(_map->GeoToWorldPosition(route->PickupLat, route->PickupLon));
    _destMarker->SetPosition(_map->GeoToWorldPosition(route->DestLat, route->DestLon));
    // Coins keep their latitude and longitude so that they can be put back in place after the
    // projection has changed.
    for (const CoinVis& coin : _coins)
        if (coin.Go)
            coin.Go->SetPosition(_map->GeoToWorldPosition(coin.Lat, coin.Lon) + Vec3(0, CoinHeight, 0));
    // Snaps, because after a change of projection the old world position says nothing; gliding
    // from it would send the vehicle across the map.
    UpdateVehicleTarget(true);
    UpdatePickupPinVisibility();
    UpdateRiderWaiting();
}

// Expects a path that passed HasPoints. Long paths are thinned to MaxLinePoints first.
void PibboRideRouteRenderer::DrawLine(LineRenderer& line, const Core::PibboPath& path, float height)
{
    const Core::PibboPath thinned = Core::PibboRideGeo::Downsample(path, MaxLinePoints);
    line.Points.clear();
    // Takes the numbers in pairs, 0 and 1, then 2 and 3; a single one left at the end is ignored.
    // The map's height is replaced by the given one.
    for (std::size_t i = 0; i + 1 < thinned->size(); i += 2)
    {
        const Vec3 world = _map->GeoToWorldPosition((*thinned)[i], (*thinned)[i + 1]);
        line.Points.emplace_back(world.x, height, world.z);
    }
}

// Reads the first and last point, so it has to come after DrawLine has filled the line.
void PibboRideRouteRenderer::LogRoute() const
{
    const LineRenderer& line = *_line;
    const Node* player = _player.Get();
    const Material* material = line.SharedMaterial().get();
    std::string shader = "none";
    if (material)
        shader = std::string(material->Shader().Name) +
                 (material->Shader().Name == ShaderNames::Error ? " UNSUPPORTED" : "");
    const Bounds bounds = line.Bounds();
    Log::Message("[PibboRide] Route drawn: {} pts, first {}, last {}, player {}, active {}, shader {}, bounds {}..{}",
                 line.Points.size(), Describe(line.Points.front()), Describe(line.Points.back()),
                 player ? Describe(player->Position()) : "none", line.GetNode().IsActive(), shader,
                 Describe(bounds.Min), Describe(bounds.Max));
}

void PibboRideRouteRenderer::OnUpdate()
{
    if (!MapReady())
        return;
    // Subscribes once, when the map is first ready.
    if (!_subscribed)
    {
        _map->OnMapProjectionChanged.Subscribe(this, [this] { Redraw(); });
        _subscribed = true;
    }
    HookEngine();
    // Unscaled time keeps polling and animation going when game time is slowed or stopped.
    if (Time::Unscaled() >= _nextPoll)
    {
        _nextPoll = Time::Unscaled() + PollSeconds;
        Poll();
    }
    const float dt = Time::UnscaledDelta();
    const float t = Time::Unscaled();
    AnimateVehicle(dt);
    AnimateCoins(dt, t);
    AnimateRider(t);
}

// Runs every frame, so it also notices an engine that appears late, is replaced or goes away. The
// old one is left before the new one is joined, and the comparison prevents a second subscription
// to the same engine.
void PibboRideRouteRenderer::HookEngine()
{
    Core::PibboCommerceEngine* engine = Engine();
    if (engine == _hookedEngine.Get())
        return;
    if (_hookedEngine)
        _hookedEngine->OnRideCoinsCollected.Unsubscribe(this);
    _hookedEngine = engine;
    if (engine)
        engine->OnRideCoinsCollected.Subscribe(this,
                                               [this](const std::vector<int>& indexes) { OnCoinsCollected(indexes); });
}

void PibboRideRouteRenderer::Poll()
{
    const auto order = RideOrder();
    const std::optional<Route> route = CurrentRoute(order);
    const Core::PibboPath path = route ? route->Path : nullptr;
    // Compares the path objects, not their points: a new path is noticed without reading it, while
    // one edited in place would not be.
    if (path != _drawnPath || PickupLeg(order) != _drawnPickupPath)
        Redraw();
    SyncCoins();
    UpdateVehicleTarget(false);
    UpdatePickupPinVisibility();
    UpdateRiderWaiting();
    UpdateLineWidth();
}

// Showing covers the main line and the pins; pickup line, vehicle, rider and coins have conditions
// of their own and are switched on elsewhere. Hiding switches all of them off. Without a line
// nothing has been built yet.
void PibboRideRouteRenderer::SetVisible(bool visible)
{
    if (!_line)
        return;
    _line->GetNode().SetActive(visible);
    _pickupMarker->SetActive(visible);
    _destMarker->SetActive(visible);
    if (visible)
        return;
    _pickupLine->GetNode().SetActive(false);
    if (_vehicle)
        _vehicle->SetActive(false);
    if (_riderWaiting)
        _riderWaiting->SetActive(false);
    for (const CoinVis& coin : _coins)
        if (coin.Go)
            coin.Go->SetActive(false);
}

// Hides the pin while the player is within HidePickupNearPlayer of it. The check for a visible
// line keeps it from bringing the pin back after the route was hidden.
void PibboRideRouteRenderer::UpdatePickupPinVisibility()
{
    if (!LineVisible())
        return;
    const Node* player = Player();
    const bool near = player && HorizontalDistanceSquared(player->Position(), _pickupMarker->Position()) <
                                    HidePickupNearPlayer * HidePickupNearPlayer;
    _pickupMarker->SetActive(!near);
}

// Widens the lines as the camera moves away, so that they stay readable from afar: between
// LineWidth and 3.2 times that. The pickup line gets 0.8 of the result. Without a player the
// distance is taken from the origin.
void PibboRideRouteRenderer::UpdateLineWidth()
{
    const Camera* camera = Camera::Main();
    if (!LineVisible() || !camera)
        return;
    const Node* player = Player();
    const float distance = Distance(camera->GetNode().Position(), player ? player->Position() : Vec3(0));
    const float width = std::clamp(distance * WidthPerCameraMeter, LineWidth, LineWidth * MaxWidthShare);
    _line->Style.WidthMultiplier = width;
    _pickupLine->Style.WidthMultiplier = width * PickupWidthShare;
}

// Takes over the driver's position, builds the right vehicle and decides whether it shows. A poll
// moves just the target and leaves the gliding to AnimateVehicle; with snap the vehicle jumps
// there.
void PibboRideRouteRenderer::UpdateVehicleTarget(bool snap)
{
    if (!_map || !_line)
        return;
    const auto order = RideOrder();
    Core::PibboCommerceEngine* engine = Engine();
    double lat = 0;
    double lon = 0;
    if (order && engine && engine->TryGetDriverPosition(lat, lon))
    {
        // Set before BuildVehicle, which places a first vehicle at this target.
        _driverTarget = Flat(_map->GeoToWorldPosition(lat, lon));
        _hasDriver = true;
        if (!_vehicle || !_hasVehicleType || order->Vehicle != _vehicleType)
            BuildVehicle(order->Vehicle);
    }
    else
        _hasDriver = false;
    if (!_vehicle)
        return;
    const bool show = _hasDriver && LineVisible();
    // Acts on a change alone, which also keeps the log to one entry per switch.
    if (show != _vehicle->IsActiveSelf())
    {
        _vehicle->SetActive(show);
        const Node* player = Player();
        Log::Message("[PibboRide] Vehicle {0} at {1}, player {2}", show ? "shown" : "hidden", Describe(_driverTarget),
                     player ? Describe(player->Position()) : "none");
    }
    if (snap && _hasDriver)
        _vehicle->SetPosition(_driverTarget);
}

void PibboRideRouteRenderer::AnimateVehicle(float dt)
{
    if (!_vehicle || !_vehicle->IsActiveSelf() || !_hasDriver)
        return;
    const Vec3 before = _vehicle->Position();
    // Approaches exponentially, so the pace doesn't depend on the frame rate: in 0.25 s it covers
    // about 63% of the gap, whether in one step or in many.
    const float share = Clamp01(1 - std::exp(-VehicleFollowRate * dt));
    const Vec3 after = before + (_driverTarget - before) * share;
    _vehicle->SetPosition(after);
    const Vec3 moved = Flat(after - before);
    const float m = glm::length(moved);
    // A smaller move gives no reliable heading, and the check also keeps the division by m away
    // from zero.
    if (m > TurnMinMove)
        _vehicle->SetRotation(
            Slerp(_vehicle->Rotation(), LookRotation(moved / m), 1 - std::exp(-VehicleTurnRate * dt)));
    // Distance over radius is the angle in radians: 0.45 m turns a wheel by 1, about 57 degrees.
    // It spins about the cylinder's own axis, which WheelTurn laid sideways.
    const float roll = glm::degrees(m / WheelRadius);
    for (const Ref<Node>& wheel : _wheels)
        if (wheel)
            wheel->Rotate(AngleAxis(roll, Axis::Up));
    if (_vehicle->ChildCount() > 0)
    {
        // The floor avoids dividing by zero in a frame without elapsed time.
        const float speed = m / std::max(dt, 0.001f);
        const float bob =
            std::abs(std::sin(BodyBobRate * Time::Unscaled())) * BodyBobHeight * Clamp01(speed / BobFullSpeed);
        // The body bobs while the root, and with it the halo, stays down. At 1.5 m/s the bob is
        // half as high, up to 0.06.
        _vehicle->Child(0).SetLocalPosition({0, bob, 0});
    }
}

// Shows the passenger at the pickup to a user who is the driver of a live order, from acceptance
// until the status moves past arrival. The node is built at the first need and merely hidden
// afterwards.
void PibboRideRouteRenderer::UpdateRiderWaiting()
{
    const auto order = RideOrder();
    using Network::OrderStatus;
    const bool show =
        order && Core::PibboCommerceEngine::IsLive(order) && order->LiveRole == Network::OrderRole::Driver &&
        (order->ServerStatus == OrderStatus::Accepted || order->ServerStatus == OrderStatus::Arrived) && _line && _map;
    if (!show)
    {
        if (_riderWaiting)
            _riderWaiting->SetActive(false);
        return;
    }
    if (!_riderWaiting)
        BuildRiderWaiting();
    _riderWaiting->SetPosition(Flat(_map->GeoToWorldPosition(order->PickupLat, order->PickupLon)) +
                               Vec3(RiderEastOffset, 0, 0));
    _riderWaiting->SetActive(true);
}

// Bounces the rider and the bubble, faster and higher once the driver has arrived: a hop takes
// about 0.79 s at rate 4 and 0.35 s at rate 9.
void PibboRideRouteRenderer::AnimateRider(float t)
{
    if (!_riderWaiting || !_riderWaiting->IsActiveSelf() || !_riderBody || !_riderBubble)
        return;
    const auto order = RideOrder();
    const bool arrived = order && order->ServerStatus == Network::OrderStatus::Arrived;
    const float rate = arrived ? 9.0f : 4.0f;
    const float height = arrived ? 0.8f : 0.35f;
    const float c = std::abs(std::sin(rate * t));
    // Squash, greatest at the ground: with c at 0 the body is 1.08 wide and 0.92 high, at the top
    // of the hop it has its normal shape.
    const float d = 0.08f * (1 - c);
    _riderBody->SetLocalPosition({0, height * c, 0});
    _riderBody->SetLocalScale({1 + d, 1 - d, 1 + d});
    _riderBubble->SetLocalPosition({0, 3.4f + 0.4f * c, 0});
    _riderBubble->SetRotation(AngleAxis(BubbleSpinDegPerSecond * t, Axis::Up));
    if (const Camera* camera = Camera::Main())
    {
        const Vec3 toCamera = Flat(camera->GetNode().Position() - _riderBody->Position());
        // Normalizing needs a length; with the camera right above the rider the last rotation
        // stays.
        if (glm::length(toCamera) > 0.1f)
            _riderBody->SetRotation(LookRotation(glm::normalize(toCamera)));
    }
}

// Matches the coins on the map to the order's list. They are rebuilt when the order or the number
// of coins changes; otherwise their visibility alone is updated.
void PibboRideRouteRenderer::SyncCoins()
{
    const auto order = RideOrder();
    if (!order && _coins.empty())
        return;
    const std::optional<std::string> key =
        order && Core::PibboCommerceEngine::IsLive(order) ? std::optional(order->ServerOrderId) : std::nullopt;
    // If no line existed yet, the coins stay empty, the sizes differ and the next poll tries
    // again.
    if (!order || key != _coinsFor || _coins.size() != order->RideCoins.size())
    {
        DestroyCoins();
        _coinsFor = key;
        if (key && _line && _map)
            for (const Core::PibboRideCoin& coin : order->RideCoins)
            {
                CoinVis& vis = _coins.emplace_back(CoinVis{coin.Index, coin.Lat, coin.Lon, {}, -1});
                // The reference is used before the next emplace_back, which may move the elements.
                vis.Go = &BuildCoin(vis);
            }
    }
    for (const CoinVis& coin : _coins)
    {
        // A coin that is popping is left alone, or it would vanish here as collected before its
        // animation ends.
        if (!coin.Go || coin.PopT >= 0)
            continue;
        bool collected = false;
        if (order)
            for (const Core::PibboRideCoin& listed : order->RideCoins)
                if (listed.Index == coin.Index)
                    collected = listed.Collected;
        coin.Go->SetActive(!collected && LineVisible());
    }
}

void PibboRideRouteRenderer::DestroyCoins()
{
    for (const CoinVis& coin : _coins)
        if (coin.Go)
            coin.Go->Destroy();
    _coins.clear();
}

// Starts the pop of the collected coins that are in view, then plays one sound and shows one
// notice for all of them. An index listed twice doesn't count its coin twice.
void PibboRideRouteRenderer::OnCoinsCollected(const std::vector<int>& indexes)
{
    int started = 0;
    for (CoinVis& coin : _coins)
        if (coin.Go && coin.Go->IsActiveSelf() && std::ranges::find(indexes, coin.Index) != indexes.end())
        {
            coin.PopT = 0;
            ++started;
        }
    // Coins that weren't in view bring neither sound nor notice.
    if (started == 0)
        return;
    PibboSfx::PlayCoin();
    // One coin reads "+1 route coin!", three "+3 route coins!". The Indonesian text has no place
    // for the plural and ignores that argument.
    const std::string text =
        fmt::format(fmt::runtime(T("+{0} route coin{1}!", "+{0} koin rute!")), started, started >= 2 ? "s" : "");
    UI::MapHudPanels::Notify(text);
}

void PibboRideRouteRenderer::AnimateCoins(float dt, float t)
{
    for (CoinVis& coin : _coins)
    {
        if (!coin.Go || !coin.Go->IsActiveSelf())
            continue;
        Node& node = *coin.Go;
        node.SetRotation(AngleAxis(CoinSpinDegPerSecond * t, Axis::Up));
        // Height is dropped and set anew below, so the floating doesn't add up from frame to
        // frame.
        const Vec3 base = Flat(node.Position());
        if (coin.PopT < 0)
        {
            node.SetPosition(base + Vec3(0, CoinHeight + CoinFloatHeight * std::sin(CoinFloatRate * t), 0));
            continue;
        }
        coin.PopT += dt;
        const float p = coin.PopT / PopSeconds;
        // The pop is over: scale and PopT are reset, and the coin stays hidden as long as the
        // order lists it as collected.
        if (p >= 1)
        {
            node.SetActive(false);
            node.SetLocalScale(1);
            coin.PopT = -1;
            continue;
        }
        // The coin swells at once and then shrinks to nothing while rising: at p = 0.2 the scale
        // is 1.536 times 1.2, about 1.84, at 0.5 it is 1.2 and at 1 it would be 0. The extra
        // factor applies in the first quarter.
        const float s = 1.6f - 1.6f * std::min(1.0f, p * p);
        const float g = p < 0.25f ? 1 + p : 1;
        node.SetLocalScale(s * g);
        node.SetPosition(base + Vec3(0, CoinHeight + CoinPopRise * p, 0));
    }
}
} // namespace ZuviQuest::Map
