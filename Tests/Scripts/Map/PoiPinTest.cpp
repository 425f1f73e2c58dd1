#include "Engine/Render/Camera.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using ZuviQuest::Map::WorldPOIPin;

class PoiPin : public WorldTest
{};

TEST_F(PoiPin, SpinsAboutTheUprightBobsAndTurnsItsTitleToTheCamera)
{
    Camera& eye = Node::Create("Eye").Add<Camera>();
    eye.GetNode().SetPosition({5, 12, -30});
    // Under a map that is turned and tilted, the crystal still spins about the world's upright axis.
    Node& map = Node::Create("Map").SetRotation(Euler(10, 30, 0));
    WorldPOIPin& pin = map.AddChild("POI_a").Add<WorldPOIPin>();
    Step();
    Node& visuals = *pin.GetNode().FindChild("Visuals");
    Node& crystal = *visuals.FindChild("Crystal_Diamond");
    Node& label = *visuals.FindChild("Label");

    const Quat before = crystal.Rotation();
    std::vector<float> heights;
    for (int i = 0; i < 30; ++i)
    {
        Step();
        heights.push_back(visuals.LocalPosition().y);
    }
    const Quat turn = Euler(0, 45 * 30 * float(FrameSeconds), 0);
    for (const Vec3& axis : {Axis::Up, Axis::Right})
        EXPECT_NEAR(Distance(crystal.Rotation() * axis, turn * (before * axis)), 0, 1e-3f);
    EXPECT_GT(std::ranges::max(heights) - std::ranges::min(heights), 0.05f);
    EXPECT_NEAR(Dot(label.Forward(), Normalized(label.Position() - eye.GetNode().Position())), 1, 1e-4f);
}
} // namespace
} // namespace Testing
