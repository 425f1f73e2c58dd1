/*
 * Settles the data and cache folders once, on construction, and then turns names into paths inside
 * them. An empty data folder selects the user's XDG locations, a given one holds the cache too,
 * and the default constructor uses a random temporary folder that the destructor removes.
 */
#include "Engine/Storage/Folders.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"
#include "Engine/Storage/Files.h"

#include <cstdlib>
#include <filesystem>

namespace Engine
{
namespace
{
namespace fs = std::filesystem;

std::string UserFolder(const char* variable, std::string_view underHome, std::string_view appName)
{
    // The XDG rules say to ignore a relative path.
    if (const char* chosen = std::getenv(variable); chosen && chosen[0] == '/')
        return Files::Combine(chosen, appName);
    const char* home = std::getenv("HOME");
    // With HOME at /home/u and no usable variable, ".cache" and "app" give /home/u/.cache/app.
    return Files::Combine(Files::Combine(home ? home : ".", underHome), appName);
}

std::string MakePrivateFolder(const std::string& path)
{
    std::error_code error;
    // True only if a folder was made, so one that existed keeps its permissions. Only the last
    // folder of the path is narrowed to its owner.
    if (fs::create_directories(path, error))
        fs::permissions(path, fs::perms::owner_all, error);
    if (error)
        Log::Error("[Folders] Cannot make {}: {}", path, error.message());
    return path;
}
} // namespace

Folders::Folders() : Folders(fs::temp_directory_path() / ("pibbogo-" + ToHex(SecureRandomBytes(8))))
{
    _isTemporary = true;
}

Folders::Folders(const std::string& dataFolder, std::string_view appName)
    : _data(MakePrivateFolder(dataFolder.empty() ? UserFolder("XDG_DATA_HOME", ".local/share", appName) : dataFolder)),
      _cache(MakePrivateFolder(dataFolder.empty() ? UserFolder("XDG_CACHE_HOME", ".cache", appName)
                                                  : Files::Combine(dataFolder, "cache")))
{}

Folders::~Folders()
{
    std::error_code error;
    // The cache lies inside the temporary data folder and goes with it.
    if (_isTemporary)
        fs::remove_all(_data, error);
}

std::string Folders::Data(std::string_view name)
{
    return Files::Combine(Static<Folders>()._data, name);
}

std::string Folders::Cache(std::string_view name)
{
    return Files::Combine(Static<Folders>()._cache, name);
}

std::string Folders::Resources(std::string_view name)
{
    // The link names the running executable, so the result does not depend on the working
    // directory; it is read once.
    static const std::string folder = fs::read_symlink("/proc/self/exe").replace_filename("Resources");
    return Files::Combine(folder, name);
}
} // namespace Engine
