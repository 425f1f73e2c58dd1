/*
 * Turns the arguments into options whose Launch is ready for the application, or into an exit
 * code. Settings are built up in layers: the defaults, then the JSON file, then the --set
 * assignments, then the shorthand options from Options.def, so a later layer overrides an earlier
 * one. Parsing only collects the texts, and they are applied and checked once it has succeeded.
 */
#include "App/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>

namespace App
{
namespace
{
constexpr int UsageExitCode = 2;

using Assignments = std::vector<std::string>;

// The callbacks hold the assignments by reference and run inside parse(), so the vector must live
// until that returns.
void AddSettingOptions([[maybe_unused]] CLI::App& parser, [[maybe_unused]] Assignments& assignments)
{
// The setting must be a string literal, as it is joined to the "=" beside it: setting "a.b" with
// the text 5 gives "a.b=5".
#define OPTION(name, value, setting, help)                                                                             \
    parser                                                                                                             \
        .add_option_function<std::string>(                                                                             \
            name, [&](const std::string& text) { assignments.push_back(setting "=" + text); }, help)                   \
        ->type_name(value);
#define FLAG(name, setting, help) parser.add_flag_callback(name, [&] { assignments.push_back(setting "=true"); }, help);
#include "App/Options.def"
#undef OPTION
#undef FLAG
}

/// The settings whose type alone does not make them usable.
std::optional<std::string> RefusedValue(const Engine::Settings& settings)
{
    // At no interval at all the socket would ping every frame.
    constexpr auto ping = "api.socketPingSeconds";
    // Written as !(seconds > 0) so that NaN is refused too; seconds <= 0 would let it through.
    if (const double seconds = settings.All()[ping].Double(); !(seconds > 0) || !std::isfinite(seconds))
        return fmt::format("The setting \"{}\" must be a number of seconds above 0", ping);
    return std::nullopt;
}

std::optional<std::string> ApplySettings(Engine::Settings& settings, const std::string& file,
                                         const Assignments& assignments)
{
    auto error = file.empty() ? std::nullopt : settings.OverrideFromFile(file);
    // Stops at the first error and leaves the later assignments unapplied.
    for (auto next = assignments.begin(); !error && next != assignments.end(); ++next)
        error = settings.OverrideFromText(*next);
    return error ? error : RefusedValue(settings);
}
} // namespace

std::variant<CommandLine, int> ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine options;
    Launch& launch = options.Launch;
    std::string settingsFile;
    Assignments assignments, shorthands;

    CLI::App parser("PibboGo: walk a live street map with a toon companion. F1 in the window lists the keys.",
                    "pibbogo");
    parser.add_option("link", launch.Link, "A pibbogo:// link; it goes to the running app if there is one");
    parser.add_option("--scene", launch.Scene, "The scene to start")->check(CLI::IsMember(SceneNames()));
    parser.add_option("--data-dir", launch.DataFolder, "Keep all data here, not in the XDG folders")->type_name("DIR");
    parser.add_option("--settings", settingsFile, "A JSON file that overrides the default settings")->type_name("FILE");
    // Without extra arguments each --set takes one value, so a link that follows it is still read
    // as the link.
    parser.add_option("--set", assignments, "Override one setting")->type_name("KEY=VALUE")->allow_extra_args(false);
    AddSettingOptions(parser, shorthands);
    parser.add_flag("--headless", options.IsHeadless, "Run without a display");
    parser.add_option("--quit-after", options.QuitAfterSeconds, "End the run after this long")->type_name("SECONDS");
    parser.add_option("--screenshot", options.Screenshot, "Save the last frame as a PNG")->type_name("FILE");
    try
    {
        parser.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // Asking for help also arrives as a ParseError, with exit code 0. Every other code becomes
        // 2.
        return parser.exit(error) == 0 ? 0 : UsageExitCode;
    }

    // Appended last, so a shorthand beats a --set of the same key wherever the two stood on the
    // command line.
    assignments.insert(assignments.end(), shorthands.begin(), shorthands.end());
    if (const auto error = ApplySettings(launch.Settings, settingsFile, assignments))
    {
        fmt::print(stderr, "{}\n", *error);
        return UsageExitCode;
    }
    return options;
}
} // namespace App
