/*
 * Casts rays and spheres at colliders and checks distances, filters and the way from a screen
 * point or a tap to a node. Expected distances come from the size, scale and position of the
 * target, measured from the start of the ray.
 */
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Ui.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
using Casts = DrivenUiTest;

constexpr Ray North{{0, 0, 0}, {0, 0, 1}};

Node& NodeAt(Vec3 position)
{
    return Node::Create("Target").SetPosition(position);
}

float DistanceOf(const std::optional<RaycastHit>& hit)
{
    // -1 stands for no hit, so a missed cast fails the distance check instead of reading an empty
    // optional.
    return hit ? hit->Distance : -1;
}

TEST_F(Casts, ABoxFollowsRotationAndScale)
{
    // The quarter turn lays the 6 metre side along z, so the near face is at 10 - 3 = 7, and the 2
    // metre side along x, so a ray at 1.01 passes by.
    auto& box = NodeAt({0, 0, 10}).SetLocalScale({6, 1, 2}).SetLocalRotation(Euler(0, 90, 0));
    box.Add<BoxCollider>();
    const auto hit = Physics::Raycast(North);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 7, 1e-3);
    EXPECT_NEAR(hit->Normal.z, -1, 1e-3);

    EXPECT_FALSE(Physics::Raycast({{1.01f, 0, 0}}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}})) << "it starts inside";
    EXPECT_FALSE(Physics::Raycast({{0, 0, 20}})) << "the box is behind";
    EXPECT_FALSE(Physics::Raycast(North, {.MaxDistance = 6.9f}));

    box.SetLocalScale({0, 1, 2});
    EXPECT_NEAR(DistanceOf(Physics::Raycast(North)), 10, 1e-3) << "flat, but facing the ray";
    box.SetLocalScale(0);
    EXPECT_FALSE(Physics::Raycast(North));
}

TEST_F(Casts, ASphereCastRoundsTheCorners)
{
    NodeAt({0, 0, 10}).Add<BoxCollider>(Vec3(2));
    // The sphere's centre runs 0.3 beside the edge at x = 1 and touches it sqrt(0.25 - 0.09) = 0.4
    // before the face at 9, which makes 8.6. In the next line the corner is 0.4 away on both axes,
    // 0.57 in all, so it is missed.
    EXPECT_NEAR(DistanceOf(Physics::SphereCast({{1.3f, 0, 0}}, 0.5f)), 8.6, 3e-3);
    EXPECT_FALSE(Physics::SphereCast({{1.4f, 1.4f, 0}}, 0.5f));
}

TEST_F(Casts, HitsComeNearestFirstAndRespectTheFilters)
{
    // The largest scale counts for a sphere: radius 0.5 × 4 = 2, so it is hit at 898.
    auto& far = NodeAt({0, 0, 900}).SetLocalScale({1, 4, 1}).Add<SphereCollider>();
    auto& trigger = NodeAt({0, -2, 5}).Add<SphereCollider>(1.0f, Vec3(0, 2, 0));
    trigger.IsTrigger = true;
    NodeAt({0, 0, 2}).Add<BoxCollider>().SetEnabled(false);
    NodeAt({0, 0, 3}).Add<BoxCollider>().GetNode().SetLayer(Layers::IgnoreRaycast);

    const auto hits = Physics::RaycastAll(North);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_NEAR(hits[0].Distance, 4, 1e-3);
    EXPECT_NEAR(hits[1].Distance, 898, 1e-3);
    EXPECT_EQ(Physics::Raycast(North, {.HitsTriggers = false})->Collider.Get(), &far);
    EXPECT_NEAR(DistanceOf(Physics::Raycast(North, {.LayerMask = Layers::All})), 2.5, 1e-3);
}

TEST_F(Casts, FindsTheNodeUnderAScreenPointWithinReach)
{
    EXPECT_EQ(Physics::NodeAtScreenPoint({0, 0}, 100), nullptr) << "no camera";
    const Vec2 middle = Node::Create("Camera").Add<Camera>().PixelSize() * 0.5f;
    Node& target = NodeAt({0, 0, 10});
    Node& part = target.AddChild("Part");
    part.Add<SphereCollider>();
    EXPECT_EQ(Physics::NodeAtScreenPoint(middle, 100), &part);
    EXPECT_EQ(Physics::NodeAtScreenPoint(middle, 5), nullptr);
    EXPECT_EQ(Physics::NodeAtScreenPoint({5, 5}, 100), nullptr);
}

struct PressCounter : Component, ColliderPressHandler
{
    int Presses = 0;
    void OnColliderPressed() override { ++Presses; }
};

TEST_F(Casts, APressReachesTheColliderUnderThePointerUnlessTheInterfaceCoversIt)
{
    const Vec2 middle = Node::Create("Camera").Add<Camera>().PixelSize() * 0.5f;
    auto& counter = NodeAt({0, 0, 10}).Add<SphereCollider>().GetNode().Add<PressCounter>();
    TapAt(middle);
    TapAt({5, 5});
    EXPECT_EQ(counter.Presses, 1);

    // The image fills the canvas and takes the second tap at the middle, so the count stays at 1.
    Ui::Image(Ui::RootCanvas("Canvas"), "Cover", {}, Ui::Fill());
    TapAt(middle);
    EXPECT_EQ(counter.Presses, 1);
}
} // namespace
} // namespace Testing
