/*
 * Downloads the point list and stands a totem in the world for every active entry. OnStart fetches
 * at once when the map is ready and otherwise waits for its event. Fetch checks transport, JSON
 * and list in turn, and a failure at any of them returns before PlaceTotems, which first removes
 * the old totems and then has PlaceTotem build and equip the new ones.
 */
#include "Scripts/Network/Points/LiveZuviPointSpawner.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Http.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/GeographicAnchor.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Network/Dtos/LiveZuviPointDtos.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/Network/Points/ZuviPointVisualController.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr Color PinAccent{0.24f, 0.76f, 0.98f, 1};

// Tests for empty, not blank, so a text of spaces is kept. The result refers to one of the
// arguments and must not outlive it.
const std::string& OrDefault(const std::string& text, const std::string& fallback)
{
    return text.empty() ? fallback : text;
}
} // namespace

LiveZuviPointSpawner::LiveZuviPointSpawner(std::string zuviPointsUrl, TotemTemplate zuviPointPrefab)
    : _zuviPointsUrl(std::move(zuviPointsUrl)), _zuviPointPrefab(std::move(zuviPointPrefab))
{}

void LiveZuviPointSpawner::Refresh()
{
    Start(Fetch());
}

void LiveZuviPointSpawner::OnStart()
{
    MapManager* map = MapManager::Instance();
    if (!map)
    {
        Log::Warning("[LiveZuviPointSpawner] No MapManager in scene.");
        return;
    }
    if (!_zuviPointPrefab)
        Log::Warning("[LiveZuviPointSpawner] No ZuviPoint totem template assigned; the map shows no totems.");
    if (map->IsMapInitialized())
        Refresh();
    else
    {
        _subscribed = true;
        map->OnMapInitialized.Subscribe(this, &LiveZuviPointSpawner::HandleMapInitialized);
    }
}

void LiveZuviPointSpawner::HandleMapInitialized()
{
    // Unsubscribing makes this a one-time reaction: a later initialisation does not fetch again by
    // this path.
    if (MapManager* map = MapManager::Instance(); map && std::exchange(_subscribed, false))
        map->OnMapInitialized.Unsubscribe(this);
    Refresh();
}

Routine<> LiveZuviPointSpawner::Fetch()
{
    const HttpResponse response = co_await Http::Send({.Url = _zuviPointsUrl, .TimeoutSeconds = FetchTimeoutSeconds});
    if (!response.IsSuccess())
    {
        Log::Warning("[LiveZuviPointSpawner] Fetch failed: {}", response.Error);
        co_return;
    }
    const Parsed<Json> document = Json::Parse(response.Body);
    if (!document)
    {
        Log::Warning("[LiveZuviPointSpawner] Parse failed: {}", document.Error);
        co_return;
    }
    // A body of just `null` is valid JSON, so it passes the parse check and needs its own test.
    if (document->IsNull())
    {
        Log::Warning("[LiveZuviPointSpawner] Empty response body.");
        co_return;
    }
    const Parsed<LiveZuviPointResponse> list = FromDocument<LiveZuviPointResponse>(*document);
    if (!list)
    {
        Log::Warning("[LiveZuviPointSpawner] Parse failed: {}", list.Error);
        co_return;
    }
    if (!list->Data)
    {
        Log::Warning("[LiveZuviPointSpawner] Empty response body.");
        co_return;
    }
    PlaceTotems(*list->Data);
}

void LiveZuviPointSpawner::PlaceTotems(const std::vector<LiveZuviPointDto>& entries)
{
    // The list is emptied before anything is destroyed, so Spawned does not go on listing the old
    // totems.
    for (const Ref<Node>& totem : std::exchange(_spawned, {}))
        if (totem)
            totem->Destroy();
    // Removes whatever else hangs under this node, so nothing that should survive a refresh may be
    // parented here.
    GetNode().DestroyChildren();
    if (!_zuviPointPrefab)
    {
        Log::Warning("[LiveZuviPointSpawner] No ZuviPoint totem template assigned.");
        return;
    }
    for (const LiveZuviPointDto& entry : entries)
        if (entry.IsActive)
            PlaceTotem(entry);
    // With 12 entries of which 9 are active, this logs 9/12.
    Log::Message("[LiveZuviPointSpawner] Spawned {}/{} ZuviPoint totems from {}", _spawned.size(), entries.size(),
                 _zuviPointsUrl);
}

void LiveZuviPointSpawner::PlaceTotem(const LiveZuviPointDto& entry)
{
    MapManager* map = MapManager::Instance();
    // Without a map the totem is placed at the origin.
    Vec3 position = map ? map->GeoToWorldPosition(entry.Latitude, entry.Longitude) : Vec3(0);
    position.y = 0;

    Node& totem = _zuviPointPrefab(GetNode());
    totem.SetName("ZuviPoint_" + entry.Id);
    totem.SetPosition(position);
    totem.SetRotation(Quat(1, 0, 0, 0));
    totem.Add<LiveZuviPointInfo>().Apply(&entry);

    static const std::string Tower = "PibboTower", TowerCategory = "Tower", TapHint = "Tap for details & Check-In";
    totem.GetOrAdd<MapPinTarget>().Configure(
        "zp_" + entry.Id, OrDefault(entry.Name, Tower), OrDefault(entry.Category, TowerCategory),
        OrDefault(entry.Description, TapHint), "TOWER", MapPinKind::ZuviPoint, PinAccent);
    // Switched-off colliders count as well, so a template that brings one gets no second tap box.
    if (!totem.GetInChildren<Collider>(Inactive::Include))
        totem.Add<BoxCollider>(TapBoxSize, TapBoxCenter);
    totem.GetOrAdd<GeographicAnchor>().Bind(map, {entry.Latitude, entry.Longitude}, 0);
    // This component is optional and not added when absent. It receives the entry's own category,
    // not the "Tower" fallback shown on the pin.
    if (auto* visuals = totem.Get<ZuviPointVisualController>())
        visuals->ApplyCategory(entry.Category);
    _spawned.emplace_back(&totem);
}
} // namespace ZuviQuest::Network
