/*
 * Sends each log line to the current LogListener service or, when there is none, to a colored
 * logger on stderr that is built on first use. Escaped exceptions are turned into text and take
 * the same path.
 */
#include "Engine/Core/Log.h"

#include "Engine/Core/Services.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace Engine::Log
{
namespace
{
spdlog::logger& Terminal()
{
    static spdlog::logger logger = [] {
        spdlog::logger made("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made.set_pattern("%H:%M:%S.%e %^%-7l%$ %v");
        return made;
    }();
    return logger;
}

// Rethrows to regain the exception's type, so it must run while one is being handled; otherwise
// the bare throw terminates the program.
std::string DescribeCurrentException()
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}
} // namespace

void Write(LogLevel level, std::string_view text)
{
    // Indexed by LogLevel, so the order must match that enum.
    constexpr spdlog::level::level_enum Levels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    if (auto* listener = FindService<LogListener>())
        listener->OnLine(level, text);
    else
        Terminal().log(Levels[int(level)], text);
}

void EscapedException(std::string_view where)
{
    const std::string text = fmt::format("[Engine] Exception in {}: {}", where, DescribeCurrentException());
    Write(LogLevel::Error, text);
    if (auto* listener = FindService<LogListener>())
        listener->OnEscapedException(text);
}
} // namespace Engine::Log
