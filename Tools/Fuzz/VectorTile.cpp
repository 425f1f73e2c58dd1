// Feeds arbitrary bytes to the vector tile decoder, as a tile server or the tile cache would, and cuts what it reads
// into the meshes that the map draws: a tile's shapes are anybody's geometry.
#include "Engine/Tiles/TileModel.h"

#include <cstdint>
#include <exception>

using namespace Engine::Tiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VectorTile features;
    try
    {
        features = DecodeVectorTile({reinterpret_cast<const char*>(data), size});
    }
    catch (const std::exception&)
    {
        return 0;
    }
    // The map's own source zoom: the tile itself, and one of the zoom-16 tiles cut from it.
    const SourceTile source({14, 12919, 8134}, std::move(features));
    static_cast<void>(BuildTileModel(source, {14, 12919, 8134}));
    static_cast<void>(BuildTileModel(source, {16, 4 * 12919 + 1, 4 * 8134 + 2}));
    return 0;
}
