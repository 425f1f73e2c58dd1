#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tiles/Mercator.h"

#include <map>

namespace Engine
{
class MapTile;
namespace Tiles
{
class TileSource;
}

struct TileMapOptions
{
    /// Where MVT tiles of the OpenMapTiles schema come from: an address with "{z}", "{x}" and "{y}".
    /// Without one the map is bare land.
    std::string urlTemplate;
    /// The deepest zoom that the service has; deeper tiles are cut out of these.
    int sourceZoom = 14;
    int cacheMegabytes = 128;
};

/// Which tiles a map holds: those within `visibleBuffer` tiles of a node are made, and they stay until they are more
/// than `disposeBuffer` tiles away.
struct TileExtent
{
    /// The map's centre when empty. Buildings near it can be told apart; see `BuildingGroup`.
    Ref<Node> around;
    int visibleBuffer = 1;
    int disposeBuffer = 2;
};

/// A 3D street map whose centre lies at its node's origin. Each tile is a child node with a `MapTile`.
///
/// A tile appears at once as bare land. Its content is fetched and built off the main thread, nearest first, and at
/// most one tile is finished in a frame. A tile that cannot be had stays bare and is tried again, ever more rarely.
class TileMap : public Component
{
public:
    explicit TileMap(TileMapOptions options = {});
    ~TileMap() override;

    /// Read by `Initialize`.
    TileMapOptions Options;

    void SetExtent(TileExtent extent);
    /// Starts afresh. Throws for a centre that is no place on earth or a zoom outside 12..20.
    void Initialize(GeoPoint center, int zoom);
    /// Puts another place at the origin, keeping the zoom and the tiles that are still in range.
    /// Throws for a centre that is no place on earth, and before `Initialize`.
    void MoveTo(GeoPoint center);

    MercatorPoint CenterMercator() const { return _center; }
    /// World units per Mercator metre, chosen so that a unit is a metre on the ground at the centre.
    double WorldRelativeScale() const { return _scale; }

    /// True while tiles are on their way; those that wait for a retry do not count.
    bool IsLoading() const;

    /// A tile has received its content.
    Event<Ref<Node>> OnTileFinished;

private:
    struct Slot;
    struct Source;

    void OnUpdate() override;

    void SetCenter(GeoPoint center);
    MercatorPoint Focus() const;
    void UpdateRange(TileId middle);
    void AddTile(TileId id);
    void Place(MapTile& tile) const;
    void SeparateBuildingsNear(MercatorPoint focus);

    TileId SourceOf(TileId tile) const;
    void AdvanceLoading();
    Routine<> Load(TileId sourceId);
    void Finish(Slot& slot);

    TileExtent _extent;
    int _zoom = 0; ///< 0 until initialised.
    int _sourceZoom = 0;
    MercatorPoint _center;
    double _scale = 1;

    std::unique_ptr<Tiles::TileSource> _tileSource;
    std::map<TileId, std::unique_ptr<Slot>> _slots;
    std::map<TileId, std::unique_ptr<Source>> _sources;
    std::vector<TileId> _unfinished; ///< Nearest first.
    std::optional<TileId> _rangeMiddle;
    std::optional<MercatorPoint> _separatedAt;
};
} // namespace Engine
