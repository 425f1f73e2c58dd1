/*
 * Makes the nodes that the rest of the renderer moves and shows: the two route lines, the pins,
 * the vehicle, the waiting rider and the coins. The lines and pins are built together once, the
 * vehicle again when its type changes, the rider when first needed and the coins per order. The
 * builders leave references in the renderer's fields, and the animation code depends on how the
 * nodes are nested and on some of the sizes used here.
 */
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Engine/Render/LineRenderer.h"
#include "Scripts/Location/MapManager.h"

#include <cmath>

// The toy shapes of a ride, all engine primitives without colliders or shadows.

namespace ZuviQuest::Map
{
namespace
{
constexpr Color MainStart{1, 0.8f, 0.16f, 1};
constexpr Color MainEnd{1, 0.38f, 0.5f, 1};
constexpr Color PickupStart{0.1f, 0.62f, 0.5f, 1};
constexpr Color PickupMint{0.24f, 0.9f, 0.72f, 1}; ///< The pickup line's end and its pin.
constexpr Color DestPinColor{1, 0.46f, 0.56f, 1};
constexpr Color ScooterGold{1, 0.8f, 0.28f, 1}; ///< The scooter and the driver's speech bubble.
constexpr Color CarBody{0.3f, 0.78f, 0.98f, 1};
constexpr Color Dark{0.16f, 0.18f, 0.24f, 1};
constexpr Color Cream{1, 0.96f, 0.9f, 1};
constexpr Color Lamp{1, 0.98f, 0.7f, 1};
constexpr Color HaloColor{0.16f, 0.72f, 0.98f, 0.8f};
constexpr Color Skin{1, 0.95f, 0.92f, 1};
constexpr Color HelmetColor{1, 0.42f, 0.52f, 1};
constexpr Color EyeColor{0.1f, 0.1f, 0.14f, 1};
constexpr Color CheekColor{1, 0.62f, 0.7f, 1};
constexpr Color CoinRim{1, 0.8f, 0.2f, 1};
constexpr Color CoinFace{1, 0.92f, 0.55f, 1};
// Holds until UpdateLineWidth first sets the width from the camera's distance.
constexpr float PickupStartWidth = 1.76f;
// Twice the WheelRadius by which AnimateVehicle rolls the wheels; change both together, and the
// wheels' centre height of 0.45 with them.
constexpr float WheelDiameter = 0.9f;
constexpr float WheelThickness = 0.18f;
// Lays a cylinder's axis across the vehicle, along x.
constexpr Vec3 WheelTurn{0, 0, 90};
// Turns the long axis from y to z: the scooter's frame then runs front to back, and a coin stands
// on its edge.
constexpr Vec3 Upright{90, 0, 0};
constexpr int LineCornerVertices = 3;
constexpr int LineCapVertices = 3;

// Packs a colour into 32 bits as red, green, blue, alpha, one byte each: ScooterGold gives 255,
// 204, 71, 255, or 0xFFCC47FF. The clamp keeps a channel from spilling into its neighbour. Colours
// that round to the same bytes share a key.
std::uint32_t ColorKey(Color c)
{
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
    return byte(c.R) << 24 | byte(c.G) << 16 | byte(c.B) << 8 | byte(c.A);
}
} // namespace

// Makes a material at the first use of a colour and hands out the same one afterwards, so changing
// a returned material would recolour all shapes that share it.
MaterialPtr PibboRideRouteRenderer::MaterialFor(Color color)
{
    // The lookup adds an empty entry for a new colour, and the reference lets the lines below fill
    // it in place.
    MaterialPtr& material = _mats[ColorKey(color)];
    if (!material)
        material = Material::Toon(color);
    return material;
}

Node& PibboRideRouteRenderer::Shape(Node& parent, std::string name, Primitive type, Vec3 position, Vec3 scale,
                                    Color color, Vec3 euler)
{
    Node& node = AddPrimitive(parent, std::move(name), type, MaterialFor(color), {position, scale, euler});
    if (auto* renderer = node.Get<MeshRenderer>())
    {
        renderer->CastsShadows = false;
        renderer->ReceivesShadows = false;
    }
    return node;
}

// Redraw calls this when _line is still null. As all five fields are filled here, other methods
// take a set _line to mean that the pickup line and both pins exist too.
void PibboRideRouteRenderer::BuildVisuals()
{
    const MaterialPtr lineMaterial = Material::Unlit();
    const auto makeLine = [&](std::string name, float width, Color start, Color end) -> LineRenderer& {
        Node& node = GetNode().AddChild(std::move(name));
        // The quarter turn goes with the flat alignment below, so that the ribbon lies on the
        // ground.
        node.SetLocalRotation(Euler(90, 0, 0));
        // Start and end width are 1, which makes the multiplier the real width; UpdateLineWidth
        // changes nothing else.
        auto& line = node.Add<LineRenderer>(lineMaterial, RibbonStyle{.StartWidth = 1,
                                                                      .EndWidth = 1,
                                                                      .WidthMultiplier = width,
                                                                      .StartColor = start,
                                                                      .EndColor = end,
                                                                      .CornerVertices = LineCornerVertices,
                                                                      .CapVertices = LineCapVertices});
        line.Alignment = LineAlignment::Flat;
        line.CastsShadows = false;
        line.ReceivesShadows = false;
        return line;
    };
    _line = &makeLine("PibboRideRouteLine", LineWidth, MainStart, MainEnd);
    _pickupLine = &makeLine("PibboRidePickupRouteLine", PickupStartWidth, PickupStart, PickupMint);
    // Redraw turns it on when the order has a pickup leg to draw.
    _pickupLine->GetNode().SetActive(false);
    _pickupMarker = &BuildPin("PibboRidePickupPin", PickupMint);
    _destMarker = &BuildPin("PibboRideDestPin", DestPinColor);
}

// The parts rise from the node's origin, so that setting the node to a map point plants the pin
// there.
Node& PibboRideRouteRenderer::BuildPin(std::string name, Color color)
{
    Node& pin = GetNode().AddChild(std::move(name));
    Shape(pin, "Post", Primitive::Cylinder, {0, 2.2f, 0}, {0.35f, 2.2f, 0.35f}, color);
    Shape(pin, "Head", Primitive::Sphere, {0, 5, 0}, Vec3(2.2f), color);
    return pin;
}

// Adds head, helmet and eyes around the given head centre. At size 0.95 the eyes sit 0.19 to each
// side; they lie towards +z, the vehicle's front.
void PibboRideRouteRenderer::AddDriver(Node& parent, Vec3 position, float size)
{
    const float k = size;
    Shape(parent, "DriverHead", Primitive::Sphere, position, {k, 0.85f * k, k}, Skin);
    Shape(parent, "DriverHelmet", Primitive::Sphere, position + Vec3(0, 0.25f * k, -0.05f),
          {1.04f * k, 0.6f * k, 1.04f * k}, HelmetColor);
    for (const float side : {-1.0f, 1.0f})
        Shape(parent, "DriverEye", Primitive::Sphere, position + Vec3(side * 0.2f * k, 0.02f * k, 0.45f * k),
              Vec3(0.12f * k), EyeColor);
}

void PibboRideRouteRenderer::BuildVehicle(Core::PibboVehicleType type)
{
    // A replacement takes over the old vehicle's place, so a change of type doesn't make it jump.
    // The first one starts at the driver's position, which UpdateVehicleTarget must have set
    // before.
    const Vec3 place = _vehicle ? _vehicle->Position() : _driverTarget;
    if (_vehicle)
        _vehicle->Destroy();
    // The old wheels belong to the vehicle just destroyed; AnimateVehicle should roll the new ones
    // alone.
    _wheels.clear();
    const bool car = type == Core::PibboVehicleType::Mobil;
    Node& root = GetNode().AddChild(car ? "PibboRideCar" : "PibboRideScooter", false);
    // Has to stay the root's first child, since AnimateVehicle bobs Child(0).
    Node& body = root.AddChild("Body");
    const Vec3 wheelScale{WheelDiameter, WheelThickness, WheelDiameter};
    // Wheels hang on the body and so bob with it; the list lets AnimateVehicle roll them.
    const auto wheel = [&](Vec3 position) {
        _wheels.emplace_back(&Shape(body, "Wheel", Primitive::Cylinder, position, wheelScale, Dark, WheelTurn));
    };
    if (car)
    {
        Shape(body, "Hull", Primitive::Cube, {0, 1, 0}, {2.6f, 1.1f, 4.4f}, CarBody);
        Shape(body, "Cabin", Primitive::Cube, {0, 1.95f, -0.3f}, {2.2f, 0.95f, 2.4f}, Cream);
        for (const float side : {-0.8f, 0.8f})
            Shape(body, "Headlamp", Primitive::Sphere, {side, 1.1f, 2.2f}, Vec3(0.5f), Lamp);
        // Four wheels, centred on the hull's sides: 1.3 is half its width of 2.6.
        for (const float x : {-1.3f, 1.3f})
            for (const float z : {-1.4f, 1.4f})
                wheel({x, 0.45f, z});
        AddDriver(body, {0, 2.65f, -0.2f}, 0.95f);
    }
    else
    {
        Shape(body, "Frame", Primitive::Capsule, {0, 0.95f, 0}, {0.9f, 1.3f, 0.9f}, ScooterGold, Upright);
        Shape(body, "Seat", Primitive::Cube, {0, 1.45f, -0.45f}, {0.8f, 0.25f, 1.1f}, Dark);
        Shape(body, "Column", Primitive::Cylinder, {0, 1.55f, 1.05f}, {0.18f, 0.55f, 0.18f}, Dark);
        Shape(body, "Handlebar", Primitive::Cylinder, {0, 2.1f, 1.05f}, {0.14f, 0.6f, 0.14f}, Dark, WheelTurn);
        Shape(body, "Headlamp", Primitive::Sphere, {0, 1.6f, 1.35f}, Vec3(0.38f), Lamp);
        for (const float z : {-1.1f, 1.1f})
            wheel({0, 0.45f, z});
        AddDriver(body, {0, 2.35f, -0.35f}, 1);
    }
    // Child of the root, not of the body, so it stays on the ground while the body bobs.
    Shape(root, "Halo", Primitive::Cylinder, {0, 0.03f, 0}, {5.2f, 0.03f, 5.2f}, HaloColor);
    root.SetPosition(place);
    _vehicle = &root;
    // Remembered so that UpdateVehicleTarget rebuilds when the order's vehicle differs; showing
    // the new one is left to it as well.
    _vehicleType = type;
    _hasVehicleType = true;
}

void PibboRideRouteRenderer::BuildRiderWaiting()
{
    Node& root = GetNode().AddChild("PibboRideRiderWaiting", false);
    // Body and bubble are separate nodes because AnimateRider bounces and turns each in its own
    // way.
    Node& body = root.AddChild("Body");
    Shape(body, "BodySphere", Primitive::Sphere, {0, 1.1f, 0}, {2, 1.7f, 2}, Skin);
    for (const float side : {-1.0f, 1.0f})
    {
        // The face is on the +z side, which AnimateRider turns to the camera.
        Shape(body, "Eye", Primitive::Sphere, {side * 0.38f, 1.35f, 0.88f}, Vec3(0.24f), EyeColor);
        Shape(body, "Cheek", Primitive::Sphere, {side * 0.62f, 1.05f, 0.75f}, {0.3f, 0.18f, 0.1f}, CheekColor);
    }
    Node& bubble = root.AddChild("Bubble");
    // The same 3.4 is the resting height in AnimateRider, which overwrites this position.
    bubble.SetLocalPosition({0, 3.4f, 0});
    // Bar above dot: an exclamation mark.
    Shape(bubble, "Bar", Primitive::Capsule, {0, 0.35f, 0}, {0.32f, 0.42f, 0.32f}, ScooterGold);
    Shape(bubble, "Dot", Primitive::Sphere, {0, -0.45f, 0}, Vec3(0.32f), ScooterGold);
    _riderWaiting = &root;
    _riderBody = &body;
    _riderBubble = &bubble;
}

// Needs _map, which SyncCoins checks beforehand. The new node's visibility is settled there too.
Node& PibboRideRouteRenderer::BuildCoin(const CoinVis& coin)
{
    Node& root = GetNode().AddChild("PibboRideCoin", false);
    Shape(root, "Rim", Primitive::Cylinder, {}, {1.6f, 0.12f, 1.6f}, CoinRim, Upright);
    // Half as wide as the rim but a little thicker, 0.14 to 0.12, so that it stands out on both
    // sides.
    Shape(root, "Face", Primitive::Cylinder, {}, {0.8f, 0.14f, 0.8f}, CoinFace, Upright);
    root.SetPosition(_map->GeoToWorldPosition(coin.Lat, coin.Lon) + Vec3(0, CoinHeight, 0));
    return root;
}
} // namespace ZuviQuest::Map
