/*
 * Places a fixed set of tappable pins around the avatar once the map is initialised. Positions
 * come from an angle and a distance to the avatar, not from latitude and longitude. Each spawn
 * replaces the previous set, so a repeated initialisation does not double the pins.
 */
#include "Scripts/Map/LandmarkPinSpawner.h"

#include "Engine/Core/Text.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/WorldPOIPin.h"

namespace ZuviQuest::Map
{
namespace
{
struct LandmarkDef
{
    std::string_view Title;
    std::string_view Desc;
    POIType Type;
    float RelativeAngleDeg; ///< Clockwise from north.
    float DistanceMeters;
    int Xp;
    float Zuvi;
};

constexpr LandmarkDef Landmarks[] = {
    {"ZuviAirdrop Beacon", "Loot Box Penjelajah Langka", POIType::Airdrop, 15, 14, 250, 100},
    {"Alun-Alun Batam", "Landmark Pusat Batam", POIType::Landmark, -20, 20, 200, 50},
    {"Museum Kota Batam", "Quest Sejarah Kota", POIType::Quest, 35, 32, 350, 80},
    {"Welcome To Batam", "Discovery Spot Populer", POIType::Discovery, -45, 45, 150, 30},
    {"Mega Wisata Ocarina", "Waypoint Pesisir Pantai", POIType::Discovery, 180, 60, 180, 40},
};

constexpr Vec3 TapCenter{0, 2.4f, 0};
constexpr float TapRadiusMeters = 1.5f;
} // namespace

void LandmarkPinSpawner::SpawnLandmarkPins()
{
    // Must come first, because the loop below appends to the same list.
    ClearPins();
    const Node* avatar = FindNode("PlayerAvatar");
    // Without an avatar the pins surround the world origin.
    const Vec3 origin = avatar ? avatar->Position() : Vec3(0);
    for (const LandmarkDef& landmark : Landmarks)
    {
        Node& node = GetNode().AddChild("POI_" + Text::Replace(landmark.Title, " ", "_"));
        // An angle of 35 at 32 m lands about 18.4 m east and 26.2 m north of the origin chosen
        // above.
        node.SetPosition(origin + Euler(0, landmark.RelativeAngleDeg, 0) * Axis::Forward * landmark.DistanceMeters);
        node.Add<SphereCollider>(TapRadiusMeters, TapCenter);
        WorldPOIPin& pin = node.Add<WorldPOIPin>();
        pin.Title = landmark.Title;
        pin.Description = landmark.Desc;
        pin.Type = landmark.Type;
        pin.RewardXP = landmark.Xp;
        pin.RewardZuvi = landmark.Zuvi;
        _spawnedPins.emplace_back(node);
    }
    Log::Message("<color=cyan>[LandmarkPinSpawner]</color> Spawned {} interactive 3D holographic waypoint pins on map!",
                 _spawnedPins.size());
}

void LandmarkPinSpawner::ClearPins()
{
    // The list is emptied before any node is destroyed, and references that no longer lead to a
    // node are skipped.
    for (const Ref<Node>& pin : std::exchange(_spawnedPins, {}))
        if (pin)
            pin->Destroy();
}

void LandmarkPinSpawner::OnStart()
{
    MapManager* map = MapManager::Instance();
    if (!map)
        return;
    map->OnMapInitialized.Subscribe(this, &LandmarkPinSpawner::HandleMapInitialized);
    // The map may have been initialised before this subscription, in which case that event has
    // already passed.
    if (map->IsMapInitialized())
        SpawnLandmarkPins();
}

void LandmarkPinSpawner::HandleMapInitialized()
{
    if (_spawnOnMapInit)
        SpawnLandmarkPins();
}
} // namespace ZuviQuest::Map
