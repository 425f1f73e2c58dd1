/*
 * Steps coroutines through their waits, each held in a shared task that records its innermost
 * frame and the wait it is parked on. Start runs a routine straight away; Suspend, which relies on
 * the task that Resume marks as executing, notes where to go on, and ResumeDue picks up the tasks
 * whose wait is over. Finish destroys the frame, from Stop or, if that came mid-execution, from
 * Resume.
 */
#include "Engine/Scene/Scheduler.h"

#include "Engine/Core/Services.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/World.h"

#include <algorithm>

namespace Engine
{
/// A started routine together with all that it awaits.
struct Detail::Task
{
    std::shared_ptr<void> KeepAlive;
    std::optional<Routine<>> Root;
    std::coroutine_handle<> Innermost;
    Component* Owner = nullptr;
    Wait* Waiting = nullptr;
    std::uint64_t WaitOrder = 0;
    bool IsExecuting = false;
    bool IsStopped = false;
};

bool RoutineHandle::IsRunning() const
{
    const auto task = _task.lock();
    return task && !task->IsStopped;
}

void RoutineHandle::Stop() const
{
    if (const auto task = _task.lock())
        Scheduler::Current().Stop(task);
}

Scheduler& Scheduler::Current()
{
    return Service<Scheduler>();
}

RoutineHandle Scheduler::Start(Routine<> routine, Component* owner, std::shared_ptr<void> keepAlive)
{
    if (_isShutDown)
        return {};
    const auto task = std::make_shared<Detail::Task>();
    task->KeepAlive = std::move(keepAlive);
    task->Innermost = routine._frame;
    task->Root.emplace(std::move(routine));
    task->Owner = owner;
    if (owner)
        ++owner->_routineCount;
    // Listed before it runs, because a routine that ends without waiting is already erased again
    // by Finish inside Resume.
    _tasks.push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

void Scheduler::Stop(std::shared_ptr<Detail::Task> task)
{
    // A frame that is on the call stack cannot be destroyed; Resume finishes it when it comes back.
    if (!std::exchange(task->IsStopped, true) && !task->IsExecuting)
        Finish(task);
}

void Scheduler::StopAllOf(const Component& owner)
{
    Tasks owned;
    std::ranges::copy_if(_tasks, std::back_inserter(owned), [&](const auto& task) { return task->Owner == &owner; });
    for (const auto& task : owned)
        Stop(task);
}

void Scheduler::ShutDown()
{
    _isShutDown = true;
    for (const auto& task : Tasks(_tasks))
        Stop(task);
}

void Scheduler::ResumeDue(bool atEndOfFrame)
{
    // Works on a snapshot, since resumed routines may start or end others; one started meanwhile
    // is left to a later pass.
    _pass = _tasks;
    // The longest parked goes first: of wait orders 7 and 4, the 4 is resumed before the 7.
    std::ranges::sort(_pass, {}, &Detail::Task::WaitOrder);
    for (const auto& task : _pass)
        if (!task->IsStopped && task->Waiting && task->Waiting->IsOver(atEndOfFrame) && !task->IsStopped)
            Resume(task);
    _pass.clear();
}

void Scheduler::Suspend(std::coroutine_handle<> frame, Wait& wait)
{
    _executing->Innermost = frame;
    _executing->Waiting = &wait;
    _executing->WaitOrder = ++_waitCount;
}

void Scheduler::Resume(const std::shared_ptr<Detail::Task>& task)
{
    // A routine may start another while it runs, which nests this call. Putting the outer task
    // back lets its next Suspend park the right one.
    Detail::Task* outer = std::exchange(_executing, task.get());
    task->Waiting = nullptr;
    task->IsExecuting = true;
    {
        const Dispatching dispatching(task->Owner ? task->Owner->_node : nullptr);
        task->Innermost.resume();
    }
    task->IsExecuting = false;
    _executing = outer;

    const bool hasEnded = task->Root->_frame.done();
    if (hasEnded)
        Contained("a routine", [&] { task->Root->await_resume(); });
    if (hasEnded || task->IsStopped)
        Finish(task);
}

void Scheduler::Finish(const std::shared_ptr<Detail::Task>& task)
{
    // The books are closed first, because the guards in the frame may start or stop other routines.
    task->IsStopped = true;
    if (task->Owner)
        --task->Owner->_routineCount;
    std::erase(_tasks, task);
    // The frame goes before KeepAlive, as destructors of its locals may still use the object held.
    task->Root.reset();
    task->KeepAlive.reset();
}
} // namespace Engine
