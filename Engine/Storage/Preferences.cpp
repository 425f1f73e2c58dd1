/*
 * Keeps preferences in memory and mirrors them to an SQLite table. Opening reads the rows into a
 * map; lookups and changes then touch only that map, while a set notes the changed keys. `Save`
 * writes those keys in one transaction and empties the set only once it has committed. The
 * functions in `Prefs` pass each call to the current world's store. Nothing here takes a lock, so
 * calls from several threads must not overlap.
 */
#include "Engine/Storage/Preferences.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"

#include <map>
#include <set>
#include <sqlite3.h>
#include <variant>

namespace Engine
{
namespace
{
constexpr int BusyTimeoutMilliseconds = 250;
// With a write-ahead log at NORMAL a commit is atomic and waits for no disk.
constexpr const char* SetUpSql = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA secure_delete = ON;"
                                 "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)";

using Value = std::variant<int, float, std::string>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Goes by the byte count, so text with zero bytes inside stays whole. SQLite gives a null pointer
// for NULL and for an empty blob; both read as empty text.
std::string TextAt(sqlite3_stmt* row, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(row, column))) : "";
}

// The `value` column declares no type, so SQLite converts nothing bound to it: a float of 2 is
// kept as a REAL and returns as a float, not as an int.
Value ValueAt(sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column))
    {
    case SQLITE_INTEGER: return sqlite3_column_int(row, column);
    case SQLITE_FLOAT: return float(sqlite3_column_double(row, column));
    default: return TextAt(row, column);
    }
}

// SQLite counts parameters from 1. SQLITE_TRANSIENT makes it copy the text at once, as
// `WriteUnsaved` passes the key as a temporary `Value` that is gone before the statement runs.
void Bind(sqlite3_stmt* statement, int index, const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else if (const auto* whole = std::get_if<int>(&value))
        sqlite3_bind_int(statement, index, *whole);
    else
        sqlite3_bind_double(statement, index, std::get<float>(value));
}
} // namespace

struct Preferences::Store
{
    std::string Path;
    // Closing fails while a statement is not finalized, so every `Statement` must be gone before
    // this is reset.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> Database{nullptr, sqlite3_close};
    std::map<std::string, Value, std::less<>> Values;
    // Keys only: one that is also in `Values` is to be written, one that is not is to be deleted.
    std::set<std::string> Unsaved;

