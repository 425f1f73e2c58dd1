// Prints a hash of the meshes that every zoom-14 tile of a folder is cut into, one line a tile, so that a change to how
// tiles are built can show that it draws the very same vertices, indices and building parts.
// Usage: tile-hash TILES_FOLDER [BUILDS]. The folder holds 14/X/Y.pbf; each tile is built BUILDS times (1 by default),
// which gives a profiler a steady load of nothing but building; then the time and the page faults of one build are
// printed on stderr.
#include "Engine/Storage/Files.h"
#include "Engine/Tiles/TileModel.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class Hash
{
public:
    /// Items as their bytes lie (these types hold no padding), then their count.
    template <typename T>
    void Add(std::span<const T> items)
    {
        Add(std::as_bytes(items));
        const size_t count = items.size();
        Add(std::as_bytes(std::span(&count, 1)));
    }

    /// Eight bytes a step, the last step padded with zeros.
    void Add(std::span<const std::byte> bytes)
    {
        for (size_t at = 0; at < bytes.size(); at += 8)
        {
            uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, std::min<size_t>(8, bytes.size() - at));
            _value = (_value ^ word) * 0x9e3779b97f4a7c15ULL;
            _value ^= _value >> 29;
        }
    }

    /// Flat vertices count as the whole vertices that they stand for, and 16-bit indices as 32-bit ones.
    void Add(const MeshData& mesh)
    {
        const std::vector<Vertex> vertices = mesh.FullVertices();
        Add(std::span(vertices));
        const std::vector<uint32_t> indices = mesh.FullIndices();
        Add(std::span(indices));
        Add(std::span(mesh.SubMeshStarts));
    }

    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 0xcbf29ce484222325ULL;
};

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

uint64_t HashOf(const Tiles::TileModel& model)
{
    Hash hash;
    hash.Add(model.Ground.Data);
    for (const Tiles::District& district : model.Districts)
    {
        hash.Add(district.Roads.Data);
        hash.Add(district.Buildings.Data);
        hash.Add(std::span(district.Parts));
    }
    return hash.Value();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "Usage: %s TILES_FOLDER [BUILDS]\n", argv[0]);
        return 2;
    }
    const int builds = argc == 3 ? std::max(std::stoi(argv[2]), 1) : 1;
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::filesystem::path(argv[1]) / "14"))
        if (file.is_regular_file())
            files.push_back(file.path());
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files)
    {
        const TileId id{14, std::stoi(file.parent_path().filename()), std::stoi(file.stem())};
        const std::string bytes = Files::Read(file).value();
        Hash tile;
        const long faultsBefore = PageFaults();
        const auto start = std::chrono::steady_clock::now();
        for (int build = 0; build < builds; ++build)
        {
            const Tiles::SourceTile source(id, Tiles::DecodeVectorTile(bytes));
            for (int i = 0; i < 16; ++i)
            {
                const Tiles::TileModel model = Tiles::BuildTileModel(source, {16, 4 * id.X + i % 4, 4 * id.Y + i / 4});
                if (build + 1 < builds)
                    continue;
                const uint64_t mesh = HashOf(model);
                tile.Add(std::as_bytes(std::span(&mesh, 1)));
            }
        }
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        std::printf("%d/%d %016llx\n", id.X, id.Y, static_cast<unsigned long long>(tile.Value()));
        if (builds > 1)
            std::fprintf(stderr, "%d/%d: %.2f ms and %.0f page faults a build\n", id.X, id.Y, spent.count() / builds,
                         static_cast<double>(PageFaults() - faultsBefore) / builds);
    }
    return 0;
}
