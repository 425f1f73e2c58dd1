#pragma once

#include "Engine/Core/Json.h"

namespace Engine
{
/// The program's addresses, ids and switches: one flat object whose keys and types are fixed by the defaults in
/// Assets/settings.json. In a text, "{sandbox}" stands for the setting "sandbox.host".
///
/// Each world has its own, as a service. The changing operations answer with an error that names the key, or with
/// nothing when all went well; after an error nothing has changed.
class Settings
{
public:
    /// Starts from the defaults in the Resources folder beside the program. Throws if they cannot be read.
    Settings();
    explicit Settings(Json defaults);

    [[nodiscard]] std::optional<std::string> Override(const Json& values);
    [[nodiscard]] std::optional<std::string> OverrideFromFile(const std::string& path);
    /// "key=value", as on a command line; the value is read as the key's type.
    [[nodiscard]] std::optional<std::string> OverrideFromText(std::string_view assignment);
    /// Throws where `Override` would answer with an error.
    void Set(std::string_view key, Json value);

    /// Every key with its current value, "{sandbox}" not yet expanded.
    const Json& All() const { return _values; }

    /// The current world's settings.
    static Settings& Current();
    /// These read the current world's settings. A key without a default is a programming error and throws.
    static std::string Text(std::string_view key);
    static int Int(std::string_view key);
    static double Number(std::string_view key);
    static bool Bool(std::string_view key);
    static const Json& Value(std::string_view key);

private:
    Json _defaults;
    Json _values;
};
} // namespace Engine
