/*
 * Keeps billboards in step with the feed through a per-frame check and one refresh routine at a
 * time. OnUpdate clears everything while the player is not eligible; otherwise it ties the content
 * to the current session, map and API base, expires old snapshots, prunes, and starts Refresh when
 * one is due. Refresh gathers the pages through Fetch, commits them to _entries together, and has
 * PlacePoster load each missing poster and pass it to Spawn. Since the world can change during a
 * download, IsCurrent is asked again after each one. ResetContent stops the routines before it
 * clears the state they share.
 */
#include "Scripts/Network/LiveBillboardSpawner.h"

#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/BillboardCatalog.h"
#include "Scripts/Map/BillboardSurface.h"
#include "Scripts/Map/GeographicAnchor.h"
#include "Scripts/Map/RoadMaterialFallback.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/BillboardDownload.h"
#include "Scripts/Network/BillboardFeed.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

#include <set>

namespace ZuviQuest::Network
{
namespace
{
constexpr float MinRoadSurfaceY = 0.18f;
/// A move starts the next refresh no sooner than this after the last one ended.
constexpr double MoveCooldownSeconds = 3;
constexpr auto FeedType = "application/json";
constexpr auto PosterType = "image/png";

double Now()
{
    return Time::UnscaledPrecise();
}

GeoPoint PositionOf(const BillboardEntry& entry)
{
    return {entry.Latitude, entry.Longitude};
}

float RoadSurfaceY()
{
    // Inactive nodes are searched too, so a hidden road object still gives its height. The
    // constant serves only when there is none.
    const auto* road = FindFirst<RoadMaterialFallback>(Inactive::Include);
    return road ? road->RoadSurfaceY() : MinRoadSurfaceY;
}

/// The type of a response without its parameters; nothing is trimmed, so "image/png ;x" is not "image/png".
bool HasContentType(const HttpResponse& response, std::string_view expected)
{
    // The header is kept in a named string because the view below points into it. Without a ';'
    // find gives npos and substr takes the whole text; "image/png; q=1" is cut to "image/png".
    const std::string type = response.Header("Content-Type");
    return Text::EqualsIgnoreCase(std::string_view(type).substr(0, type.find(';')), expected);
}
/// A copy, so that removing while walking it is safe.
std::vector<std::string> IdsOf(const std::map<std::string, LiveBillboardSpawner::Display>& displays)
{
    std::vector<std::string> ids;
    for (const auto& [id, display] : displays)
        ids.push_back(id);
    return ids;
}
} // namespace

void LiveBillboardSpawner::Bootstrap()
{
    if (!Instance())
        Node::Create("[LiveBillboards]").Add<LiveBillboardSpawner>();
}

const LiveBillboardSpawner::Display* LiveBillboardSpawner::Find(const std::string& id) const
{
    const auto found = _displays.find(id);
    return found == _displays.end() ? nullptr : &found->second;
}

std::vector<BillboardEntry> LiveBillboardSpawner::SelectVisible(const std::vector<BillboardEntry>& entries,
                                                                GeoPoint center, DateTime serverNow)
{
    // Holds pointers into `entries`, so sorting moves small pairs and only the chosen entries are
    // copied.
    std::vector<std::pair<float, const BillboardEntry*>> near;
    for (const BillboardEntry& entry : entries)
        if (const float meters = MapManager::GetDistanceInMeters(center, PositionOf(entry));
            BillboardFeed::Active(entry, serverNow) && meters <= VisibleMeters)
            near.emplace_back(meters, &entry);
    // Breaking ties by id keeps the choice the same from one refresh to the next when two
    // billboards are equally far away.
    std::ranges::sort(near, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->Id < b.second->Id;
    });
    std::vector<BillboardEntry> chosen;
    std::int64_t pixels = 0;
    for (const auto& [meters, entry] : near)
    {
        // Widened before multiplying so that large sides can't overflow an int. Two posters of
        // 2048 x 2048 take 4,194,304 pixels each and fill the budget exactly; after them any
        // poster with an area is passed over.
        const std::int64_t area = std::int64_t(entry->Poster.Width) * entry->Poster.Height;
        if (pixels + area > MaxPixels)
            continue;
        pixels += area;
        chosen.push_back(*entry);
        if (int(chosen.size()) == MaxVisible)
            break;
    }
    return chosen;
}

void LiveBillboardSpawner::OnAwake()
{
    _catalog = BillboardCatalog::Load();
}

