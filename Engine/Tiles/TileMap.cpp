/*
 * Keeps a square of tiles around a moving focus and fills them over successive updates.
 * UpdateRange decides which slots and sources exist and lists the unfinished tiles nearest first;
 * AdvanceLoading walks that list, loading sources, building models in jobs and handing one ready
 * tile to Finish. Several tiles may share a source, which is loaded at a zoom no deeper than the
 * map's. Positions are kept in Mercator units, and _scale turns them into metres at the centre.
 * Initialize must come before MoveTo, and until then OnUpdate does nothing.
 */
#include "Engine/Tiles/TileMap.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Scene/Node.h"
#include "Engine/Tiles/MapTile.h"
#include "Engine/Tiles/TileModel.h"
#include "Engine/Tiles/TileSource.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
namespace
{
constexpr int MinZoom = 12;
constexpr int MaxZoom = 20;
constexpr int MaxZoomsCut = 6;
constexpr int MaxLoadsAtOnce = 3;
constexpr int MaxBuildsAtOnce = 3;
constexpr int BuildPriority = 10;
constexpr double FirstRetrySeconds = 4;
constexpr double MaxRetrySeconds = 120;

/// The farthest that a camera follows from, and a few seconds of walking.
constexpr float SeparateWithinMeters = 48;
constexpr double SeparateEveryMeters = 4;

// Counts diagonal steps as one, so a limit describes a square: 3 across and 1 down is 3 apart.
int TilesApart(TileId a, TileId b)
{
    return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y));
}

double Apart(MercatorPoint a, MercatorPoint b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}
} // namespace

/// Dropping a slot or a source cancels its work.
struct TileMap::Slot
{
    // May die before the slot does, when its node is destroyed elsewhere; UpdateRange then drops
    // the slot.
    Ref<MapTile> Tile;
    std::shared_ptr<Tiles::TileModel> Model;
    std::optional<Job> Build;
    bool IsFinished = false;
};

struct TileMap::Source
{
    Tiles::Features Features;
    RoutineHandle Loading;
    // Zero until a load has failed, which is also how Load knows to log only the first failure.
    double RetryDelay = 0;
    double RetryAt = 0;

    ~Source() { Loading.Stop(); }
};

TileMap::TileMap(TileMapOptions options) : Options(std::move(options)) {}

TileMap::~TileMap() = default;

void TileMap::SetExtent(TileExtent extent)
{
    _extent = std::move(extent);
    // Forgetting the middle makes the next OnUpdate apply the new buffers even if the focus has
    // not left its tile.
    _rangeMiddle.reset();
}

void TileMap::Initialize(GeoPoint center, int zoom)
{
    if (zoom < MinZoom || zoom > MaxZoom)
        throw std::invalid_argument(fmt::format("zoom {} is out of range", zoom));
    // Both checks throw before anything changes, so a bad argument leaves the map as it was.
    SetCenter(center);
    _zoom = zoom;
    // At zoom 18 the source zoom is held between 12 and 18.
    _sourceZoom = std::clamp(Options.sourceZoom, zoom - MaxZoomsCut, zoom);
    // Sources go before _tileSource, because their destructors stop the routines that are using
    // it.
    _sources.clear();
    _tileSource.reset();
    // Widened before the shift, since 4096 megabytes would overflow 32 bits.
    if (!Options.urlTemplate.empty())
        _tileSource = std::make_unique<Tiles::TileSource>(Options.urlTemplate, int64_t{Options.cacheMegabytes} << 20);
    for (const auto& [id, slot] : std::exchange(_slots, {}))
        if (slot->Tile)
            slot->Tile->GetNode().Destroy();
    UpdateRange(Mercator::TileAt(_center, _zoom));
}

void TileMap::MoveTo(GeoPoint center)
{
    // Zoom 0 can stand for "not initialised" because Initialize accepts nothing below MinZoom.
    if (_zoom == 0)
        throw std::logic_error("the map is not initialised");
    SetCenter(center);
    // This also drops slots whose tile has died, so the loop below can dereference each one.
    UpdateRange(Mercator::TileAt(_center, _zoom));
    for (const auto& [id, slot] : _slots)
        Place(*slot->Tile);
}

