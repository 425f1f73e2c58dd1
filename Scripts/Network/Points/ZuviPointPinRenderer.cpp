/*
 * Keeps a set of map pins in step with the points the server reports near the player. Enabling the
 * component starts a loop that searches, hands the returned list to the pin update and then waits.
 * The update moves known pins, builds new ones and destroys those the list left out. The map of
 * pins by point id is what carries over between searches, so a search that fails or is skipped
 * changes nothing.
 */
#include "Scripts/Network/Points/ZuviPointPinRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Points/MapManagerBridge.h"
#include "Scripts/Network/Points/ZuviPointsClient.h"

#include <set>

namespace ZuviQuest::Network
{
namespace
{
/// The invariant culture's currency sign, which an amount may carry.
constexpr std::string_view CurrencySign = "\u00A4";

bool IsSignedIn()
{
    const ApiClient* api = ApiClient::Instance();
    return api && api->IsAuthenticated();
}

int ClampedXp(std::int64_t xp)
{
    // Clamps while the value is still 64 bits wide, since narrowing first could change it:
    // 3,000,000,000 becomes 2,147,483,647 and -5 becomes 0.
    return int(std::clamp<std::int64_t>(xp, 0, std::numeric_limits<int>::max()));
}
} // namespace

void ZuviPointPinRenderer::OnAwake()
{
    GetNode().GetOrAdd<MapManagerBridge>();
}

void ZuviPointPinRenderer::OnEnable()
{
    // Enabling again while a loop still runs must not start a second one.
    if (!_loop.IsRunning())
        _loop = Start(RefreshLoop());
}

void ZuviPointPinRenderer::OnDisable()
{
    _loop.Stop();
    _loop = {};
}

Routine<> ZuviPointPinRenderer::RefreshLoop()
{
    while (IsEnabled())
    {
        // Signed out, the loop keeps waiting and tests again after each interval, so a later
        // sign-in needs no restart.
        if (IsSignedIn())
            co_await RefreshOnce();
        co_await Seconds(RefreshIntervalSec);
    }
}

Routine<> ZuviPointPinRenderer::RefreshOnce()
{
    const MapManagerBridge* bridge = MapManagerBridge::Instance();
    const GPSLocationService* gps = GPSLocationService::Instance();
    if (!bridge || !bridge->IsMapInitialized() || !gps || !gps->IsInitialized())
        co_return;
    NearbyPOIsRequest body{.Center = {gps->CurrentLatitude(), gps->CurrentLongitude()},
                           .RadiusMeters = RadiusMeters,
                           .Limit = MaxPois,
                           .Categories = Categories};
    const auto result = co_await ZuviPointsClient::Nearby(std::move(body));
    if (result.IsSuccess && result.Data && result.Data->Data)
        ApplyPois(*result.Data->Data);
    else
        Log::Warning("[ZuviPointPinRenderer] Nearby fetch failed: {} {}", result.HttpStatus, result.ErrorCode);
}

void ZuviPointPinRenderer::ApplyPois(const std::vector<ZuviPointSummary>& pois)
{
    Node& parent = PinRoot ? *PinRoot : GetNode();
    std::set<std::string> reported;
    for (const ZuviPointSummary& summary : pois)
    {
        if (summary.Id.empty())
            continue;
        reported.insert(summary.Id);
        // An entry whose node reference is empty counts as missing and is replaced by a new pin
        // below. An id that occurs twice in one list finds the pin made for its first occurrence
        // and only moves it.
        if (const auto live = _spawnedByPublicId.find(summary.Id); live != _spawnedByPublicId.end() && live->second)
        {
            Reposition(*live->second, summary);
            continue;
        }
        Node& pin = parent.AddChild("POI_" + summary.Id);
        Reposition(pin, summary);
        auto& poi = pin.Add<WorldPOIPin>();
        poi.Title = summary.Name;
        poi.Description = summary.Category;
        poi.RewardZuvi = ParseZuvi(summary.RewardZuvi);
        poi.RewardXP = ClampedXp(summary.XpReward);
        poi.Type = MapCategoryToPoiType(summary.Category);
        // Without it the pin could never be tapped to open its card.
        pin.Add<SphereCollider>(TapRadius, TapCenter);
        _spawnedByPublicId[summary.Id] = &pin;
    }
    // The node is destroyed before its entry, the last reference kept here, is dropped. An empty
    // list removes every pin.
    std::erase_if(_spawnedByPublicId, [&](const auto& entry) {
        if (reported.contains(entry.first))
            return false;
        if (entry.second)
            entry.second->Destroy();
        return true;
    });
}

void ZuviPointPinRenderer::Reposition(Node& pin, const ZuviPointSummary& summary)
{
    const MapManagerBridge* bridge = MapManagerBridge::Instance();
    // Without a ready map or a location the pin stays where it is.
    if (!bridge || !bridge->IsMapInitialized() || !summary.Location)
        return;
    Vec3 position = bridge->GeoToWorldPosition(summary.Location->Lat, summary.Location->Lng);
    position.y = 0;
    pin.SetPosition(position);
}

float ZuviPointPinRenderer::ParseZuvi(std::string_view text)
{
    if (text.empty())
        return 0;
    // "¤12.5" reaches the parser as "12.5"; text that it cannot read gives 0.
    const std::string plain = Text::Replace(text, CurrencySign, "");
    return ParseFloat(plain, NumberStyle::Lenient).value_or(0);
}
} // namespace ZuviQuest::Network
