/*
 * Checks when coroutines hosted by a component start, stop, complete and pass on results or
 * exceptions. `Runner` supplies the coroutines; the tests start them on `Host`, step the world and
 * read what was left behind. `Steps` is filled by the coroutines themselves, `Results` by
 * completion callbacks such as those from `Record`, and `IsBusy` is held by a scope guard, so it
 * shows whether a coroutine's locals were cleaned up.
 */
#include "Engine/Scene/Jobs.h"
#include "Tests/Support/WorldTest.h"

using namespace Testing;
using testing::ElementsAre;

namespace
{
struct Runner : Component
{
    Routine<int> Answer(float seconds)
    {
        const ScopedFlag busy(IsBusy);
        co_await RealSeconds(seconds);
        co_return 42;
    }

    Routine<int> StopSelf()
    {
        co_await NextFrame();
        // This stops the node's routines while this one is running, so it still gets to its
        // `co_return`; the stop takes hold at the next wait.
        GetNode().SetActive(false);
        co_return 7;
    }

    Routine<> StopSelfAndGoOn()
    {
        Steps.push_back(co_await StopSelf());
        Steps.push_back(co_await Answer(0));
    }

    Routine<> Outlive(std::vector<bool>* seenAlive)
    {
        co_await RealSeconds(1);
        Steps.push_back(1);
        seenAlive->push_back(IsAlive());
    }

    Routine<> WaitFor(Ref<Node> node)
    {
        // Once the node is destroyed, using the reference throws `std::logic_error` inside the
        // wait, which is how these tests raise an exception.
        co_await Until([node] { return !node->IsActiveSelf(); });
    }

    Routine<> Catch(Ref<Node> node)
    {
        try
        {
            co_await WaitFor(node);
        }
        catch (const std::logic_error&)
        {
            Steps.push_back(-1);
        }
    }

    bool IsBusy = false;
    std::vector<int> Steps;
};

struct Routines : WorldTest
{
    auto Record()
    {
        return [this](int value) { Results.push_back(value); };
    }

    Runner& Host = Node::Create("Host").Add<Runner>();
    std::vector<int> Results;
};

TEST_F(Routines, RunsAtOnceAndCompletesWhenItsTimeIsUp)
{
    const RoutineHandle handle = Host.Start(Host.Answer(0.2f), Record());
    EXPECT_TRUE(Host.IsBusy);
    Host.SetEnabled(false);
    // The wait of 0.2 seconds ends on the twelfth frame, so eleven are not enough; disabling the
    // component does not stop the routine.
    Step(11);
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(Results, ElementsAre(42));
}

TEST_F(Routines, StoppingRunsGuardsButNoCompletion)
{
    // Destroying the node comes last, because the other rounds still need `Host`.
    const std::function<void(RoutineHandle)> ways[] = {
        [](RoutineHandle handle) { handle.Stop(); },
        [this](RoutineHandle) { Host.StopAllRoutines(); },
        [this](RoutineHandle) { Host.GetNode().SetActive(false); },
        [this](RoutineHandle) { Host.GetNode().Destroy(); },
    };
    for (const auto& stop : ways)
    {
        Host.GetNode().SetActive(true);
        stop(Host.Start(Host.Answer(0.1f), Record()));
        EXPECT_FALSE(Host.IsBusy);
        RunFor(0.2);
    }
    EXPECT_TRUE(Results.empty());
}

TEST_F(Routines, OneThatStopsItselfRunsOnToItsNextWait)
{
    Host.Start(Host.StopSelfAndGoOn());
    Step(3);
    EXPECT_THAT(Host.Steps, ElementsAre(7));
    EXPECT_FALSE(Host.IsBusy);

    EXPECT_FALSE(Host.Start(Host.Answer(0)).IsRunning()) << "the node is inactive now";
    Host.GetNode().SetActive(true);
    Host.Start(Host.StopSelf(), Record());
    Step();
    EXPECT_THAT(Results, ElementsAre(7));
}

TEST_F(Routines, SpawnedOneOutlivesItsComponent)
{
    std::vector<bool> seenAlive;
    World::Spawn(Host, Host.Outlive(&seenAlive));
    Host.GetNode().Destroy();
    RunFor(1.1);
    EXPECT_THAT(seenAlive, ElementsAre(false));
}

TEST_F(Routines, ExceptionReachesTheAwaiterOrTheLog)
{
    Logged.ExpectsExceptions = true;
    Node& watched = Node::Create("Watched");
    Host.Start(Host.Catch(watched));
    // Nothing awaits this one, so its exception goes to the log and its completion is not called.
    Host.Start(Host.WaitFor(watched), [this] { Results.push_back(0); });
    watched.Destroy();
    Step(2);
    EXPECT_THAT(Host.Steps, ElementsAre(-1));
    EXPECT_TRUE(Results.empty());
    EXPECT_EQ(Logged.Escaped.size(), 1);
}

TEST_F(Routines, JobsDeliverInTheOrderAskedUnlessStopped)
{
    // The second argument falls as `i` rises, yet results come in the order of starting; 3 is
    // stopped and drops out without holding up 4 and 5.
    for (int i = 0; i < 6; ++i)
        if (const auto handle = Host.Start(RunJob([i] { return i; }, -i), Record()); i == 3)
            handle.Stop();
    Step();
    EXPECT_THAT(Results, ElementsAre(0, 1, 2, 4, 5));
}
} // namespace
