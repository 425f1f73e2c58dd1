#pragma once

#include "Engine/Scene/Routine.h"

#include <type_traits>

namespace Engine
{
/// Work on one of the world's worker threads. The work sees no world: it must own all that it touches.
/// Dropping the job cancels it if it has not begun, and never waits for it.
class Job
{
public:
    struct State;

    /// Lower priorities run first; equal ones in the order given.
    explicit Job(std::function<void()> work, int priority = 0);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    /// Changes only between frames. Rethrows what the work threw.
    bool IsDone() const;

private:
    std::shared_ptr<State> _state;
};

/// Runs `work` as a `Job` and returns its result. Stopping the routine drops the job.
template <class Work>
Routine<std::invoke_result_t<Work&>> RunJob(Work work, int priority = 0)
{
    const auto result = std::make_shared<std::optional<std::invoke_result_t<Work&>>>();
    const Job job([result, work = std::move(work)]() mutable { result->emplace(work()); }, priority);
    co_await Until([&] { return job.IsDone(); });
    co_return std::move(**result);
}
} // namespace Engine
