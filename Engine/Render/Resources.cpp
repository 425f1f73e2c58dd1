#include "Engine/Render/Resources.h"

#include "Engine/Storage/Folders.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine::Resources
{
namespace fs = std::filesystem;

const fs::path& Root()
{
    static const fs::path root = Folders::Resources();
    return root;
}

std::optional<fs::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    const fs::path relative(path);
    if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end())
        return std::nullopt;

    for (const auto extension : extensions)
    {
        auto file = Root() / relative;
        file += extension;
        std::error_code ignored;
        if (fs::is_regular_file(file, ignored))
            return file;
    }
    return std::nullopt;
}

std::optional<std::string> Read(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    const auto file = Find(path, extensions);
    if (!file)
        return std::nullopt;
    const std::ifstream stream(*file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

} // namespace Engine::Resources