    bool Execute(const char* sql) const
    {
        return sqlite3_exec(Database.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    Statement Prepare(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(Database.get(), sql, -1, &statement, nullptr);
        return {statement, sqlite3_finalize};
    }

    /// Opens the file and reads all of it. Answers with SQLite's code.
    int Load()
    {
        sqlite3* database = nullptr;
        const int opened = sqlite3_open(Path.c_str(), &database);
        // Owned even when opening failed, since SQLite usually still hands out a handle that must
        // be closed. On a reload this closes the previous connection.
        Database.reset(database);
        Values.clear();
        sqlite3_busy_timeout(database, BusyTimeoutMilliseconds);
        if (opened != SQLITE_OK || !Execute(SetUpSql))
            return sqlite3_errcode(database);
        const Statement rows = Prepare("SELECT key, value FROM preferences");
        if (!rows)
            return sqlite3_errcode(database);
        int step = SQLITE_OK;
        while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
            Values[TextAt(rows.get(), 0)] = ValueAt(rows.get(), 1);
        return step == SQLITE_DONE ? SQLITE_OK : step;
    }

    // Closes the file, then renames it to the first free name: ".unreadable", then ".unreadable2",
    // ".unreadable3" and so on. Only the move of the main file decides the result.
    bool SetAside()
    {
        Database.reset();
        std::string aside = Path + ".unreadable";
        for (int number = 2; Files::Exists(aside); ++number)
            aside = Path + ".unreadable" + std::to_string(number);
        Log::Error("[Preferences] The store is unreadable; setting it aside as {}", aside);
        // The write-ahead log belongs to the old file and must not lie beside the new one. There
        // may be none, so the result is ignored.
        Files::Move(Path + "-wal", aside + "-wal");
        return Files::Move(Path, aside);
    }

    void Open()
    {
        int result = Load();
        // Other codes, such as SQLITE_BUSY from a lock held longer than the timeout, leave the
        // file in place. After a move, the second load creates an empty store.
        if ((result == SQLITE_NOTADB || result == SQLITE_CORRUPT || result == SQLITE_ERROR) && SetAside())
            result = Load();
        if (result == SQLITE_OK)
            return;
        // What could not be read must not be overwritten with defaults, so this run writes nothing.
        Log::Error("[Preferences] Cannot open {}: {}", Path, sqlite3_errstr(result));
        Database.reset();
    }

    bool WriteUnsaved() const
    {
        const Statement replace = Prepare("REPLACE INTO preferences VALUES (?, ?)");
        const Statement remove = Prepare("DELETE FROM preferences WHERE key = ?");
        if (!replace || !remove)
            return false;
        for (const std::string& key : Unsaved)
        {
            const auto entry = Values.find(key);
            sqlite3_stmt* statement = entry == Values.end() ? remove.get() : replace.get();
            Bind(statement, 1, key);
            if (entry != Values.end())
                Bind(statement, 2, entry->second);
            if (sqlite3_step(statement) != SQLITE_DONE)
                return false;
            // A statement must be reset before it can be bound and run for the next key.
            sqlite3_reset(statement);
        }
        return true;
    }

    template <class T>
    T Get(std::string_view key, T fallback) const
    {
        const auto entry = Values.find(key);
        const T* value = entry == Values.end() ? nullptr : std::get_if<T>(&entry->second);
        return value ? *value : fallback;
    }

    void Set(std::string_view key, Value value)
    {
        const auto [entry, isNew] = Values.try_emplace(std::string(key));
        // A new entry starts as the int 0, so comparing alone would miss `SetInt(key, 0)` on a
        // missing key. Values of different types are unequal, so 1 replaced by 1.0f is saved too.
        if (isNew || entry->second != value)
            Unsaved.insert(entry->first);
        entry->second = std::move(value);
    }
};

Preferences::Preferences() : Preferences(FileIn(Folders::Data())) {}

Preferences::Preferences(const std::string& path) : _store(std::make_unique<Store>())
{
    Files::CreateFolder(Files::FolderOf(path));
    _store->Path = path;
    _store->Open();
}

// A failure here can only be logged. The connection closes afterwards, with `_store`.
Preferences::~Preferences()
{
    Save();
}

std::string Preferences::FileIn(const std::string& dataFolder)
{
    return Files::Combine(dataFolder, "preferences.db");
}

int Preferences::GetInt(std::string_view key, int fallback) const
{
    return _store->Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const
{
    return _store->Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const
{
    return _store->Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value)
{
    _store->Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value)
{
    _store->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    _store->Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const
{
    return _store->Values.contains(key);
}

// A key that was set but never saved is noted as well; its DELETE then matches no row, which is no
// error.
void Preferences::DeleteKey(std::string_view key)
{
    if (_store->Values.erase(std::string(key)) > 0)
        _store->Unsaved.emplace(key);
}

std::vector<std::string> Preferences::Keys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : _store->Values)
        keys.push_back(key);
    return keys;
}

bool Preferences::Save()
{
    Store& store = *_store;
    if (store.Unsaved.empty())
        return true;
    if (!store.Database)
        return false;
    // IMMEDIATE takes the write lock at the start, so a busy file fails before anything is
    // written. Each step runs only if the one before it succeeded.
    if (store.Execute("BEGIN IMMEDIATE") && store.WriteUnsaved() && store.Execute("COMMIT"))
    {
        store.Unsaved.clear();
        return true;
    }
    // The message is read before ROLLBACK, which would replace it. `Unsaved` stays as it is for
    // the next attempt.
    Log::Error("[Preferences] Cannot save: {}", sqlite3_errmsg(store.Database.get()));
    store.Execute("ROLLBACK");
    return false;
}

// Reading the file again restores the old values, and also gives a store that failed to open
// another try.
void Preferences::DiscardUnsaved()
{
    _store->Unsaved.clear();
    _store->Open();
}

namespace Prefs
{
Preferences& Current()
{
    return Static<Preferences>();
}

int GetInt(std::string_view key, int fallback)
{
    return Current().GetInt(key, fallback);
}

float GetFloat(std::string_view key, float fallback)
{
    return Current().GetFloat(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    return Current().GetString(key, fallback);
}

void SetInt(std::string_view key, int value)
{
    Current().SetInt(key, value);
}

void SetFloat(std::string_view key, float value)
{
    Current().SetFloat(key, value);
}

void SetString(std::string_view key, std::string_view value)
{
    Current().SetString(key, value);
}

bool HasKey(std::string_view key)
{
    return Current().HasKey(key);
}

void DeleteKey(std::string_view key)
{
    Current().DeleteKey(key);
}

bool Save()
{
    return Current().Save();
}
} // namespace Prefs
} // namespace Engine
