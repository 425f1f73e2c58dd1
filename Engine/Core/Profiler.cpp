/*
 * Times are summed per scope name in a map owned by the current world. A scope adds to the running
 * sum as it ends, and the end of the frame moves that sum to where readers look, so they see
 * finished frames.
 */
#include "Engine/Core/Profiler.h"

#include "Engine/Core/Services.h"

#include <map>
#include <utility>

namespace Engine
{
namespace
{
struct Sum
{
    std::int64_t ThisFrame = 0;
    std::int64_t LastFrame = 0;
};

using Sums = std::map<std::string, Sum, std::less<>>;

Sum& SumOf(std::string_view name)
{
    Sums& sums = Static<Sums>();
    const auto found = sums.find(name);
    // A map never moves its nodes, so the reference that a scope holds stays good while other
    // names are added.
    return found != sums.end() ? found->second : sums[std::string(name)];
}
} // namespace

ProfilerScope::ProfilerScope(std::string_view name) : _sumNanos(SumOf(name).ThisFrame) {}

ProfilerScope::~ProfilerScope()
{
    _sumNanos += std::chrono::nanoseconds(std::chrono::steady_clock::now() - _start).count();
}

std::optional<std::int64_t> Profiler::LastFrameNanos(std::string_view name)
{
    const Sums& sums = Static<Sums>();
    const auto found = sums.find(name);
    return found == sums.end() ? std::nullopt : std::optional(found->second.LastFrame);
}

void Profiler::Declare(std::string_view name)
{
    SumOf(name);
}

void Profiler::EndFrame()
{
    for (auto& [name, sum] : Static<Sums>())
        sum.LastFrame = std::exchange(sum.ThisFrame, 0);
}
} // namespace Engine
