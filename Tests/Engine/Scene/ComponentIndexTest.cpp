#include "Tests/Support/WorldTest.h"

#include <functional>
#include <ranges>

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

/// A base class that look-ups ask for, and kinds of it.
struct Shape : Component
{};
struct Square : Shape
{};
struct Circle : Shape
{};

/// Counts the notices of its node's children, as does any class derived from it; Plain leaves them to the default.
struct Listener : Component
{
    void OnAwake() override { ++Awoken; }
    void OnChildrenChanged() override { ++Heard; }
    int Awoken = 0;
    int Heard = 0;
};
struct QuietListener : Listener
{};

/// Parts that a rebuild hands on, as nearly all of a screen's are: a base class that look-ups ask for, and a kind of it
/// that its builder claims.
struct Keepsake : Component
{
    bool CanBeHandedOn() const override { return true; }
};
struct Tile : Keepsake
{
    void TakeOver() {}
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

TEST_F(ComponentIndexing, ALookUpFirstAskedLateFindsEveryLiveComponentMadeBefore)
{
    Node& screen = Node::Create("Screen");
    std::vector<Plain*> made = MakePlain(screen, 4);
    Plain& hidden = screen.AddChild("Hidden", false).AddChild("Inner").Add<Plain>();
    // Destroyed in this frame, so still in memory, but out of the world.
    made[1]->DestroyComponent();
    made[2]->GetNode().Destroy();
    EXPECT_THAT(FindAll<Plain>(), ElementsAre(made[0], made[3]));
    EXPECT_THAT(FindAll<Plain>(Inactive::Include), ElementsAre(made[0], made[3], &hidden));
    Step();

    // From then on the type's components are listed as they come and go.
    Plain& later = screen.AddChild("Later").Add<Plain>();
    made[0]->GetNode().Destroy();
    EXPECT_THAT(FindAll<Plain>(), ElementsAre(made[3], &later));
    EXPECT_EQ(FindFirst<Plain>(Inactive::Include), made[3]);
}

TEST_F(ComponentIndexing, ALookUpByABaseClassFindsTypesThatHadNoComponentWhenItWasFirstAsked)
{
    Node& node = Node::Create("Node");
    Square& square = node.Add<Square>();
    node.Add<Circle>().DestroyComponent();
    EXPECT_THAT(FindAll<Shape>(), ElementsAre(&square));
    // Asked after the square is listed, and before any circle is there.
    EXPECT_THAT(FindAll<Square>(), ElementsAre(&square));
    EXPECT_EQ(FindFirst<Circle>(), nullptr);

    Circle& circle = node.AddChild("Child").Add<Circle>();
    EXPECT_THAT(FindAll<Shape>(), ElementsAre(&square, &circle));
    EXPECT_THAT(FindAll<Circle>(), ElementsAre(&circle));
    square.DestroyComponent();
    EXPECT_THAT(FindAll<Shape>(), ElementsAre(&circle));
}

TEST_F(ComponentIndexing, APartHandedOnIsFoundAsANewOneWouldBeWhateverWasAsideWhenItsClassWasFirstLookedUp)
{
    struct Case
    {
        const char* name;
        bool isAskedByBase = false;
        bool hasLiveOne = false;      ///< One of the class lives elsewhere when it is first looked up.
        int claimed = 3;              ///< How many of the three cards the builder takes back, from the first.
        bool isAskedMidBuild = false; ///< First looked up when the first card is claimed and its part not yet.
        bool isAddedAnew = false;     ///< The builder then makes one more part of the class.
        bool isScreenRemade = false;  ///< The screen itself, at the top, is destroyed and made again.
    };
    const Case cases[] = {
        {.name = "every part aside"},
        {.name = "asked by the base class", .isAskedByBase = true},
        {.name = "one live elsewhere", .hasLiveOne = true},
        {.name = "the node claimed and its part still aside", .isAskedMidBuild = true},
        {.name = "a new one made after", .isAddedAnew = true},
        {.name = "some left unclaimed", .hasLiveOne = true, .claimed = 1},
        {.name = "none claimed", .claimed = 0},
        {.name = "the screen at the top handed on", .isScreenRemade = true},
        {.name = "the screen at the top handed on, some cards left",
         .hasLiveOne = true,
         .claimed = 2,
         .isScreenRemade = true},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        // A world of its own: once looked up, a class stays listed in its world.
        TestWorld.reset();
        TestWorld.emplace(WorldOptions{.clock = TestClock, .seed = 1, .log = &Logged});
        Node& screen = Node::Create("Screen");
        // The last card holds a part below its own.
        const auto build = [&screen](int claimed, const std::function<void()>& midBuild) {
            std::vector<Tile*> made;
            for (int i = 0; i < 3; ++i)
            {
                Node& card = screen.AddChild(i < claimed ? fmt::format("Card{}", i) : "Other");
                if (i == 0 && midBuild)
                    midBuild();
                if (i >= claimed)
                    continue;
                made.push_back(&card.Add<Tile>());
                if (i == 2)
                    made.push_back(&card.AddChild("Inner").Add<Tile>());
            }
            return made;
        };
        const std::vector<Tile*> old = build(3, nullptr);
        Tile* const live = each.hasLiveOne ? &Node::Create("Live").Add<Tile>() : nullptr;
        Step();
        const auto found = [&] {
            std::vector<Component*> all;
            if (each.isAskedByBase)
                std::ranges::copy(FindAll<Keepsake>(Inactive::Include), std::back_inserter(all));
            else
                std::ranges::copy(FindAll<Tile>(Inactive::Include), std::back_inserter(all));
            return all;
        };
        std::vector<Component*> expected;
        if (live)
            expected.push_back(live);

        if (each.isScreenRemade)
            screen.Destroy();
        else
            screen.DestroyChildren();
        const auto ask = [&] { EXPECT_EQ(found(), expected) << "while aside"; };
        if (!each.isAskedMidBuild)
            ask();
        if (each.isScreenRemade)
            ASSERT_EQ(&Node::Create("Screen"), &screen) << "handed on";
        const std::vector<Tile*> handedOn =
            build(each.claimed, each.isAskedMidBuild ? std::function<void()>(ask) : nullptr);
        ASSERT_TRUE(std::ranges::equal(handedOn, old | std::views::take(handedOn.size()))) << "handed on";
        // The screen comes before the live one, as it was made first; made again at the top, it comes last.
        expected.insert(each.isScreenRemade ? expected.end() : expected.begin(), handedOn.begin(), handedOn.end());
        if (each.isAddedAnew)
            expected.push_back(&screen.AddChild("Added").Add<Tile>());
        EXPECT_EQ(found(), expected) << "once built again";
        Step(2);
        EXPECT_EQ(found(), expected) << "once settled";

        // Those that go leave no place behind that a look-up would read.
        screen.Destroy();
        Step(2);
        EXPECT_EQ(found(), live ? std::vector<Component*>{live} : std::vector<Component*>{}) << "once gone";
    }
}

TEST_F(ComponentIndexing, APartAddedToANodeThatWaitsAsideIsDestroyedFromBirthWhateverTheBuilderTakesBack)
{
    for (const bool isCardClaimed : {false, true})
    {
        SCOPED_TRACE(isCardClaimed ? "card claimed" : "card left");
        TestWorld.reset();
        TestWorld.emplace(WorldOptions{.clock = TestClock, .seed = 1, .log = &Logged});
        Node& screen = Node::Create("Screen");
        Node& card = screen.AddChild("Card");
        Tile& tile = card.Add<Tile>();
        EXPECT_THAT(FindAll<Tile>(), ElementsAre(&tile));
        Step();

        // A pointer kept across the rebuild still reaches the card while it waits.
        screen.DestroyChildren();
        Plain& late = card.Add<Plain>();
        card.AddChild("Inner").Add<Tile>();
        EXPECT_FALSE(late.IsAlive());
        if (isCardClaimed)
            EXPECT_EQ(&screen.AddChild("Card").Add<Tile>(), &tile);
        Step(2);
        EXPECT_EQ(FindAll<Tile>(Inactive::Include), isCardClaimed ? std::vector<Tile*>{&tile} : std::vector<Tile*>{});
        EXPECT_THAT(FindAll<Plain>(Inactive::Include), IsEmpty());
        screen.Destroy();
        Step(2);
        EXPECT_THAT(FindAll<Tile>(Inactive::Include), IsEmpty());
    }
}

TEST_F(ComponentIndexing, NoticesLeftToTheDefaultByOneTypeStillReachTheTypesThatHearThem)
{
    Node& node = Node::Create("Node");
    node.Add<Plain>();
    Listener& listener = node.Add<Listener>();
    QuietListener& quiet = node.Add<QuietListener>();
    node.AddChild("First");
    Node& other = Node::Create("Other");
    other.Add<Plain>();
    QuietListener& late = other.Add<QuietListener>();
    other.AddChild("Second");
    node.AddChild("Third");
    for (const Listener* heard : {&listener, static_cast<Listener*>(&quiet)})
    {
        EXPECT_EQ(heard->Awoken, 1);
        EXPECT_EQ(heard->Heard, 2);
    }
    EXPECT_EQ(late.Awoken, 1);
    EXPECT_EQ(late.Heard, 1);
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
