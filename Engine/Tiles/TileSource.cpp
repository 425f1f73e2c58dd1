/*
 * Turns a tile's address into a decoded tile, trying the disk cache, then the service, then an
 * outdated cached copy. Cache reads, decoding and cache writes run inside jobs, while `Load`
 * awaits each step in turn. Failures travel as a null `Features` with an error text.
 */
#include "Engine/Tiles/TileSource.h"

#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Storage/Folders.h"
#include "Engine/Tiles/TileCache.h"

namespace Engine::Tiles
{
namespace
{
constexpr float TimeoutSeconds = 20;
constexpr std::int64_t FreshSeconds = 14 * 24 * 3600;

/// Stops a download that could never be a tile.
struct TileBody : HttpSink
{
    std::string Bytes;

    bool ReceiveData(std::string_view chunk) override { return Bytes.append(chunk).size() <= MaxTileBytes; }
};

struct CachedTile
{
    LoadedTile Tile;
    std::int64_t StoredAt = 0;
};

// Parsing faults thrown as standard exceptions become the tile's `Error`, so a damaged tile counts
// as one that could not be had.
LoadedTile Decode(TileId tile, std::string_view bytes)
{
    try
    {
        return {std::make_shared<const SourceTile>(tile, DecodeVectorTile(bytes)), {}};
    }
    catch (const std::exception& error)
    {
        return {nullptr, std::string("unreadable: ") + error.what()};
    }
}

CachedTile ReadCached(TileCache& cache, TileId tile, const std::string& url)
{
    const auto entry = cache.Find(url);
    // A miss and an unreadable entry both leave `Features` null, so either leads to a download.
    return entry ? CachedTile{Decode(tile, entry->Bytes), entry->StoredAt} : CachedTile{};
}

/// A null cache keeps nothing.
LoadedTile DecodeAndCache(TileCache* cache, TileId id, const std::string& url, const TileCache::Entry& entry)
{
    LoadedTile tile = Decode(id, entry.Bytes);
    // Bytes that fail to decode are not stored, so they cannot replace an older entry that still
    // reads.
    if (tile.Features && cache)
        cache->Store(url, entry);
    return tile;
}
} // namespace

TileSource::TileSource(std::string urlTemplate, std::int64_t cacheBytes)
    : _urlTemplate(std::move(urlTemplate)), _cache(std::make_shared<TileCache>(Folders::Cache("tiles.db"), cacheBytes))
{}

// `_cache` is read again after the awaits, so the source must outlive the routine.
Routine<LoadedTile> TileSource::Load(TileId tile) const
{
    std::string url = Text::Replace(_urlTemplate, "{z}", std::to_string(tile.Zoom));
    url = Text::Replace(Text::Replace(url, "{x}", std::to_string(tile.X)), "{y}", std::to_string(tile.Y));

    const CachedTile cached = co_await RunJob([cache = _cache, tile, url] { return ReadCached(*cache, tile, url); });
    // An entry 13 days old is returned here; one of exactly 14 days is fetched again.
    if (cached.Tile.Features && cached.StoredAt > Time::UnixSeconds() - FreshSeconds)
        co_return cached.Tile;

    const auto body = std::make_shared<TileBody>();
    const HttpResponse response = co_await Http::Send({.Url = url, .TimeoutSeconds = TimeoutSeconds, .Sink = body});
    LoadedTile fetched{nullptr, response.Error};
    if (response.IsSuccess())
    {
        TileCache::Entry entry{std::move(body->Bytes), Time::UnixSeconds()};
        const auto cache = Text::Contains(response.Header("Cache-Control"), "no-store") ? nullptr : _cache;
        fetched = co_await RunJob(
            [cache, tile, url, entry = std::move(entry)] { return DecodeAndCache(cache.get(), tile, url, entry); });
    }
    // The fetch error reaches the caller only when no cached tile can stand in.
    co_return fetched.Features || !cached.Tile.Features ? fetched : cached.Tile;
}
} // namespace Engine::Tiles