void LiveBillboardSpawner::OnDisable()
{
    ResetContent();
}

void LiveBillboardSpawner::OnDestroy()
{
    ResetContent();
}

void LiveBillboardSpawner::OnPause(bool paused)
{
    _paused = paused;
    // Resuming needs no work of its own: the session is now empty, so the next eligible frame
    // adopts it again and refreshes at once.
    if (paused)
        ResetContent();
}

bool LiveBillboardSpawner::IsEligible() const
{
    const ApiClient* api = ApiClient::Instance();
    const AppManager* app = AppManager::Instance();
    const GPSLocationService* gps = GPSLocationService::Instance();
    const MapManager* map = MapManager::Instance();
    const bool onMap = app && (app->CurrentState() == AppState::MainMap || app->CurrentState() == AppState::BagModal);
    // The null tests come before the calls they guard. Callers rely on a true result to use the
    // ApiClient and GPS instances without testing them again.
    return !_paused && _catalog && _catalog->ApprovedTemplate && api && api->IsAuthenticated() && onMap && gps &&
           gps->HasRealFix() && gps->FixAgeSeconds() <= MaxFixAgeSeconds && map && map->IsMapInitialized();
}

bool LiveBillboardSpawner::IsCurrent() const
{
    const ApiClient* api = ApiClient::Instance();
    // Compares with what AdoptSession stored, so a new token, map or API base during a download
    // makes its result unusable. IsEligible must stay first, as it rules out a null `api`.
    return IsEligible() && _session == api->AccessToken() && _map == MapManager::Instance() &&
           _apiBaseUrl == api->ApiBaseUrl;
}

bool LiveBillboardSpawner::AdoptSession()
{
    const ApiClient& api = *ApiClient::Instance();
    // Must come before the assignments below, because it empties _session and _origin. When the
    // origin is refused both stay empty, so OnUpdate tries again on the next frame.
    ResetContent();
    try
    {
        _origin = BillboardFeed::ApiOrigin(api.ApiBaseUrl);
    }
    catch (const BillboardFeedError&)
    {
        _status = "invalid-endpoint";
        return false;
    }
    _session = api.AccessToken();
    _apiBaseUrl = api.ApiBaseUrl;
    _map = MapManager::Instance();
    return true;
}

DateTime LiveBillboardSpawner::ServerNow() const
{
    // Advances the server's stamp by local elapsed time, so the device's own date doesn't matter.
    // A stamp of 12:00:00 with the snapshot begun at 100 s reads 12:00:10 at 110 s. Counting from
    // before the request puts the estimate slightly ahead, never behind by the travel time.
    return _serverTime.AddSeconds(std::max(0.0, Now() - _snapshotAt));
}

void LiveBillboardSpawner::OnUpdate()
{
    if (!_catalog)
        _catalog = BillboardCatalog::Load(); // the scene may provide it after this service woke
    if (!IsEligible())
    {
        // Resets only when something is held, so idle frames don't repeat the work.
        if (_session || _loading || !_entries.empty())
            ResetContent();
        _status = "inactive";
        return;
    }
    const ApiClient& api = *ApiClient::Instance();
    if (_session != api.AccessToken() || _map != MapManager::Instance() || !_origin || _apiBaseUrl != api.ApiBaseUrl)
        if (!AdoptSession())
            return;
    const double now = Now();
    // Stops a refresh that hangs, posters included. The reset also zeroes _nextRefresh, so the
    // next eligible frame starts over.
    if (_loading && now - _loadStarted >= LeaseSeconds)
    {
        ResetContent();
        _status = "timeout";
        return;
    }
    // Can happen while a new refresh is still loading: the old billboards go, and the refresh
    // carries on.
    if (!_entries.empty() && now - _snapshotAt >= LeaseSeconds)
    {
        RemoveAll();
        _entries.clear();
        _status = "stale";
    }
    const GeoPoint here = GPSLocationService::Instance()->CurrentPosition();
    if (now >= _nextPrune)
    {
        Prune(here);
        _nextPrune = now + PruneSeconds;
    }
    // Placed after pruning, so a tap can't open a billboard that was just removed, and before the
    // loading test, so taps work during a refresh.
    HandleInspection();
    if (_loading)
        return;
    // _nextRefresh is the end of the last refresh plus 15 s. If that ended at 100 s it holds 115,
    // and 115 - 15 + 3 lets a move start the next one from 103 s.
    const bool moved = MapManager::GetDistanceInMeters(here, _center) > MoveMeters &&
                       now >= _nextRefresh - RefreshSeconds + MoveCooldownSeconds;
    if (now >= _nextRefresh || moved)
    {
        // Set before the routine starts so no later frame starts a second one. _center stays fixed
        // until the refresh ends, which gives every page and the selection the same point.
        _loading = true;
        _center = here;
        _loadStarted = now;
        Start(Refresh());
    }
}

