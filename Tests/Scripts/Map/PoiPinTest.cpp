#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/MeshRenderer.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using ZuviQuest::Map::POIType;
using ZuviQuest::Map::WorldPOIPin;

class PoiPin : public WorldTest
{
protected:
    /// A row of pins under a turned map, in front of a camera.
    std::vector<WorldPOIPin*> PlaceRow(int count)
    {
        Node& map = Node::Create("Map").SetRotation(Euler(0, 20, 0));
        std::vector<WorldPOIPin*> pins;
        for (int i = 0; i < count; ++i)
        {
            WorldPOIPin& pin = map.AddChild(fmt::format("POI_{}", i)).Add<WorldPOIPin>();
            pin.GetNode().SetLocalPosition({4 * float(i % 4) - 6, 0, 5 * float(i / 4)});
            pin.Title = fmt::format("Pin {}", i);
            pin.Type = POIType(i % 4);
            pins.push_back(&pin);
        }
        return pins;
    }

    Bitmap Picture()
    {
        DrawStats::Current() = {};
        return Eye.Capture(180, 120);
    }

    Camera& Eye = []() -> Camera& {
        Camera& eye = Node::Create("Eye").Add<Camera>();
        eye.GetNode().SetPosition({0, 5, -14});
        eye.Background = Color::Black;
        return eye;
    }();
};

TEST_F(PoiPin, IsDrawnByTheSharedBatchExactlyAsItsOwnNodesWouldDrawIt)
{
    const std::vector<WorldPOIPin*> pins = PlaceRow(8);
    Step(20);
    pins[1]->Interact();
    pins[2]->GetNode().SetLocalScale(1.15f);
    const Bitmap batched = Picture();
    // The batch moved nothing but its own state.
    const Node& visuals = *pins[0]->GetNode().FindChild("Visuals");
    EXPECT_EQ(visuals.LocalPosition(), Vec3(0, 2.4f, 0));

    // A disabled pin leaves the batch: its nodes take the pose that the batch drew and draw themselves.
    for (WorldPOIPin* pin : pins)
        pin->SetEnabled(false);
    EXPECT_NE(visuals.LocalPosition(), Vec3(0, 2.4f, 0));
    const Bitmap byNodes = Picture();
    EXPECT_TRUE(std::ranges::equal(batched.Pixels(), byNodes.Pixels()));
    EXPECT_GT(std::ranges::count_if(batched.Pixels(), [](Color32 pixel) { return pixel.R + pixel.G + pixel.B > 0; }),
              1000);
}

TEST_F(PoiPin, FollowsItsNodeAndItsPartsSwitchedOffOnTheirOwnOrDestroyed)
{
    const std::vector<WorldPOIPin*> pins = PlaceRow(8);
    Step(2);
    Picture();
    // After the batch has drawn them: a pin moves, the map under them all turns, and parts go off and on again or go.
    pins[0]->GetNode().SetLocalPosition({-2, 0, 8});
    pins[0]->GetNode().Parent()->SetRotation(Euler(0, 35, 0));
    Node& ring = *pins[1]->GetNode().FindChild("Ground_Pulse_Ring");
    ring.SetActive(false);
    Step();
    const auto lit = [](const Bitmap& picture) {
        return std::ranges::count_if(picture.Pixels(), [](Color32 pixel) { return pixel.R + pixel.G + pixel.B > 0; });
    };
    const auto withoutRing = lit(Picture());
    ring.SetActive(true);
    EXPECT_GT(lit(Picture()), withoutRing);
    Node& visuals = *pins[2]->GetNode().FindChild("Visuals");
    visuals.FindChild("Crystal_Diamond")->Get<MeshRenderer>()->SetEnabled(false);
    visuals.FindChild("Label")->Destroy();
    // A tap swells the pin's node and marks it discovered.
    pins[3]->GetNode().SetLocalScale(1.15f);
    pins[3]->Interact();
    Step(3);
    const Bitmap batched = Picture();

    for (WorldPOIPin* pin : pins)
        pin->SetEnabled(false);
    const Bitmap byNodes = Picture();
    EXPECT_TRUE(std::ranges::equal(batched.Pixels(), byNodes.Pixels()));
}

