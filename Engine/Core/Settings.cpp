/*
 * Holds a set of default values and a working copy of it. Changes from a file, a command line or
 * code all pass through one check against the defaults before they are merged, and the static
 * readers look up the working copy of the current world.
 */
#include "Engine/Core/Settings.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"

#include <stdexcept>

namespace Engine
{
namespace
{
Parsed<Json> ReadObject(const std::string& path)
{
    const auto text = Files::Read(path);
    if (!text)
        return {std::nullopt, Format("Cannot read the settings file {}", path)};
    const auto document = Json::Parse(*text);
    if (!document || !document->IsObject())
        return {std::nullopt, Format("{}: {}", path, Text::OrIfEmpty(document.Error, "Expected a JSON object"))};
    return document;
}

Json ReadDefaults()
{
    const auto defaults = ReadObject(Folders::Resources("settings.json"));
    if (!defaults)
        throw std::runtime_error(defaults.Error);
    return *defaults;
}

std::string_view TypeOf(const Json& value)
{
    // Indexed by the kind's number, so the order must follow that of the JSON kinds.
    constexpr std::string_view names[] = {"null", "true or false", "a number", "a text", "a list", "an object"};
    return value.IsInteger() ? "a whole number" : names[int(value.Kind())];
}

std::string UnknownKey(std::string_view key)
{
    return Format("Unknown setting \"{}\"", key);
}
} // namespace

Settings::Settings() : Settings(ReadDefaults()) {}

// The working copy is made from the member, not from the parameter, which has been moved from by
// then; this needs `_defaults` to be declared first.
Settings::Settings(Json defaults) : _defaults(std::move(defaults)), _values(_defaults) {}

std::optional<std::string> Settings::Override(const Json& values)
{
    // Every entry is checked before any is merged, so one bad key leaves all the values as they
    // were.
    for (const auto& [key, value] : values.Members())
    {
        const Json* standard = _defaults.Find(key);
        if (!standard)
            return UnknownKey(key);
        // A whole-number default refuses a fraction: where the default is 3, 1.5 is an error.
        if (value.Kind() != standard->Kind() || (standard->IsInteger() && !value.IsInteger()))
            return Format("The setting \"{}\" must be {}", key, TypeOf(*standard));
    }
    _values.Merge(values);
    return std::nullopt;
}

std::optional<std::string> Settings::OverrideFromFile(const std::string& path)
{
    const auto values = ReadObject(path);
    return values ? Override(*values) : values.Error;
}

std::optional<std::string> Settings::OverrideFromText(std::string_view assignment)
{
    // The first '=' divides key from value, so a value may itself contain '='.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        return Format("Expected key=value, not \"{}\"", assignment);
    const std::string key(assignment.substr(0, equals));
    const std::string_view value = assignment.substr(equals + 1);
    // A text setting takes the characters as they are, without quotes, so 5 stays the text "5";
    // other settings have the value parsed as JSON.
    return Override({{key, _defaults[key].IsText() ? Json(value) : Json::ParseOrNull(value)}});
}

void Settings::Set(std::string_view key, Json value)
{
    if (const auto error = Override({{std::string(key), std::move(value)}}))
        throw std::invalid_argument(*error);
}

Settings& Settings::Current()
{
    // Made from the defaults on first use when the world was given no settings.
    return Static<Settings>();
}

std::string Settings::Text(std::string_view key)
{
    // The inserted host is not searched again, so a "{sandbox}" inside it would stay.
    return Text::Replace(Value(key).Text(), "{sandbox}", Current()._values["sandbox.host"].Text());
}

int Settings::Int(std::string_view key)
{
    return Value(key).Int();
}

double Settings::Number(std::string_view key)
{
    return Value(key).Double();
}

bool Settings::Bool(std::string_view key)
{
    return Value(key).Bool();
}

const Json& Settings::Value(std::string_view key)
{
    const Json* value = Current()._values.Find(key);
    if (!value)
        throw std::invalid_argument(UnknownKey(key));
    return *value;
}
} // namespace Engine
