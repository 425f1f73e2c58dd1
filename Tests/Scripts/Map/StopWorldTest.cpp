/*
 * Plays through the map to check where the stop monuments stand, when they are set up anew and
 * which taps open a stop's card. The fixture launches, enters the map and takes one step before a
 * test reads the system's monument list, whose first entry is the hub and second the lantern.
 * Tests then move the avatar, tap points in the world or open other screens, and compare that
 * list, the pins and the modal state.
 */
#include "Scripts/Core/AppManager.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/PibboStopWorldSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
using Stops = PibboStopWorldSystem;

class StopWorld : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
    }

    static const std::vector<Stops::MonumentInstance>& Monuments() { return Stops::Instance()->Monuments(); }
    static Vec3 AvatarPosition() { return FindNode("PlayerAvatar")->Position(); }
    // Leaves out entries without a Root, so a monument that was taken down is missing here even if
    // the list still holds its entry.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& monument : Monuments())
            if (monument.Root)
                names.push_back(monument.Name);
        return names;
    }
};

TEST_F(StopWorld, AHubAndALanternStandBesideTheAvatarWithTheirPins)
{
    const Vec3 avatar = AvatarPosition();
    // Must be fatal, because the lines below index entries 0 and 1.
    ASSERT_EQ(Names(), (std::vector<std::string>{"PibboHub Mega Mall", "PibboStop Taman Kota"}));
    EXPECT_EQ(Monuments()[0].Pos, avatar + Vec3(11.5f, 0, 12.5f));
    EXPECT_EQ(Monuments()[1].Pos, avatar + Vec3(-13.5f, 0, 9.5f));
    EXPECT_TRUE(FindNode("3D_PibboMonument_PibboHub Mega Mall"));

    std::vector<std::string> pins;
    for (const MapPinTarget* pin : MapPinTarget::ActivePins())
        if (pin->PinId.starts_with("mon_"))
            pins.push_back(pin->PinId + " " + pin->BadgeText);
    EXPECT_EQ(pins, (std::vector<std::string>{"mon_PibboHub Mega Mall HUB", "mon_PibboStop Taman Kota STOP"}));
}

TEST_F(StopWorld, ATapOnTheFloatingLanternOpensItsCard)
{
    const Stops::MonumentInstance& lantern = Monuments()[1];
    TapInWorld(lantern.FloatingCrown->Position());
    ExpectText("PibboStop Taman Kota");
    ExpectText("PIBBOSTOP LANTERN");
    EXPECT_TRUE(PibboStopModal::IsOpen());
}

TEST_F(StopWorld, MonumentsStayBehindUntilBothAreLeftAndThenRiseAroundTheAvatar)
{
    PibboStopWorldSystem::OpenNearestPibboStop();
    ExpectText("PibboHub Mega Mall");
    PibboStopModal::CloseActive();

    // Seventy metres west leaves the hub roughly 82 away and the lantern roughly 57. The hub alone
    // is dropped, and no new one rises while the lantern still stands.
    WalkTo(FromStart(-70, 0));
    RunFor(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"PibboStop Taman Kota"});
    PibboStopWorldSystem::OpenNearestPibboStop();
    ExpectText("PIBBOSTOP LANTERN");
    PibboStopModal::CloseActive();

    StandAt(FromStart(-300, 0));
    RunFor(3);
    ASSERT_EQ(Names().size(), 2u);
    EXPECT_NEAR(Distance(Monuments()[0].Pos, AvatarPosition() + Vec3(11.5f, 0, 12.5f)), 0, 1);
}

TEST_F(StopWorld, MonumentsIgnoreTapsOutsideTheMap)
{
    const Vec3 hub = Monuments()[0].Root->Position() + Vec3(0, 2.2f, 0);
    AppManager::Instance()->OpenBag();
    Step();
    // The crown floats by changing its local position, which must stay frozen for the half second
    // the bag is open.
    const Vec3 crown = Monuments()[0].FloatingCrown->LocalPosition();
    RunFor(0.5);
    EXPECT_EQ(Monuments()[0].FloatingCrown->LocalPosition(), crown);
    AppManager::Instance()->CloseBag();
    Step();
    TapInWorld(hub);
    EXPECT_TRUE(PibboStopModal::IsOpen());
}

TEST_F(StopWorld, MonumentsIgnoreTapsWhileASheetIsOpen)
{
    FindFirst<MapHudPanels>()->OpenQuests();
    Step(10);
    // Without this check, a tap that opened the card because no panel was up would look like a
    // fault in the tap handling.
    ASSERT_TRUE(MapHudPanels::IsAnyPanelOpen());
    TapInWorld(Monuments()[1].FloatingCrown->Position());
    EXPECT_FALSE(PibboStopModal::IsOpen());
}

TEST_F(Journey, WithoutMonumentsTheNearestStopIsTheCityHub)
{
    PibboStopWorldSystem::OpenNearestPibboStop();
    ExpectText("PibboHub Batam Centre");
    ExpectText("PIBBOHUB MONUMENT");
}
} // namespace
} // namespace Testing
