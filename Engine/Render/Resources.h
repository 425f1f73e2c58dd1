#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

/// The read-only files shipped with the program, addressed by paths such as "PibboGo/Icon_Bag".
/// A missing resource is never an error: every look-up just comes back empty.
namespace Engine::Resources
{

/// The "Resources" folder beside the executable.
const std::filesystem::path& Root();

/// The file at `path` with the first of `extensions` that exists. Paths that leave the folder find nothing.
std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<std::string_view> extensions = {""});

/// The bytes of the file that `Find` finds.
std::optional<std::string> Read(std::string_view path, std::initializer_list<std::string_view> extensions = {""});

} // namespace Engine::Resources