bool TileMap::IsLoading() const
{
    return std::ranges::any_of(_unfinished, [this](TileId id) {
        const Source& source = *_sources.at(SourceOf(id));
        // A tile waiting out a retry delay does not count as loading, so a failing server does not
        // keep this true all the time.
        return source.Features || source.RetryAt <= Time::UnscaledPrecise();
    });
}

void TileMap::OnUpdate()
{
    if (_zoom == 0)
        return;
    const MercatorPoint focus = Focus();
    if (const TileId middle = Mercator::TileAt(focus, _zoom); middle != _rangeMiddle)
        UpdateRange(middle);
    AdvanceLoading();
    // AdvanceLoading may have just cleared _separatedAt, so a newly shown tile is handled in this
    // same update.
    if (!_separatedAt || Apart(*_separatedAt, focus) * _scale > SeparateEveryMeters)
        SeparateBuildingsNear(focus);
}

void TileMap::SetCenter(GeoPoint center)
{
    if (!center.IsOnEarth())
        throw std::invalid_argument("the centre is no place on earth");
    _center = Mercator::FromGeo(center);
    _scale = Mercator::GroundScale(_center);
}

MercatorPoint TileMap::Focus() const
{
    const Vec3 local = _extent.around ? GetNode().InverseTransformPoint(_extent.around->Position()) : Vec3(0);
    return {_center.X + local.x / _scale, _center.Y + local.z / _scale};
}

void TileMap::UpdateRange(TileId middle)
{
    _rangeMiddle = middle;
    std::erase_if(_slots, [&](const auto& entry) {
        const auto& [id, slot] = entry;
        if (!slot->Tile.IsAlive())
            return true;
        // Finished tiles are kept farther out than unfinished ones. With buffers of 2 and 4, a
        // tile 3 away stays if finished and is dropped if not, so stepping back and forth over an
        // edge rebuilds little.
        if (TilesApart(id, middle) <= (slot->IsFinished ? _extent.disposeBuffer : _extent.visibleBuffer))
            return false;
        slot->Tile->GetNode().Destroy();
        return true;
    });
    for (int y = -_extent.visibleBuffer; y <= _extent.visibleBuffer; ++y)
        for (int x = -_extent.visibleBuffer; x <= _extent.visibleBuffer; ++x)
            if (const TileId id{_zoom, middle.X + x, middle.Y + y}; id.Exists() && !_slots.contains(id))
                AddTile(id);

    // Sources still needed are moved across with their features and running loads. The rest die
    // with `earlier` at the end, which stops their loading.
    auto earlier = std::exchange(_sources, {});
    _unfinished.clear();
    for (const auto& [id, slot] : _slots)
    {
        // Comes before the finished check, so a finished tile keeps its source for neighbours
        // added later. For a source already moved, extract gives an empty node and insert does
        // nothing.
        _sources.insert(earlier.extract(SourceOf(id)));
        if (slot->IsFinished)
            continue;
        _unfinished.push_back(id);
        // Gives every unfinished tile a source, which the `at` lookups elsewhere rely on.
        if (auto& source = _sources[SourceOf(id)]; !source)
            source = std::make_unique<Source>();
    }
    const MercatorPoint here = Mercator::TileCenter(middle);
    std::ranges::stable_sort(_unfinished, {}, [&](TileId id) { return Apart(Mercator::TileCenter(id), here); });
}

void TileMap::AddTile(TileId id)
{
    auto& slot = _slots[id] = std::make_unique<Slot>();
    slot->Tile = GetNode().AddChild(id.ToString()).Add<MapTile>(id);
    // Without a tile source there is nothing to wait for: the tile never enters _unfinished, and
    // OnTileFinished is not raised for it.
    slot->IsFinished = !_tileSource;
    Place(*slot->Tile);
}