Routine<> LiveBillboardSpawner::Refresh()
{
    // Taken before the first request, so time spent paging counts against the snapshot's lifetime.
    const double snapshotStart = Now();
    std::vector<BillboardEntry> collected;
    std::set<std::string> ids;
    std::set<std::string> cursors;
    DateTime serverTime;
    std::optional<std::string> cursor;
    for (int page = 0;;)
    {
        std::optional<BillboardPage> read;
        try
        {
            const std::string path = BillboardFeed::NearbyPath(_center.Latitude, _center.Longitude, cursor);
            const std::optional<std::string> bytes = co_await Fetch(path, BillboardFeed::MaxFeedBytes, FeedType);
            if (!bytes)
                co_return Failed("feed-unavailable");
            read = BillboardFeed::Parse(*bytes);
        }
        catch (const BillboardFeedError&)
        {
            co_return Failed("invalid-feed");
        }
        // Only the first page's clock is kept, since it lies closest to snapshotStart, the moment
        // ServerNow counts from.
        if (page == 0)
            serverTime = read->ServerTime.Instant;
        for (BillboardEntry& entry : read->Data)
        {
            // The set spans all pages, so an id repeated on a later page fails the whole feed too.
            // The id is copied into the set before the entry is moved away.
            if (!ids.insert(entry.Id).second)
                co_return Failed("duplicate-feed");
            collected.push_back(std::move(entry));
        }
        if (!read->NextCursor)
            break;
        // A cursor seen before would lead round the same pages again.
        if (!cursors.insert(*read->NextCursor).second)
            co_return Failed("repeated-cursor");
        // A feed that still has a cursor after the tenth page is refused whole, not cut short.
        if (++page >= MaxPages)
            co_return Failed("incomplete-feed");
        cursor = read->NextCursor;
    }
    if (!IsCurrent())
        co_return Failed("incomplete-feed");

    // Until here the answer lived in locals. The start time, server clock and entries change
    // together, with no wait between them, so ServerNow fits _entries.
    _snapshotAt = snapshotStart;
    _serverTime = serverTime;
    _entries = std::move(collected);
    // Drops billboards whose content changed under the same id. They are then missing from
    // _displays, so the loop below places them anew.
    Prune(_center);
    const std::vector<BillboardEntry> selected = SelectVisible(_entries, _center, ServerNow());
    for (const std::string& id : IdsOf(_displays))
        if (std::ranges::find(selected, id, &BillboardEntry::Id) == selected.end())
            Remove(id);
    // Posters load one after another, and one that fails leaves its place empty without ending the
    // refresh.
    for (const BillboardEntry& entry : selected)
        if (!_displays.contains(entry.Id))
            co_await PlacePoster(entry);

    _loading = false;
    _nextRefresh = Now() + RefreshSeconds;
    _status = _displays.empty() ? "empty-or-media-unavailable" : "ready";
}

Routine<> LiveBillboardSpawner::PlacePoster(BillboardEntry entry)
{
    // The declared length is the download limit; a length of zero or less becomes 1.
    const std::optional<std::string> bytes =
        co_await Fetch(entry.Poster.Url, std::size_t(std::max(1, entry.Poster.ByteLength)), PosterType);
    // The campaign may have ended or the snapshot expired while the poster was downloading.
    if (!bytes || !IsCurrent() || !BillboardFeed::Active(entry, ServerNow()) || Now() - _snapshotAt >= LeaseSeconds)
        co_return;
    try
    {
        BillboardFeed::ValidatePng(entry.Poster, *bytes);
    }
    catch (const BillboardFeedError&)
    {
        co_return;
    }
    // The bytes passed the checks above, so the decoder only ever sees a still PNG of a bounded size.
    std::optional<Bitmap> pixels = Bitmap::Decode(*bytes, std::int64_t(entry.Poster.Width) * entry.Poster.Height);
    // SelectVisible spent the pixel budget on the declared size, so the decoded picture must match
    // it exactly.
    if (!pixels || pixels->Width() != entry.Poster.Width || pixels->Height() != entry.Poster.Height)
        co_return;
    Spawn(entry, Texture::Create(std::move(*pixels), {.Name = "BillboardPoster", .Mipmaps = true}));
}