TEST_F(PoiPin, DrawsAPartFadedOrRecolouredOnItsOwnAmongPartsThatLookAlike)
{
    const std::vector<WorldPOIPin*> pins = PlaceRow(8);
    Step(2);
    const Bitmap before = Picture();
    const auto part = [&](int pin, std::string_view name) -> MeshRenderer& {
        Node& root = pins[pin]->GetNode();
        Node* node = root.FindChild(name);
        return *(node ? node : root.FindChild("Visuals")->FindChild(name))->Get<MeshRenderer>();
    };
    // Each differs from the pins of its colour only in its own overrides or material.
    part(4, "Ground_Pulse_Ring").Overrides.SetFloat("_Visibility", 0.3f);
    part(4, "Crystal_Diamond").Overrides.SetColor("_Color", Color::White);
    part(5, "Crystal_Diamond").Overrides.SetFloat("_Visibility", 0);
    part(6, "Crystal_Diamond").SetMaterial(Material::Create(ShaderNames::UnlitColor, Color{1, 0.4f, 0}));
    const Bitmap batched = Picture();
    EXPECT_FALSE(std::ranges::equal(before.Pixels(), batched.Pixels()));

    for (WorldPOIPin* pin : pins)
        pin->SetEnabled(false);
    const Bitmap byNodes = Picture();
    EXPECT_TRUE(std::ranges::equal(batched.Pixels(), byNodes.Pixels()));
}

TEST_F(PoiPin, ManyPinsCostAboutAsManyDrawCallsAsOne)
{
    PlaceRow(1);
    Step(2);
    Picture();
    const int one = DrawStats::Current().DrawCalls;
    PlaceRow(12);
    Step(2);
    Picture();
    // Crystals and rings are one call each; rows of titles merge, split only where a ring lies between them.
    EXPECT_LE(DrawStats::Current().DrawCalls, one + 2);
}

TEST_F(PoiPin, SpinsAboutTheUprightBobsAndTurnsItsTitleToTheCamera)
{
    Camera& eye = Eye;
    eye.GetNode().SetPosition({5, 12, -30});
    // Under a map that is turned and tilted, the crystal still spins about the world's upright axis.
    Node& map = Node::Create("Map").SetRotation(Euler(10, 30, 0));
    WorldPOIPin& pin = map.AddChild("POI_a").Add<WorldPOIPin>();
    Step();
    Node& visuals = *pin.GetNode().FindChild("Visuals");
    Node& crystal = *visuals.FindChild("Crystal_Diamond");
    Node& label = *visuals.FindChild("Label");

    std::vector<float> heights;
    const Quat turn = Euler(0, 45 * 30 * float(FrameSeconds), 0);
    // Also after the map tilts another way: the crystal goes along with it, and spins on about the upright.
    for (const Quat& mapTurn : {Euler(10, 30, 0), Euler(-25, 30, 15)})
    {
        pin.SyncPartNodes();
        const Quat local = crystal.LocalRotation();
        map.SetRotation(mapTurn);
        Step();
        pin.SyncPartNodes();
        const Quat parent = visuals.Rotation();
        const Quat step = Inverse(parent) * Euler(0, 45 * float(FrameSeconds), 0) * parent;
        const Quat before = crystal.Rotation();
        for (int i = 0; i < 30; ++i)
        {
            Step();
            pin.SyncPartNodes();
            heights.push_back(visuals.LocalPosition().y);
        }
        for (const Vec3& axis : {Axis::Up, Axis::Right})
        {
            EXPECT_NEAR(Distance(before * axis, parent * (step * (local * axis))), 0, 1e-3f);
            EXPECT_NEAR(Distance(crystal.Rotation() * axis, turn * (before * axis)), 0, 1e-3f);
        }
    }
    EXPECT_GT(std::ranges::max(heights) - std::ranges::min(heights), 0.05f);
    EXPECT_NEAR(Dot(label.Forward(), Normalized(label.Position() - eye.GetNode().Position())), 1, 1e-4f);
}
} // namespace
} // namespace Testing
