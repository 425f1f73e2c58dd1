/*
 * A world's frame times live in one service, which must be set up with a clock before anything
 * reads it. Each new frame reads that clock once and stores the results, so the frame getters
 * agree until the next frame, while the real and calendar times ask the clock on every call. The
 * clocks here follow the system, stand still until started, or move only by hand.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Services.h"

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace std::chrono;

namespace Engine
{
namespace
{
// Caps the step before scaling: after a frame of 2 seconds, scaled time moves by 1/3 at scale 1
// and by 2/3 at scale 2, while unscaled time moves by 2.
constexpr float LongestScaledStepSeconds = 1.f / 3;

struct FrameTime
{
    std::shared_ptr<const Clock> Source;
    double Origin = 0;
    // A double, since a float that adds up small steps over a long run would round them away.
    double Scaled = 0;
    double Unscaled = 0;
    float Delta = 0;
    float UnscaledDelta = 0;
    float Scale = 1;
    std::int64_t Count = 0;
};

FrameTime& Frame()
{
    return Service<FrameTime>();
}
} // namespace

double SystemClock::Monotonic() const
{
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

system_clock::time_point SystemClock::Utc() const
{
    return system_clock::now();
}

seconds SystemClock::LocalOffset() const
{
    const std::time_t now = system_clock::to_time_t(Utc());
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, with daylight saving included when it is in force.
    return seconds(local.tm_gmtoff);
}

namespace
{
std::int64_t SystemNanos()
{
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

HeldClock::HeldClock() : _heldAtNanos(SystemNanos()) {}

void HeldClock::Start()
{
    // Only the first call counts. Held at 10 s and started at 14 s, the lag is 4 s, so the clock
    // goes on from 10 without a jump and reads 11 at 15 s.
    if (_lagNanos == IsHeld)
        _lagNanos = SystemNanos() - _heldAtNanos;
}

double HeldClock::Monotonic() const
{
    // Read once, so that the test and the subtraction use the same value.
    const std::int64_t lag = _lagNanos;
    return double(lag == IsHeld ? _heldAtNanos : SystemNanos() - lag) / 1e9;
}

void ManualClock::Advance(double seconds)
{
    // Whole nanoseconds add up exactly, however many steps are made.
    _elapsedNanos += std::llround(seconds * 1e9);
}

double ManualClock::Monotonic() const
{
    return double(_elapsedNanos) / 1e9;
}

system_clock::time_point ManualClock::Utc() const
{
    return system_clock::time_point(nanoseconds(_epochNanos + _elapsedNanos));
}

float Time::Delta()
{
    return Frame().Delta;
}

float Time::UnscaledDelta()
{
    return Frame().UnscaledDelta;
}

float Time::Now()
{
    return float(Frame().Scaled);
}

float Time::Unscaled()
{
    return float(Frame().Unscaled);
}

double Time::NowPrecise()
{
    return Frame().Scaled;
}

double Time::UnscaledPrecise()
{
    return Frame().Unscaled;
}

float Time::Real()
{
    return float(RealPrecise());
}

double Time::RealPrecise()
{
    const FrameTime& frame = Frame();
    return frame.Source->Monotonic() - frame.Origin;
}

std::int64_t Time::FrameCount()
{
    return Frame().Count;
}

float Time::Scale()
{
    return Frame().Scale;
}

void Time::SetScale(float scale)
{
    // A negative scale becomes 0, which stops scaled time. The current frame's delta is already
    // set, so a change shows from the next frame.
    Frame().Scale = std::max(scale, 0.f);
}

system_clock::time_point Time::UtcNow()
{
    return Frame().Source->Utc();
}

std::int64_t Time::UnixSeconds()
{
    // Rounds down before 1970 too, where a plain cast would round towards zero: half a second
    // before it gives -1.
    return floor<seconds>(UtcNow().time_since_epoch()).count();
}

std::int64_t Time::UnixMillis()
{
    return floor<milliseconds>(UtcNow().time_since_epoch()).count();
}

seconds Time::LocalOffset()
{
    return Frame().Source->LocalOffset();
}

void Time::Begin(std::shared_ptr<const Clock> clock)
{
    FrameTime& frame = Provide<FrameTime>();
    // Read before the clock is moved from; all times then count from this moment.
    frame.Origin = clock->Monotonic();
    frame.Source = std::move(clock);
}

void Time::NextFrame()
{
    FrameTime& frame = Frame();
    const double now = RealPrecise();
    // `Unscaled` still holds the previous frame's time here, so it must be overwritten only
    // afterwards. The first frame measures from `Begin`.
    frame.UnscaledDelta = float(now - frame.Unscaled);
    frame.Delta = std::min(frame.UnscaledDelta, LongestScaledStepSeconds) * frame.Scale;
    frame.Unscaled = now;
    frame.Scaled += frame.Delta;
    ++frame.Count;
}
} // namespace Engine