Routine<std::optional<std::string>> LiveBillboardSpawner::Fetch(std::string path, std::size_t limit,
                                                                std::string contentType)
{
    const std::optional<std::string> url = _origin ? Url::Resolve(*_origin, path) : std::nullopt;
    if (!url)
        co_return std::nullopt;
    HttpRequest request = BillboardDownload::Request(*url, limit);
    // Taken before the request is moved away; this shared pointer is how the received bytes are
    // reached afterwards.
    const auto download = std::static_pointer_cast<BillboardDownload>(request.Sink);
    const HttpResponse response = co_await Http::Send(std::move(request));
    // Success codes other than 200 are refused as well.
    if (!IsCurrent() || !response.IsSuccess() || response.Status != 200 || !HasContentType(response, contentType) ||
        download->Exceeded())
        co_return std::nullopt;
    co_return download->CopyBytes();
}

void LiveBillboardSpawner::Prune(GeoPoint center)
{
    // Ids are gathered first because Remove erases from the map being walked.
    std::vector<std::string> gone;
    for (const auto& [id, display] : _displays)
    {
        const auto entry = std::ranges::find(_entries, id, &BillboardEntry::Id);
        const bool stays = entry != _entries.end() && entry->SameContent(&display.Entry) &&
                           BillboardFeed::Active(*entry, ServerNow()) &&
                           MapManager::GetDistanceInMeters(center, PositionOf(*entry)) <= VisibleMeters;
        if (!stays)
            gone.push_back(id);
    }
    for (const std::string& id : gone)
        Remove(id);
}

void LiveBillboardSpawner::Spawn(const BillboardEntry& entry, TexturePtr texture)
{
    Node& model = _catalog->ApprovedTemplate(GetNode());
    model.SetName("LiveBillboard_" + entry.Id);
    // The poster faces the model's -z, so turning its forward half a turn past the bearing shows it that way.
    model.SetLocalRotation(Euler(0, float(entry.FrontBearingDegrees + 180), 0));
    BillboardSurface* surface = model.Get<BillboardSurface>();
    // Without a surface there is nowhere to show the poster, so the model goes before it is
    // entered in _displays.
    if (!surface)
    {
        model.SetActive(false);
        model.Destroy();
        return;
    }
    surface->SetPoster(texture);
    BoxCollider& box = model.Add<BoxCollider>(TapBoxSize, TapBoxCenter);
    box.IsTrigger = true;
    model.Add<GeographicAnchor>().Bind(_map.Get(), PositionOf(entry), RoadSurfaceY());
    _displays[entry.Id] = {entry, model, std::move(texture)};
}

void LiveBillboardSpawner::Remove(const std::string& id)
{
    const auto found = _displays.find(id);
    if (found == _displays.end())
        return;
    // The HUD lets go of the preview first, while the poster is still held here.
    if (auto* panels = FindFirst<MapHudPanels>())
        panels->WithdrawBillboard(id);
    // The node may already be gone; the entry is erased below either way.
    if (Node* model = found->second.Root.Get())
    {
        model->SetActive(false);
        if (auto* anchor = model->Get<GeographicAnchor>())
            anchor->Bind(nullptr, {}, 0);
        if (auto* surface = model->Get<BillboardSurface>())
            surface->SetPoster(nullptr);
        model->Destroy();
    }
    _displays.erase(found);
}

void LiveBillboardSpawner::RemoveAll()
{
    for (const std::string& id : IdsOf(_displays))
        Remove(id);
}

void LiveBillboardSpawner::Failed(std::string status)
{
    // A failed refresh also takes down what an earlier one placed. The next try comes after 15 s,
    // or sooner after a move.
    RemoveAll();
    _entries.clear();
    _loading = false;
    _status = std::move(status);
    _nextRefresh = Now() + RefreshSeconds;
}

void LiveBillboardSpawner::ResetContent()
{
    _tapPending = false;
    // Comes before the clearing, since a suspended Refresh could otherwise resume and fill the
    // emptied state again. _status is left alone; callers that want another set it afterwards.
    StopAllRoutines();
    RemoveAll();
    _entries.clear();
    _session.reset();
    _origin.reset();
    _loading = false;
    _nextRefresh = 0;
}
} // namespace ZuviQuest::Network
