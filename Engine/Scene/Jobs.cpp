/*
 * Runs work on up to three background threads and reports it done on whichever thread raises the
 * world's `OnDeliver`. A job's state is shared by its handle and the queue, so it outlives a
 * handle dropped early. It passes from waiting to a worker to finished under one mutex, and counts
 * as done only once `Deliver` has marked it.
 */
#include "Engine/Scene/Jobs.h"

#include "Engine/Scene/World.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <thread>

namespace Engine
{
struct Job::State
{
    std::function<void()> Work;
    std::exception_ptr Error;
    std::atomic<bool> IsCancelled = false;
    // Not atomic: workers leave it alone, and only `Deliver` sets it.
    bool IsDelivered = false;
};

namespace
{
constexpr std::size_t WorkerCount = 3;

class Workers final : public Object
{
public:
    Workers()
    {
        World::Current().OnDeliver.Subscribe(this, &Workers::Deliver);
        World::Current().CountPendingWork(this, [this] { return _unfinished.load(); });
    }

    void Submit(std::shared_ptr<Job::State> job, int priority)
    {
        const std::scoped_lock lock(_mutex);
        // The lowest number is taken first, equal ones in order of submission.
        _waiting.emplace(priority, std::move(job));
        // A thread is added only when unfinished jobs outnumber threads: a second job starts a
        // second thread if the first is still unfinished, otherwise the idle one takes it.
        if (std::size_t(++_unfinished) > _threads.size() && _threads.size() < WorkerCount)
            _threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
        _workArrived.notify_one();
    }

private:
    void Serve(const std::stop_token& stop)
    {
        std::unique_lock lock(_mutex);
        // The wait also returns true on a stop while jobs are queued, hence the second test, which
        // leaves those unrun.
        while (_workArrived.wait(lock, stop, [this] { return !_waiting.empty(); }) && !stop.stop_requested())
        {
            auto job = std::move(_waiting.extract(_waiting.begin()).mapped());
            lock.unlock();
            Run(*job);
            lock.lock();
            _finished.push_back(std::move(job));
            --_unfinished;
        }
    }

    static void Run(Job::State& job)
    {
        try
        {
            // Cancelling is checked only here, so work already begun runs to its end.
            if (!job.IsCancelled)
                job.Work();
        }
        catch (...)
        {
            job.Error = std::current_exception();
        }
    }

    void Deliver()
    {
        std::unique_lock lock(_mutex);
        const auto finished = std::exchange(_finished, {});
        // Unlocked first, so that destroying what the work captured may submit another job without
        // deadlock.
        lock.unlock();
        for (const auto& job : finished)
        {
            job->IsDelivered = true;
            job->Work = nullptr;
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _workArrived;
    std::multimap<int, std::shared_ptr<Job::State>> _waiting;
    std::vector<std::shared_ptr<Job::State>> _finished;
    std::atomic<int> _unfinished = 0;
    std::vector<std::jthread> _threads; // Last, so that they are joined first.
};
} // namespace

Job::Job(std::function<void()> work, int priority) : _state(std::make_shared<State>())
{
    _state->Work = std::move(work);
    Static<Workers>().Submit(_state, priority);
}

Job::~Job()
{
    _state->IsCancelled = true;
}

bool Job::IsDone() const
{
    // Rethrows on every call, not just the first.
    if (_state->IsDelivered && _state->Error)
        std::rethrow_exception(_state->Error);
    return _state->IsDelivered;
}
} // namespace Engine
