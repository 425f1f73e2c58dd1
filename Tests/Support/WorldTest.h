#pragma once

#include "Engine/Scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing
{
using namespace Engine;

/// Keeps a world's log. An escaped exception fails the running test unless it was expected.
/// Set PIBBO_LOG=1 to see the lines as they come.
class RecordedLog final : public LogListener
{
public:
    std::vector<std::string> Lines;
    std::vector<std::string> Escaped;
    bool ExpectsExceptions = false;

    /// How many lines contain `text`.
    int Count(std::string_view text) const;

    void OnLine(LogLevel level, std::string_view text) override;
    void OnEscapedException(std::string_view text) override;
};

/// An empty world with seeded chance and time that is stepped by hand. The fixture can own subscriptions.
class WorldTest : public testing::Test, public Object
{
protected:
    static constexpr double FrameSeconds = 1.0 / 60;

    WorldTest();

    /// Runs frames of `seconds` each. Every frame first waits for the work on other threads.
    void Step(int frames = 1, double seconds = FrameSeconds);
    /// Runs frames until that much time has passed.
    void RunFor(double seconds);
    virtual void WaitForWork();

    RecordedLog Logged;
    std::shared_ptr<ManualClock> TestClock = std::make_shared<ManualClock>();
    std::optional<World> TestWorld;
};
} // namespace Testing
