#pragma once

#include "Engine/Scene/Routine.h"

#include <vector>

namespace Engine
{
class Component;

/// Runs a world's routines. Private to the scene module; see `Component::Start` and `World::Spawn`.
class Scheduler
{
public:
    static Scheduler& Current();

    /// Runs `routine` to its first wait. `owner` may be null; `keepAlive` is held until the routine has ended.
    RoutineHandle Start(Routine<> routine, Component* owner, std::shared_ptr<void> keepAlive);
    void Stop(std::shared_ptr<Detail::Task> task);
    void StopAllOf(const Component& owner);
    /// Stops everything and refuses later starts.
    void ShutDown();

    void ResumeDue(bool atEndOfFrame);
    /// Parks the routine that is executing.
    void Suspend(std::coroutine_handle<> frame, Wait& wait);

private:
    using Tasks = std::vector<std::shared_ptr<Detail::Task>>;

    void Resume(const std::shared_ptr<Detail::Task>& task);
    void Finish(const std::shared_ptr<Detail::Task>& task);

    Tasks _tasks;
    Tasks _pass;
    Detail::Task* _executing = nullptr;
    std::uint64_t _waitCount = 0;
    bool _isShutDown = false;
};
} // namespace Engine
