#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace Engine::Tiles
{
/// Downloaded tiles on disk. When they outgrow their room, those used longest ago go first.
///
/// Safe on any thread; the file is opened at first use. A file that cannot be used is replaced, and failing that the
/// cache simply holds nothing.
class TileCache
{
public:
    struct Entry
    {
        std::string Bytes;
        std::int64_t StoredAt = 0; ///< Unix seconds.
    };

    TileCache(std::string path, std::int64_t maxBytes);
    ~TileCache();

    /// Only a digest of the address is stored, since it may hold an access key.
    std::optional<Entry> Find(const std::string& url);
    void Store(const std::string& url, const Entry& entry);

private:
    sqlite3* Database();
    bool TryOpen();

    std::string _path;
    std::int64_t _maxBytes;
    std::mutex _mutex;
    sqlite3* _database = nullptr;
    bool _hasTriedOpening = false;
};
} // namespace Engine::Tiles
