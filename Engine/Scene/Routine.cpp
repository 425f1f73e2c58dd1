/*
 * Tells when a waiting routine may go on. A wait notes its frame and due time when made, and
 * unless its condition already holds, hands the coroutine to the current scheduler; IsOver then
 * judges whether it has ended.
 */
#include "Engine/Scene/Routine.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Scheduler.h"

namespace Engine
{
namespace
{
// 0.2f is a hair more than twelve sixtieths, which must not cost a thirteenth frame.
constexpr double DueToleranceSeconds = 1e-6;
} // namespace

Wait::Wait(Kind kind, double due, std::function<bool()> condition)
    : _kind(kind), _due(due - DueToleranceSeconds), _frame(Time::FrameCount()), _condition(std::move(condition))
{}

Wait::~Wait() = default;

bool Wait::await_ready()
{
    // A throw here reaches the awaiting routine directly, before it suspends.
    return _kind == Kind::Condition && _condition();
}

void Wait::await_suspend(std::coroutine_handle<> frame)
{
    Scheduler::Current().Suspend(frame, *this);
}

void Wait::await_resume() const
{
    if (_error)
        std::rethrow_exception(_error);
}

bool Wait::IsOver(bool atEndOfFrame)
{
    // The end-of-frame pass ends only EndOfFrame waits, and they end in no other.
    if (atEndOfFrame || _kind == Kind::EndOfFrame)
        return atEndOfFrame && _kind == Kind::EndOfFrame;
    // The frame must have advanced too, so Seconds(0) still waits for the next one.
    if (_kind != Kind::Condition)
        return Time::FrameCount() > _frame &&
               (_kind == Kind::RealTime ? Time::RealPrecise() : Time::NowPrecise()) >= _due;
    try
    {
        return _condition();
    }
    catch (...)
    {
        // Kept for await_resume to rethrow inside the waiting routine, which counts as due.
        _error = std::current_exception();
        return true;
    }
}

Wait NextFrame()
{
    // Due stays 0, so with a clock at 0 or later only the frame count holds it.
    return Wait(Wait::Kind::ScaledTime);
}

Wait EndOfFrame()
{
    return Wait(Wait::Kind::EndOfFrame);
}

Wait Seconds(float seconds)
{
    return Wait(Wait::Kind::ScaledTime, Time::NowPrecise() + seconds);
}

Wait RealSeconds(float seconds)
{
    return Wait(Wait::Kind::RealTime, Time::RealPrecise() + seconds);
}

Wait Until(std::function<bool()> condition)
{
    return Wait(Wait::Kind::Condition, 0, std::move(condition));
}
} // namespace Engine
