#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{
/// Adds the time until the end of the scope to the sum of its name for this frame.
/// It measures the machine, not the world's clock, so no game rule may depend on it.
class ProfilerScope
{
public:
    explicit ProfilerScope(std::string_view name);
    ~ProfilerScope();
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    std::int64_t& _sumNanos;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

namespace Profiler
{
/// The scope that covers each whole frame.
inline constexpr std::string_view MainThread = "Main Thread";

/// What the scopes of this name took in the last finished frame; none when the name was neither declared nor run.
std::optional<std::int64_t> LastFrameNanos(std::string_view name);
/// Makes a scope's name known before it first runs, so that it reads 0 for every frame in which it did not run.
void Declare(std::string_view name);
/// For `World`.
void EndFrame();
} // namespace Profiler
} // namespace Engine
