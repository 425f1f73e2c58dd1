/*
 * Checks a node's axes and rotations, its pose under a parent, its reuse when a screen is rebuilt,
 * and look-ups by type. The tests create named nodes in the fixture's world and read back poses,
 * paths and component pointers. `Pin` and `Totem` both implement `Tappable`, so a look-up can ask
 * for an interface instead of a component class. The rebuild test steps the world after each
 * build, since a destroyed child can be handed on to the next one.
 */
#include "Tests/Support/WorldTest.h"

#include <optional>

using namespace Testing;
using testing::ElementsAre;

namespace
{
struct Tappable
{
    virtual ~Tappable() = default;
};

struct Pin : Component, Tappable
{};

struct Totem : Component, Tappable
{};

using Nodes = WorldTest;

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_LT(Distance(actual, expected), 1e-3f) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

TEST_F(Nodes, SpaceIsLeftHandedWithClockwiseYaw)
{
    ExpectNear(Euler(0, 90, 0) * Axis::Forward, Axis::Right);
    ExpectNear(Euler(90, 0, 0) * Axis::Forward, -Axis::Up);
    ExpectNear(EulerAngles(LookRotation({-1, -1, 0})), {45, 270, 0});
    // At a pitch of 90, yaw and roll turn about the same axis, so the last case has a roll of 0 to
    // give its angles one reading. Dividing by 100 turns the tolerance of 0.001 into a tenth of a
    // degree.
    for (const Vec3& angles : {Vec3(20, 130, 300), Vec3(340, 5, 45), Vec3(90, 30, 0)})
        ExpectNear(EulerAngles(Euler(angles)) / 100.f, angles / 100.f);
    EXPECT_FLOAT_EQ(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90);
}

TEST_F(Nodes, ReparentingKeepsTheChosenPose)
{
    Node& parent =
        Node::Create("Parent").SetLocalPosition({10, 0, 0}).SetLocalRotation(Euler(0, 90, 0)).SetLocalScale(2);
    Node& child = Node::Create("Child").SetLocalPosition({0, 0, 1});

    child.SetParent(&parent, Keep::WorldPose);
    ExpectNear(child.Position(), {0, 0, 1});
    ExpectNear(child.Forward(), Axis::Forward);
    ExpectNear(child.WorldScale(), Vec3(1));

    child.SetParent(nullptr, Keep::WorldPose);
    // Without `Keep::WorldPose` the local pose stays: (0, 0, 1) doubles to (0, 0, 2), the yaw of
    // 90 turns it to (2, 0, 0), and the parent's 10 makes it (12, 0, 0).
    child.SetParent(&parent);
    ExpectNear(child.Position(), {12, 0, 0});
    // The child's position has just been read, so a remembered value would still say 12 below.
    parent.SetLocalPosition({});
    ExpectNear(child.Position(), {2, 0, 0});
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
}

TEST_F(Nodes, ARebuildGivesANodeHandedOnThePoseThatItsBuilderGives)
{
    // Each row: the pose the node had, then the one its builder gives it, if any.
    const struct
    {
        std::string name;
        std::optional<Vec3> before, after;
    } cases[] = {
        {"none, then none", {}, {}},
        {"none, then one", {}, Vec3(3)},
        {"one, then the same", Vec3(3), Vec3(3)},
        {"one, then another", Vec3(3), Vec3(5)},
        {"one, then none", Vec3(3), {}},
    };
    for (const auto& [name, before, after] : cases)
    {
        SCOPED_TRACE(name);
        Node& screen = Node::Create("Screen").SetLocalPosition({10, 0, 0});
        const auto build = [&screen](std::optional<Vec3> pose) -> Node& {
            screen.DestroyChildren();
            Node& card = screen.AddChild("Card");
            // Nothing is set when there is no pose, so a reused card has to be back at position 0
            // and scale 1 by itself.
            if (pose)
                card.SetLocalPosition(*pose).SetLocalScale(*pose);
            card.AddChild("Badge").SetLocalPosition({1, 0, 0});
            return card;
        };
        Node& card = build(before);
        Step();
        // Read once, so that a pose changed by the hand-on would have to make it stale again.
        const Vec3 badgeBefore = card.FindChild("Badge")->Position();
        Node& again = build(after);
        Step();
        EXPECT_EQ(&again, &card);
        const Vec3 pose = after.value_or(Vec3());
        const Vec3 scale = after.value_or(Vec3(1));
        ExpectNear(again.LocalPosition(), pose);
        ExpectNear(again.WorldScale(), scale);
        // With a pose of 5 the badge lies at x = 10 + 5 + 1 * 5 = 20 and at y = z = 5; with none
        // it lies at x = 11.
        ExpectNear(again.FindChild("Badge")->Position(), Vec3(10, 0, 0) + pose + Vec3(scale.x, 0, 0));
        if (before == after)
            ExpectNear(again.FindChild("Badge")->Position(), badgeBefore);
        screen.DestroyNow();
        Step();
    }
}

TEST_F(Nodes, LookUpsFindInterfacesInHierarchyOrder)
{
    EXPECT_EQ(FindFirst<Tappable>(), nullptr);
    Node& map = Node::Create("Map");
    Node& north = map.AddChild("North");
    Tappable* south = &map.AddChild("South").Add<Pin>();
    Tappable* deep = &north.AddChild("Deep").Add<Totem>();
    Tappable* hidden = &north.AddChild("Hidden", false).Add<Pin>();

    // `deep` was added after `south` but lies under North, the earlier sibling, so depth-first
    // order puts it first.
    EXPECT_THAT(FindAll<Tappable>(), ElementsAre(deep, south));
    EXPECT_THAT(map.GetAllInChildren<Tappable>(Inactive::Include), ElementsAre(deep, hidden, south));
    north.SetAsLastSibling();
    EXPECT_THAT(FindAll<Tappable>(Inactive::Include), ElementsAre(south, deep, hidden));
    EXPECT_EQ(FindFirst<Tappable>(), south);
    EXPECT_EQ(map.FindChild("North/Hidden")->Path(), "Map/North/Hidden");
    EXPECT_EQ(FindNode("Hidden"), nullptr);
}
TEST_F(Nodes, ALookUpSeesEachChangeOfTheComponents)
{
    Node& node = Node::Create("Node");
    // Asked before anything is added, so that a remembered null would show up in the next look-up.
    EXPECT_EQ(node.Get<Tappable>(), nullptr);
    Pin& pin = node.Add<Pin>();
    EXPECT_EQ(node.Get<Tappable>(), &pin);
    Totem& totem = node.Add<Totem>();
    EXPECT_EQ(node.Get<Tappable>(), &pin);
    pin.DestroyComponent();
    EXPECT_EQ(node.Get<Tappable>(), &totem);
    EXPECT_EQ(node.Get<Pin>(), nullptr);
}
} // namespace
