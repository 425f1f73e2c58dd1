#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Picks values out of JSON text without parsing it, for lists of flat objects and error bodies that may not be JSON at
/// all. A key is found by plain, case-sensitive search at any depth, and whatever fails reads as empty, 0 or false.
namespace ZuviQuest::Network::JsonScanner
{
/// The next outermost "{...}" from `cursor` on, which moves past it (or to the end when there is none).
bool TryNextJsonObject(std::string_view json, std::size_t& cursor, std::string_view& slice);

/// The first quoted text after the key's colon, not unescaped.
std::string ExtractJsonString(std::string_view json, std::string_view key);
/// A bare or quoted number on the same line as the key's colon.
double ExtractJsonDouble(std::string_view json, std::string_view key);
std::int64_t ExtractJsonLong(std::string_view json, std::string_view key);
/// True for a bare "true" in any case.
bool ExtractJsonBool(std::string_view json, std::string_view key);
} // namespace ZuviQuest::Network::JsonScanner
