#include "Tests/Support/WorldTest.h"

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace
{
/// Leaves every hook to the default, as most of a screen's components do.
struct Plain : Component
{};

/// Has an update and nothing else.
struct Ticking : Component
{
    explicit Ticking(int& updates) : Updates(updates) {}
    void OnUpdate() override { ++Updates; }
    int& Updates;
};

/// Has an OnDestroy of its own.
struct Mourner : Component
{
    explicit Mourner(std::vector<std::string>& told) : Told(told) {}
    void OnDestroy() override { Told.push_back(GetNode().Name()); }
    std::vector<std::string>& Told;
};

using ComponentIndexing = WorldTest;

std::vector<Plain*> MakePlain(Node& parent, int count)
{
    std::vector<Plain*> made;
    for (int i = 0; i < count; ++i)
        made.push_back(&parent.AddChild(std::to_string(i)).Add<Plain>());
    return made;
}

TEST_F(ComponentIndexing, ALookUpSeesOnlyTheLiveThroughRebuildsAndDrainedLists)
{
    Node& screen = Node::Create("Screen");
    MakePlain(screen, 12);
    // Rebuilt twice in one frame: the new ones take the places of the old before any is freed.
    screen.DestroyChildren();
    MakePlain(screen, 5);
    screen.DestroyChildren();
    std::vector<Plain*> live = MakePlain(screen, 7);
    EXPECT_EQ(FindAll<Plain>(), live);
    Step();

    // Most places empty: the list closes up, and each survivor must still leave from its own new place.
    for (int i = 0; i < 6; ++i)
        live[std::size_t(i)]->GetNode().Destroy();
    Step();
    EXPECT_THAT(FindAll<Plain>(), ElementsAre(live[6]));
    Plain& added = screen.AddChild("Added").Add<Plain>();
    live[6]->GetNode().Destroy();
    EXPECT_THAT(FindAll<Plain>(), ElementsAre(&added));
    EXPECT_EQ(FindFirst<Plain>(), &added);
    Step();
    added.DestroyComponent();
    Step();
    EXPECT_THAT(FindAll<Plain>(Inactive::Include), IsEmpty());
    EXPECT_EQ(FindFirst<Plain>(Inactive::Include), nullptr);
}

TEST_F(ComponentIndexing, ATypeWithoutAStartOfItsOwnStillGetsItsUpdates)
{
    int updates = 0;
    Node& node = Node::Create("Node");
    node.Add<Ticking>(updates);
    node.Add<Plain>();
    Step(2);
    node.Add<Ticking>(updates);
    node.Add<Plain>();
    Step(2);
    EXPECT_EQ(updates, 2 + 2 * 2);
}

TEST_F(ComponentIndexing, DestroyingTellsEveryComponentWithAnOnDestroyWhereverItCameFrom)
{
    std::vector<std::string> told;
    // The first screen shows that Plain has no OnDestroy; after it, subtrees of Plain alone are passed by.
    Node& first = Node::Create("First");
    MakePlain(first, 3);
    first.Destroy();
    Step();

    Node& screen = Node::Create("Screen");
    MakePlain(screen, 3);
    Node& moved = Node::Create("Moved");
    moved.AddChild("Inner").Add<Mourner>(told);
    moved.SetParent(&screen.Child(0));
    screen.Child(1).AddChild("Added").Add<Plain>();
    screen.Child(1).Child(0).Add<Mourner>(told);
    Node& late = screen.Child(2).AddChild("Late", false);
    late.Add<Plain>();
    screen.Destroy();
    late.Add<Mourner>(told);
    Step();
    // Added to a destroyed node, the last one never woke, so it is not told.
    EXPECT_THAT(told, UnorderedElementsAreArray({"Inner", "Added"}));
}

TEST_F(ComponentIndexing, AHandleTakenAfterItsTargetWasDestroyedReadsAsTheTargetDoes)
{
    Node& node = Node::Create("Node");
    Plain& plain = node.Add<Plain>();
    node.Destroy();
    const Ref<Plain> late(plain);
    int called = 0;
    const auto guarded = plain.Guarded([&called] { ++called; });
    guarded();
    EXPECT_EQ(late.Get(), &plain);
    EXPECT_FALSE(late.IsAlive());
    EXPECT_EQ(called, 0);
    Step();
    EXPECT_EQ(late.Get(), nullptr);
}
} // namespace
