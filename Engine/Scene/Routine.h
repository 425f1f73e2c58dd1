#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine
{
namespace Detail
{
struct Task;

struct PromiseBase
{
    struct ReturnToAwaiter : std::suspend_always
    {
        std::coroutine_handle<> Awaiter;
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return Awaiter; }
    };

    std::coroutine_handle<> Awaiter = std::noop_coroutine();
    std::exception_ptr Error;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToAwaiter final_suspend() const noexcept { return {{}, Awaiter}; }
    void unhandled_exception() noexcept { Error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase
{
    std::optional<T> Result;

    void return_value(T value) { Result.emplace(std::move(value)); }
};

template <>
struct Promise<void> : PromiseBase
{
    void return_void() const noexcept {}
};
} // namespace Detail

/// A function that can wait across frames. It does nothing until it is awaited by another routine, or handed to
/// `Component::Start` or `World::Spawn`. An exception passes to the awaiter.
///
/// Stopping a routine destroys its frame and those of the routines it awaits: their locals' destructors run and
/// nothing else does. Take parameters by value, and never write a routine as a lambda that captures.
template <class T = void>
class [[nodiscard]] Routine
{
public:
    struct promise_type : Detail::Promise<T>
    {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    ~Routine()
    {
        if (_frame)
            _frame.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) noexcept
    {
        _frame.promise().Awaiter = awaiter;
        return _frame;
    }
    T await_resume()
    {
        if (_frame.promise().Error)
            std::rethrow_exception(_frame.promise().Error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*_frame.promise().Result);
    }

private:
    friend class Scheduler;

    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

/// Lets the starter of a routine watch or stop it. Dropping the handle leaves the routine running.
class RoutineHandle
{
public:
    RoutineHandle() = default;

    /// False once it has ended or was told to stop.
    bool IsRunning() const;
    /// Does nothing when it is not running. A routine that is stopped from within runs on to its next real wait.
    void Stop() const;

private:
    friend class Scheduler;

    explicit RoutineHandle(std::weak_ptr<Detail::Task> task) : _task(std::move(task)) {}

    std::weak_ptr<Detail::Task> _task;
};

/// What a routine waits for; made by the functions below. Routines that are due together resume in the order in which
/// they began to wait.
class [[nodiscard]] Wait
{
public:
    enum class Kind
    {
        ScaledTime,
        RealTime,
        EndOfFrame,
        Condition
    };

    explicit Wait(Kind kind, double due = 0, std::function<bool()> condition = {});
    Wait(const Wait&) = delete;
    ~Wait();

    bool await_ready();
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const;

private:
    friend class Scheduler;

    bool IsOver(bool atEndOfFrame);

    Kind _kind;
    double _due;
    std::int64_t _frame;
    std::function<bool()> _condition;
    std::exception_ptr _error;
};

/// Resumes after the updates of the next frame.
Wait NextFrame();
/// Resumes after this frame is drawn.
Wait EndOfFrame();
/// Scaled time; at least until the next frame.
Wait Seconds(float seconds);
/// Real time; at least until the next frame.
Wait RealSeconds(float seconds);
/// Asks once a frame, and does not wait at all when the condition already holds.
Wait Until(std::function<bool()> condition);

namespace Detail
{
template <class Completion, class... Result>
void Complete(Completion& completion, Result&&... result)
{
    if constexpr (requires { completion.target_type(); })
        if (!completion)
            return;
    if constexpr (std::is_invocable_v<Completion&>)
        completion();
    else
        completion(std::forward<Result>(result)...);
}
} // namespace Detail

/// Runs `routine` and then hands its result to `completion`, which may ignore it or be an empty std::function.
template <class T, class Completion>
Routine<> Then(Routine<T> routine, Completion completion)
{
    if constexpr (std::is_void_v<T>)
    {
        co_await routine;
        Detail::Complete(completion);
    }
    else
        Detail::Complete(completion, co_await routine);
}

/// Runs `routine` and drops its result.
template <class T>
Routine<> WithoutResult(Routine<T> routine)
{
    co_await routine;
}
} // namespace Engine
