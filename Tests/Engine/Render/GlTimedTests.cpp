#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Gl.h"
#include "Tests/Support/WorldTest.h"

#include <thread>

namespace Testing
{
namespace
{
using namespace std::chrono_literals;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A draw call inside a timed upload or list once made its time count twice, so that a frame's GL time came out longer
// than the frame.
TEST(GlTimed, CountsTimesInsideOneAnotherOnce)
{
    DrawStats::Current() = {};
    const double insideBefore = Gl::SecondsInside();
    const double wall = SecondsOf([] {
        const Gl::Timed outer;
        std::this_thread::sleep_for(2ms);
        {
            const Gl::Timed inner;
            std::this_thread::sleep_for(4ms);
        }
    });
    const double inside = Gl::SecondsInside() - insideBefore;
    EXPECT_LE(DrawStats::Current().GlSeconds, wall);
    EXPECT_GE(DrawStats::Current().GlSeconds, 0.006);
    EXPECT_DOUBLE_EQ(inside, DrawStats::Current().GlSeconds);
}

TEST(GlTimed, AddsTimesOneAfterAnother)
{
    DrawStats::Current() = {};
    for (int i = 0; i < 2; ++i)
    {
        const Gl::Timed timed;
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_GE(DrawStats::Current().GlSeconds, 0.004);
}
} // namespace
} // namespace Testing
