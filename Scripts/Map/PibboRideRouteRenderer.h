#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Render/Primitives.h"
#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Game.h"

#include <map>
#include <optional>
#include <vector>

namespace Engine
{
class LineRenderer;
} // namespace Engine

namespace ZuviQuest::Core
{
class PibboCommerceEngine;
} // namespace ZuviQuest::Core

namespace ZuviQuest::Map
{
class MapManager;

/// Draws a ride on the street map: the planned route while the rider books, else the active ride order's route, with
/// the driver's way to the pickup, a pickup and a destination pin, a toy scooter or car at the driver's position, a
/// rider waiting at the pickup (for a player who drives) and the live ride's route coins. Every shape is a primitive
/// made here; there are no models.
///
/// App-lifetime: `Bootstrap` makes it on a hidden node of its own after the scene has loaded. It polls the engine's
/// active order every 0.25 s of unscaled time and draws again whenever the map re-centres. Nothing is drawn before
/// the map is initialised. Writers of the order replace a path to have it drawn again: paths are compared by identity.
/// Main thread only.
class PibboRideRouteRenderer final : public Singleton<PibboRideRouteRenderer>
{
public:
    static constexpr float LineHeight = 0.35f; ///< m above the ground.
    static constexpr float LineWidth = 2.2f;   ///< The main line's base width multiplier.
    static constexpr int MaxLinePoints = 400;
    static constexpr float HidePickupNearPlayer = 8; ///< m, horizontal.
    static constexpr float CoinHeight = 2.2f;        ///< m.
    static constexpr float PopSeconds = 0.45f;

    /// Makes the renderer on its own node, unless there is one.
    static void Bootstrap();

    /// Stores the planned route and draws it at once; nothing without a renderer. An order's route has precedence.
    static void ShowPreview(const Core::PibboRidePoint& pickup, const Core::PibboRidePoint& dest, Core::PibboPath path);
    /// Forgets the planned route and draws again.
    static void ClearPreview();
    /// A box around the start of the drawn route: from its first point up to the first point more than 2·maxRadius
    /// away horizontally. `radius` is the larger half-side, at least 20. False, with zero results, when nothing is
    /// drawn.
    static bool TryGetFraming(Vec3& center, float& radius, float maxRadius);

    /// Builds everything again from the current order or preview. Also runs on every map re-centre.
    void Redraw();
    /// Starts the collection animation of the shown coins with these indexes.
    void OnCoinsCollected(const std::vector<int>& indexes);

private:
    struct CoinVis
    {
        int Index = 0;
        double Lat = 0;
        double Lon = 0;
        Ref<Node> Go;
        float PopT = -1;
    };

    /// What is drawn: the order's route, the preview, or nothing.
    struct Route
    {
        double PickupLat = 0;
        double PickupLon = 0;
        double DestLat = 0;
        double DestLon = 0;
        Core::PibboPath Path;
    };

    void OnUpdate() override;
    void OnDestroy() override;

    Core::PibboCommerceEngine* Engine() const;
    std::shared_ptr<const Core::PibboActiveOrder> RideOrder() const;
    std::optional<Route> CurrentRoute(const std::shared_ptr<const Core::PibboActiveOrder>& order) const;
    static Core::PibboPath PickupLeg(const std::shared_ptr<const Core::PibboActiveOrder>& order);
    bool MapReady();
    void HookEngine();
    void Poll();

    void SetVisible(bool visible);
    void DrawLine(LineRenderer& line, const Core::PibboPath& path, float height);
    void LogRoute() const;
    void UpdatePickupPinVisibility();
    void UpdateLineWidth();
    void UpdateVehicleTarget(bool snap);
    void UpdateRiderWaiting();
    void SyncCoins();
    bool LineVisible() const;
    Node* Player();

    void AnimateVehicle(float dt);
    void AnimateRider(float t);
    void AnimateCoins(float dt, float t);

    void BuildVisuals();
    Node& BuildPin(std::string name, Color color);
    void BuildVehicle(Core::PibboVehicleType type);
    void BuildRiderWaiting();
    Node& BuildCoin(const CoinVis& coin);
    void DestroyCoins();
    Node& Shape(Node& parent, std::string name, Primitive type, Vec3 position, Vec3 scale, Color color,
                Vec3 euler = {});
    void AddDriver(Node& parent, Vec3 position, float size);
    MaterialPtr MaterialFor(Color color);

    Ref<LineRenderer> _line;
    Ref<LineRenderer> _pickupLine;
    Ref<Node> _pickupMarker;
    Ref<Node> _destMarker;
    Ref<Node> _vehicle;
    Ref<Node> _riderWaiting;
    Core::PibboVehicleType _vehicleType = Core::PibboVehicleType::Motor;
    bool _hasVehicleType = false;
    std::vector<Ref<Node>> _wheels;
    Ref<Node> _riderBody;
    Ref<Node> _riderBubble;
    Ref<MapManager> _map;
    bool _subscribed = false;
    MaterialPtr _toon;
    Core::PibboPath _previewPath;
    std::optional<Core::PibboRidePoint> _previewPickup;
    std::optional<Core::PibboRidePoint> _previewDest;
    Core::PibboPath _drawnPath;
    Core::PibboPath _drawnPickupPath;
    Vec3 _driverTarget;
    bool _hasDriver = false;
    float _nextPoll = 0;
    Ref<Node> _player;
    std::vector<CoinVis> _coins;
    std::optional<std::string> _coinsFor;
    MaterialPtr _coinMat;
    Ref<Core::PibboCommerceEngine> _hookedEngine;
    std::map<std::uint32_t, MaterialPtr> _mats;
};
} // namespace ZuviQuest::Map
