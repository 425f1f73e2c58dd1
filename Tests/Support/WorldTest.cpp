/*
 * Steps a world by hand: each frame waits for background work, advances the test clock, then runs
 * the world once, so the test decides how much time passes.
 */
#include "Tests/Support/WorldTest.h"

#include <thread>

namespace Testing
{
int RecordedLog::Count(std::string_view text) const
{
    return int(std::ranges::count_if(Lines, [&](const std::string& line) { return line.find(text) != line.npos; }));
}

void RecordedLog::OnLine(LogLevel, std::string_view text)
{
    Lines.emplace_back(text);
    if (std::getenv("PIBBO_LOG"))
        fmt::print(stderr, "{}\n", text);
}

void RecordedLog::OnEscapedException(std::string_view text)
{
    Escaped.emplace_back(text);
    if (!ExpectsExceptions)
        ADD_FAILURE() << text;
}

// The world takes the clock and a pointer to the log, so both are declared before it and outlive
// it.
WorldTest::WorldTest() : TestWorld(std::in_place, WorldOptions{.clock = TestClock, .seed = 1, .log = &Logged}) {}

void WorldTest::Step(int frames, double seconds)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        WaitForWork();
        TestClock->Advance(seconds);
        TestWorld->Step();
    }
}

void WorldTest::WaitForWork()
{
    while (TestWorld->PendingWork() > 0)
        std::this_thread::yield();
}

void WorldTest::RunFor(double seconds)
{
    // The small subtraction keeps a quotient just above a whole number from adding a frame; 0.02 s
    // is 1.2 frames and runs 2.
    Step(int(std::ceil(seconds / FrameSeconds - 1e-6)));
}
} // namespace Testing
