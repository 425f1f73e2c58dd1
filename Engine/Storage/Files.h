#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Small file operations that report failure by their result and never throw. Bytes travel in `std::string`.
namespace Engine::Files
{
std::optional<std::string> Read(const std::string& path);

enum class Access
{
    Default,
    OwnerOnly
};

/// Replaces the file in one step, making its folder if need be: after a failure the old content is still there. A
/// success also removes the drafts that earlier writes of the same file left when they were killed.
bool Write(const std::string& path, std::string_view bytes, Access access = Access::Default);
bool Append(const std::string& path, std::string_view bytes);

/// True for a file, not for a folder.
bool Exists(const std::string& path);
std::optional<std::int64_t> Size(const std::string& path);
/// True when the file is gone afterwards, also if it never was there.
bool Delete(const std::string& path);
/// Both replace the target.
bool Move(const std::string& from, const std::string& to);
bool Copy(const std::string& from, const std::string& to);
/// Makes the folder and its parents. True when it exists afterwards.
bool CreateFolder(const std::string& path);
/// The full paths of the files directly in a folder, sorted.
std::vector<std::string> List(const std::string& folder);

/// folder + "/" + name.
std::string Combine(std::string_view folder, std::string_view name);
std::string FileName(std::string_view path);
std::string FolderOf(std::string_view path);
} // namespace Engine::Files
