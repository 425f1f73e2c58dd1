#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace Engine
{
/// Where a world's time comes from.
class Clock
{
public:
    virtual ~Clock() = default;
    /// Seconds since any fixed moment; never goes back.
    virtual double Monotonic() const = 0;
    virtual std::chrono::system_clock::time_point Utc() const = 0;
    /// How far local time is ahead of UTC.
    virtual std::chrono::seconds LocalOffset() const = 0;
};

class SystemClock final : public Clock
{
public:
    double Monotonic() const override;
    std::chrono::system_clock::time_point Utc() const override;
    std::chrono::seconds LocalOffset() const override;
};

/// The system's clock, standing still from its making until `Start`: a world on it counts none of the time before
/// then, such as the time that the app takes to be made before its first frame. Other threads may read it.
class HeldClock final : public Clock
{
public:
    HeldClock();

    /// Lets it run on from where it stands; once started, it stays so.
    void Start();

    double Monotonic() const override;
    std::chrono::system_clock::time_point Utc() const override { return _system.Utc(); }
    std::chrono::seconds LocalOffset() const override { return _system.LocalOffset(); }

private:
    static constexpr std::int64_t IsHeld = -1;

    SystemClock _system;
    std::int64_t _heldAtNanos;
    /// How far it lags the system's clock once started.
    std::atomic<std::int64_t> _lagNanos = IsHeld;
};

/// A clock that moves only when told to. It starts on 2026-03-10 at 03:00 UTC, mid-morning in its zone, UTC+7.
/// Other threads may read it.
class ManualClock final : public Clock
{
public:
    void Advance(double seconds);

    double Monotonic() const override;
    std::chrono::system_clock::time_point Utc() const override;
    std::chrono::seconds LocalOffset() const override { return std::chrono::hours(7); }

private:
    std::atomic<std::int64_t> _elapsedNanos = 0;
    std::atomic<std::int64_t> _epochNanos = 1'773'111'600'000'000'000;
};

/// The current world's time, in seconds. "Scaled" time follows `Scale`; unscaled time does not.
namespace Time
{
/// The scaled length of this frame, at most 1/3 s before scaling.
float Delta();
/// The real length of this frame; after a pause, the whole gap.
float UnscaledDelta();
/// Scaled and unscaled time from the world's start to the start of this frame.
float Now();
float Unscaled();
double NowPrecise();
double UnscaledPrecise();
/// Real time since the world's start; it also moves within a frame.
float Real();
double RealPrecise();
/// 0 before the first frame.
std::int64_t FrameCount();
float Scale();
void SetScale(float scale);

std::chrono::system_clock::time_point UtcNow();
std::int64_t UnixSeconds();
std::int64_t UnixMillis();
std::chrono::seconds LocalOffset();

/// For `World`: installs the clock, and moves to the next frame.
void Begin(std::shared_ptr<const Clock> clock);
void NextFrame();
} // namespace Time
} // namespace Engine
