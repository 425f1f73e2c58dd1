/*
 * Keeps tiles in an SQLite file with two tables, one for the bytes and one for the order of use.
 * Find and Store hold the mutex throughout, hash the address into the key and send their SQL
 * through Run. Failures are not reported: a failed lookup looks like a miss and a failed write is
 * dropped.
 */
#include "Engine/Tiles/TileCache.h"

#include "Engine/Core/Crypto.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <utility>

namespace Engine::Tiles
{
namespace
{
// Use is recorded in a table of its own, so that reading a tile does not rewrite it.
constexpr const char* Schema = R"(
    PRAGMA auto_vacuum = FULL;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = OFF;
    CREATE TABLE IF NOT EXISTS tiles (key TEXT PRIMARY KEY, stored_at INTEGER, bytes BLOB);
    CREATE TABLE IF NOT EXISTS uses (turn INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT UNIQUE, size INTEGER);
    CREATE TRIGGER IF NOT EXISTS evict AFTER DELETE ON uses BEGIN DELETE FROM tiles WHERE key = old.key; END;)";
constexpr const char* Select = "SELECT bytes, stored_at FROM tiles WHERE key = ?";
constexpr const char* Insert = "REPLACE INTO tiles VALUES (?, ?, ?)";
// A key used again gets a new, higher turn. SQLite fires no delete trigger for a row that REPLACE
// removes unless recursive_triggers is on, so the tile itself stays.
constexpr const char* RecordUse = "REPLACE INTO uses (key, size) VALUES (?, ?)";
// Sums sizes from the newest use back. With room for 1000 and sizes 400, 500 and 300, newest
// first, the totals are 400, 900 and 1200, so only the third goes, and the trigger deletes its
// tile.
constexpr const char* Evict = R"(
    DELETE FROM uses WHERE turn IN
        (SELECT turn FROM (SELECT turn, sum(size) OVER (ORDER BY turn DESC) AS total FROM uses) WHERE total > ?))";

/// What a row costs beyond its tile, so that even empty tiles cannot pile up.
constexpr std::int64_t RowBytes = 256;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Keys are bound as blobs too. SQLite never finds a blob equal to text, so every query must bind
// them this way. The bytes are not copied and must outlive the statement.
void Bind(sqlite3_stmt* statement, int index, const std::string& bytes)
{
    sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

void Bind(sqlite3_stmt* statement, int index, std::int64_t number)
{
    sqlite3_bind_int64(statement, index, number);
}

/// The statement at its first row; null when it gives none or fails.
template <class... Values>
Statement Run(sqlite3* database, const char* sql, const Values&... values)
{
    sqlite3_stmt* prepared = nullptr;
    if (!database || sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK)
        return {nullptr, sqlite3_finalize};
    Statement statement(prepared, sqlite3_finalize);
    int index = 0;
    (Bind(prepared, ++index, values), ...);
    if (sqlite3_step(prepared) != SQLITE_ROW)
        statement.reset();
    return statement;
}
} // namespace

TileCache::TileCache(std::string path, std::int64_t maxBytes) : _path(std::move(path)), _maxBytes(maxBytes) {}

TileCache::~TileCache()
{
    sqlite3_close(_database);
}

std::optional<TileCache::Entry> TileCache::Find(const std::string& url)
{
    const std::scoped_lock lock(_mutex);
    const std::string key = Sha256Hex(url);
    Statement row = Run(Database(), Select, key);
    if (!row)
        return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), 0));
    Entry entry{{bytes, bytes + sqlite3_column_bytes(row.get(), 0)}, sqlite3_column_int64(row.get(), 1)};
    // The column's memory belongs to the statement, so the entry is copied out before this.
    row.reset();
    Run(_database, RecordUse, key, std::ssize(entry.Bytes) + RowBytes);
    return entry;
}

void TileCache::Store(const std::string& url, const Entry& entry)
{
    const std::scoped_lock lock(_mutex);
    const std::string key = Sha256Hex(url);
    // The use goes first: a use without a tile still ages out, while a tile without a use would
    // never be evicted.
    Run(Database(), RecordUse, key, std::ssize(entry.Bytes) + RowBytes);
    Run(_database, Insert, key, entry.StoredAt, entry.Bytes);
    Run(_database, Evict, _maxBytes);
}

sqlite3* TileCache::Database()
{
    // Opening is tried once per cache, with one more go after deleting the file. If both fail, the
    // null handle makes every Run give nothing.
    if (!std::exchange(_hasTriedOpening, true) && !TryOpen())
    {
        std::remove(_path.c_str());
        TryOpen();
    }
    return _database;
}

bool TileCache::TryOpen()
{
    if (sqlite3_open(_path.c_str(), &_database) == SQLITE_OK &&
        sqlite3_exec(_database, Schema, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // SQLite usually hands out a handle even when opening fails, so it has to be closed here as
    // well.
    sqlite3_close(std::exchange(_database, nullptr));
    return false;
}
} // namespace Engine::Tiles
