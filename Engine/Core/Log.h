#pragma once

#include <fmt/format.h>
#include <functional>
#include <string_view>

namespace Engine
{
enum class LogLevel
{
    Message,
    Warning,
    Error
};

/// A world that provides one hears its main thread's log in place of the terminal.
class LogListener
{
public:
    virtual ~LogListener() = default;
    virtual void OnLine(LogLevel level, std::string_view text) = 0;
    /// An exception left a callback or a routine, which is always a fault of ours.
    virtual void OnEscapedException(std::string_view text) = 0;
};

/// A line begins with its tag in square brackets. Never log a token, a password or a query string.
namespace Log
{
void Write(LogLevel level, std::string_view text);
/// Reports the exception that is being handled. Call it inside a catch block only.
void EscapedException(std::string_view where);

template <class... Args>
void Message(fmt::format_string<Args...> format, Args&&... args)
{
    Write(LogLevel::Message, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
} // namespace Log

/// Calls `action`; an exception is logged and ends only that call.
template <class Action>
void Contained(std::string_view where, Action&& action)
{
    try
    {
        action();
    }
    catch (...)
    {
        Log::EscapedException(where);
    }
}
} // namespace Engine
