#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
/// The lasting key-value store; a service of the world, which game code reaches through `Prefs`.
///
/// Changes show at once and reach the disk, all or none, at `Save` and when the store closes. A failed save is logged,
/// loses nothing already stored and is tried again by the next one. An unreadable file is set aside under another name.
class Preferences
{
public:
    /// Opens the store of the current world's data folder (`FileIn`).
    Preferences();
    /// Needs no world, so it may open on one thread a store that another then uses.
    explicit Preferences(const std::string& path);
    ~Preferences();

    /// The path of the store of a data folder.
    static std::string FileIn(const std::string& dataFolder);

    /// A key that is missing, or holds another type, reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Sorted.
    std::vector<std::string> Keys() const;

    /// False when the changes could not be written.
    bool Save();
    /// Forgets the changes since the last save, as a crash would.
    void DiscardUnsaved();

private:
    struct Store;
    std::unique_ptr<Store> _store;
};

/// The current world's `Preferences`.
namespace Prefs
{
Preferences& Current();
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
bool Save();
} // namespace Prefs
} // namespace Engine
