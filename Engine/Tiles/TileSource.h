#pragma once

#include "Engine/Scene/Routine.h"
#include "Engine/Tiles/Mercator.h"
#include "Engine/Tiles/TileModel.h"

#include <memory>

namespace Engine::Tiles
{
class TileCache;

using Features = std::shared_ptr<const SourceTile>;

/// A decoded source tile, or else why there is none.
struct LoadedTile
{
    Tiles::Features Features;
    std::string Error;
};

/// Gets source tiles from the disk cache or the tile service, and decodes and prepares them off the main thread.
class TileSource
{
public:
    /// In `urlTemplate`, "{z}", "{x}" and "{y}" stand for a tile's address.
    TileSource(std::string urlTemplate, std::int64_t cacheBytes);

    /// An old cached tile is asked for again, but still serves when the service does not answer.
    Routine<LoadedTile> Load(TileId tile) const;

private:
    std::string _urlTemplate;
    std::shared_ptr<TileCache> _cache;
};
} // namespace Engine::Tiles
