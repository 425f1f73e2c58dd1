#include "Engine/Audio/Audio.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/PibboMysteryDropSpawner.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
using Spawner = PibboMysteryDropSpawner;
using Kind = Spawner::DropKind;

class MysteryDrops : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
    }

    static Spawner& Drops() { return *Spawner::Instance(); }
    static Vec3 AvatarPosition() { return FindNode("PlayerAvatar")->Position(); }
    static std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        for (const Spawner::ActiveDrop& drop : Drops().Drops())
            kinds.push_back(drop.Kind);
        return kinds;
    }
    static Vec3 DropCentre(std::size_t index) { return Drops().Drops().at(index).Root->Position() + Vec3(0, 1.05f, 0); }
    /// Where a drop is drawn, once the camera looks its way.
    Vec2 LookAt(std::size_t index)
    {
        FindFirst<CameraFollow>()->FocusOn(DropCentre(index), 2);
        RunFor(1.2);
        return Vec2(Camera::Main()->WorldToScreenPoint(DropCentre(index)));
    }
};

TEST_F(MysteryDrops, TheFirstWaveIsACapsuleNorthEastAndAChestSouthWest)
{
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::RainbowCapsule, Kind::GoldenChest}));
    const Vec3 avatar = AvatarPosition();
    for (const auto& [index, bearing] : {std::pair{0, 45.0f}, std::pair{1, 225.0f}})
    {
        const Spawner::ActiveDrop& drop = Drops().Drops()[std::size_t(index)];
        const Vec3 offset = Flat(drop.BasePos - avatar);
        const float angle = Wrap360(std::atan2(offset.z, offset.x) * RadToDeg);
        EXPECT_NEAR(angle, bearing, 18.01f);
        EXPECT_GE(Length(offset), 12.5f);
        EXPECT_LE(Length(offset), 22);
        EXPECT_EQ(drop.Game, index);
    }
    int pins = 0;
    for (const MapPinTarget* pin : MapPinTarget::ActivePins())
        pins += pin->PinId.starts_with("drop_") && pin->BadgeText == "GIFT";
    EXPECT_EQ(pins, 2);
}

TEST_F(MysteryDrops, ATapBurstsTheChestAndStartsItsGame)
{
    int dropTaps = 0;
    Audio::Get().Output()->OnOneShot.Subscribe(this,
                                               [&](const std::string& clip) { dropTaps += clip == "SFX_DropTap"; });
    // The chest: the hub monument stands in front of the capsule from here.
    TapInWorld(DropCentre(1));
    Step();
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::RainbowCapsule});
    EXPECT_TRUE(Drops().IsPlayingChallenge());
    EXPECT_EQ(dropTaps, 1);
    EXPECT_EQ(std::ranges::count_if(FindAll<MeshRenderer>(),
                                    [](const MeshRenderer* r) { return r->GetNode().Name() == "DropSparkle"; }),
              10);
    RunFor(0.7);
    EXPECT_FALSE(FindNode("DropSparkle"));

    // While its game runs the other drop ignores taps.
    TapAt(LookAt(0));
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::RainbowCapsule});
}

TEST_F(MysteryDrops, ALongOrMovingPressIsNoTap)
{
    const Vec2 chest = LookAt(1);
    HoldAt(chest, 0.4);
    DragBetween(chest - Vec2(19, 0), chest);
    Step();
    EXPECT_EQ(Kinds().size(), 2u);
    EXPECT_FALSE(Drops().IsPlayingChallenge());
}

TEST_F(MysteryDrops, WalkingAwayLeavesDropsBehindAndPlacesABubble)
{
    // Far enough that the first wave is gone wherever it fell, near enough that the bubble of the walk stays.
    WalkTo(FromStart(-70, 0));
    RunFor(2);
    ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::SparkleBubble});
    EXPECT_EQ(Drops().Drops()[0].Game, 2);
    EXPECT_LE(Length(Flat(Drops().Drops()[0].BasePos - AvatarPosition())), Spawner::DespawnDistance);
}

TEST_F(MysteryDrops, WithOneDropLeftANewOneComesAfterWaiting)
{
    // Toward the chest, far enough to leave the capsule behind but not to count as a walk.
    const Vec3 chest = Flat(Drops().Drops()[1].BasePos - AvatarPosition());
    const Vec3 way = chest / Length(chest) * 40.0f;
    WalkTo(FromStart(way.x, way.z));
    RunFor(2);
    ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::GoldenChest});
    RunFor(140);
    EXPECT_EQ(Kinds().size(), 1u);
    RunFor(12);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::GoldenChest, Kind::SparkleBubble}));
}
TEST_F(MysteryDrops, WithoutDropsTheNextOneIsAnnounced)
{
    for (const Spawner::ActiveDrop& drop : Drops().Drops())
        drop.Root->Destroy();
    // Their handles go empty when the frame ends; the spawner sees it in the next.
    Step(2);
    Drops().TriggerNearestDrop();
    ExpectText("Next gift in 2m 30s");
    RunFor(145);
    Drops().TriggerNearestDrop();
    ExpectText("Next gift in 5s");
    EXPECT_TRUE(Drops().Drops().empty());
    RunFor(5.2);
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::SparkleBubble});
}
} // namespace
} // namespace Testing
