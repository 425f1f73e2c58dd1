/*
 * Finds a key by searching for it in quotes and reads what stands after the next colon, so text
 * that is cut short or is not JSON still gives a result instead of an error. The Extract functions
 * differ in how they cut and convert that rest, while TryNextJsonObject splits a list into objects
 * that can be handed to them one by one.
 */
#include "Scripts/Network/JsonScanner.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace ZuviQuest::Network::JsonScanner
{
namespace
{
using namespace Engine;

constexpr auto NotFound = std::string_view::npos;

/// What follows the first `mark`; empty when there is none.
std::string_view After(std::string_view text, std::string_view mark)
{
    const auto position = text.find(mark);
    return position == NotFound ? std::string_view() : text.substr(position + mark.size());
}

std::string_view AfterKey(std::string_view json, std::string_view key)
{
    return After(After(json, '"' + std::string(key) + '"'), ":");
}

std::string_view NumberAfterKey(std::string_view json, std::string_view key, std::string_view characters)
{
    auto rest = AfterKey(json, key);
    // With nothing but blanks and quotes left, the search gives npos, which the min cuts to the
    // size, as remove_prefix must not pass the end.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t\""), rest.size()));
    return rest.substr(0, rest.find_first_not_of(characters));
}
} // namespace

bool TryNextJsonObject(std::string_view json, std::size_t& cursor, std::string_view& slice)
{
    const auto start = json.find('{', cursor);
    // In `[{"a":{}},{}]` the depth goes 1, 2, 1, 0, so the first slice is `{"a":{}}` and the
    // cursor stops at the comma.
    std::size_t depth = 0;
    bool inString = false;
    for (auto i = start; i < json.size(); ++i)
    {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (inString && json[i] == '\\')
            ++i;
        else if (json[i] == '"')
            inString = !inString;
        else if (!inString && json[i] == '{')
            ++depth;
        else if (!inString && json[i] == '}' && --depth == 0)
        {
            cursor = i + 1;
            slice = json.substr(start, cursor - start);
            return true;
        }
    }
    cursor = json.size();
    return false;
}

std::string ExtractJsonString(std::string_view json, std::string_view key)
{
    const auto rest = After(AfterKey(json, key), "\"");
    const auto end = rest.find('"');
    return end == NotFound ? std::string() : std::string(rest.substr(0, end));
}

double ExtractJsonDouble(std::string_view json, std::string_view key)
{
    return ParseDouble(NumberAfterKey(json, key, "0123456789.-+eE")).value_or(0);
}

std::int64_t ExtractJsonLong(std::string_view json, std::string_view key)
{
    return ParseInt64(NumberAfterKey(json, key, "0123456789-")).value_or(0);
}

bool ExtractJsonBool(std::string_view json, std::string_view key)
{
    return Text::StartsWithIgnoreCase(Text::TrimStart(AfterKey(json, key)), "true");
}
} // namespace ZuviQuest::Network::JsonScanner
