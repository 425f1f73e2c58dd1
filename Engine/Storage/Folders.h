#pragma once

#include <string>
#include <string_view>

namespace Engine
{
/// Where a world keeps its files; a service of that world. A world that was given none gets a temporary folder, which
/// is removed with it.
class Folders
{
public:
    Folders();
    /// Keeps everything under `dataFolder`, the cache in its "cache" folder. An empty text chooses the user's XDG data
    /// and cache folders for `appName`.
    explicit Folders(const std::string& dataFolder, std::string_view appName = "pibbogo");
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders();

    /// The current world's folder for files that must last, or the path of `name` in it.
    static std::string Data(std::string_view name = {});
    /// The current world's folder for files that may be lost, or the path of `name` in it.
    static std::string Cache(std::string_view name = {});
    /// The read-only Resources folder beside the program, or the path of `name` in it. Needs no world.
    static std::string Resources(std::string_view name = {});

    const std::string& DataFolder() const { return _data; }

private:
    std::string _data;
    std::string _cache;
    bool _isTemporary = false;
};
} // namespace Engine
