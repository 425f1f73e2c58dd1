#include "Engine/Render/Resources.h"

#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"

#include <algorithm>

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
    // Read at once into room of the file's size: streamed, the bytes of a large picture were copied as often again.
    return file ? Files::Read(file->string()) : std::nullopt;
}

} // namespace Engine::Resources