void TileMap::Place(MapTile& tile) const
{
    // A tile is built in the metres of its own latitude, so that it survives a move of the centre.
    const MercatorPoint middle = Mercator::TileCenter(tile.Id());
    // With a map scale of 0.5 and a tile scale of 0.4 the tile is stretched by 1.25 on the ground,
    // while heights stay as built.
    const double stretch = _scale / Mercator::GroundScale(middle);
    tile.GetNode().SetLocalPosition(Vec3((middle.X - _center.X) * _scale, 0, (middle.Y - _center.Y) * _scale));
    tile.GetNode().SetLocalScale(Vec3(stretch, 1, stretch));
}

void TileMap::SeparateBuildingsNear(MercatorPoint focus)
{
    _separatedAt = focus;
    for (const auto& [id, slot] : _slots)
    {
        const MercatorPoint middle = Mercator::TileCenter(id);
        const double scale = Mercator::GroundScale(middle);
        // The focus is given in the tile's own metres, before the stretch that Place applies.
        if (slot->Tile)
            slot->Tile->SeparateBuildingsNear(Vec2((focus.X - middle.X) * scale, (focus.Y - middle.Y) * scale),
                                              SeparateWithinMeters);
    }
}

TileId TileMap::SourceOf(TileId tile) const
{
    return tile.Wrapped().Ancestor(_sourceZoom);
}

void TileMap::AdvanceLoading()
{
    auto loads = std::ranges::count_if(_sources, [](const auto& entry) { return entry.second->Loading.IsRunning(); });
    int builds = 0;
    Slot* ready = nullptr;
    for (const TileId id : _unfinished)
    {
        const TileId sourceId = SourceOf(id);
        Source& source = *_sources.at(sourceId);
        Slot& slot = *_slots.at(id);
        if (!source.Features)
        {
            // The count rises only when a load could start. Later tiles of the same source see it
            // running and do not start it again.
            if (!source.Loading.IsRunning() && source.RetryAt <= Time::UnscaledPrecise() && loads++ < MaxLoadsAtOnce)
                source.Loading = Start(Load(sourceId));
        }
        else if (source.Features->IsEmpty() || (slot.Build && slot.Build->IsDone()))
            ready = ready ? ready : &slot;
        else if (builds++ < MaxBuildsAtOnce && !slot.Build)
        {
            slot.Model = std::make_shared<Tiles::TileModel>();
            // The job captures by value, so it does not depend on the slot or source staying
            // alive. The model is not read here until the job is done.
            slot.Build.emplace(
                [model = slot.Model, features = source.Features, id] { *model = Tiles::BuildTileModel(*features, id); },
                BuildPriority);
        }
    }
    // Finish erases from _unfinished, so it has to wait until the loop over it has ended.
    if (ready)
        Finish(*ready);
}

Routine<> TileMap::Load(TileId sourceId)
{
    const Tiles::LoadedTile loaded = co_await _tileSource->Load(sourceId);
    // Looked up after the wait rather than before. It is still there, since dropping a source
    // stops this routine.
    Source& source = *_sources.at(sourceId);
    source.Features = loaded.Features;
    if (source.Features)
        co_return;
    if (source.RetryDelay == 0)
        Log::Warning("[TileMap] Tile {} is left bare for now: {}", sourceId.ToString(), loaded.Error);
    // Successive failures wait 4, 8, 16, 32, 64 and then 120 seconds.
    source.RetryDelay = std::clamp(2 * source.RetryDelay, FirstRetrySeconds, MaxRetrySeconds);
    source.RetryAt = Time::UnscaledPrecise() + source.RetryDelay;
}

void TileMap::Finish(Slot& slot)
{
    // Set first, because the erase below picks out tiles by this flag.
    slot.IsFinished = true;
    slot.Build.reset();
    std::erase_if(_unfinished, [this](TileId id) { return _slots.at(id)->IsFinished; });
    if (!slot.Tile.IsAlive())
        return;
    // The model is null when the source was empty; the tile then shows nothing but is still
    // announced.
    if (const auto model = std::exchange(slot.Model, nullptr))
    {
        slot.Tile->Show(std::move(*model));
        _separatedAt.reset();
    }
    OnTileFinished.Raise(slot.Tile->GetNode());
}
} // namespace Engine
