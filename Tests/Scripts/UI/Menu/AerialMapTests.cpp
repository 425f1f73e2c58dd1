/*
 * Opens the aerial map over a launched app and checks what it does to the HUD, the camera, the
 * modal slot and its own markers. Pins are placed at known offsets from the avatar before the map
 * opens, so distances, order and the marker cap can be predicted. Taps and drags then go through
 * the real controls, and the results are read from the active overlay and the follow camera.
 * Closing the map must hand the HUD and the camera back as they were.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
using Aerial = PibboAerialMapController;

class AerialMap : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        EnsureHudHost();
        Step();
    }

    /// A pin this far east and north of the avatar.
    static Node& PlacePin(std::string id, MapPinKind kind, Vec3 offset, std::string title = "Harbour Hub")
    {
        Node& node = Node::Create("PinAt_" + id);
        // The offset is relative to the avatar, so its length is the distance that the marker
        // shows and is sorted by.
        node.SetPosition(Player().Position() + offset);
        node.Add<MapPinTarget>().Configure(std::move(id), std::move(title), "Hub", "", "TEST", kind, SunnyGold);
        return node;
    }

    static Node& Player() { return *FindFirst<CameraFollow>()->Target(); }
    // Dereferences the active overlay, so call it only while the map is open.
    static Aerial& Overlay() { return *Aerial::Active(); }

    /// The player's and this test's own markers (ids starting with "t_"), in marker order.
    static std::vector<std::string> MarkerIds()
    {
        std::vector<std::string> ids;
        // The town has pins of its own; leaving them out keeps the expected lists independent of
        // the town's content.
        for (const auto& poi : Overlay().MarkerPois())
            if (poi.Id == "player_self" || poi.Id.starts_with("t_"))
                ids.push_back(poi.Id);
        return ids;
    }
};

// Starts from the bare UI fixture and not from a launched app, so the map finds no canvas to build
// on.
class AerialMapAlone : public DrivenUiTest
{};

TEST_F(AerialMapAlone, WithoutAnOverlayCanvasNothingStaysRegistered)
{
    Aerial::Open();
    EXPECT_FALSE(Aerial::IsOpen());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "");
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST(AerialMapDistance, IsWholeMetresHalfToEvenBelowOneKilometre)
{
    // Ties go to the even number, so 2.5 gives 2 and 3.5 gives 4. The unit is chosen before
    // rounding: 999.6 is still below 1000 and becomes "1000m", not "1.0km".
    const std::pair<float, const char*> cases[] = {{2.5f, "2m"},    {3.5f, "4m"},    {999.6f, "1000m"},
                                                   {1000, "1.0km"}, {2345, "2.3km"}, {0, "0m"}};
    for (const auto& [meters, text] : cases)
        EXPECT_EQ(Aerial::DistanceText(meters), text) << meters;
}

TEST_F(AerialMap, HidesTheHudAndTakesTheCameraUpUntilTheBackKey)
{
    MapHudPanels& hud = *FindFirst<MapHudPanels>();
    hud.Wallet->SetActive(false); // hidden before: must stay hidden
    // The identity card may be absent, so its state is noted here and compared after closing only
    // if it exists.
    const bool identityShown = hud.Identity && hud.Identity->IsActiveSelf();
    Aerial::Open();
    Step();
    ASSERT_TRUE(Aerial::IsOpen());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "aerial_map");
    EXPECT_TRUE(FindFirst<CameraFollow>()->IsAerialMode());
    if (hud.Identity)
        EXPECT_FALSE(hud.Identity->IsActiveSelf());
    ExpectText("YOU");
    EXPECT_EQ(Overlay().MarkerPois().front().Id, "player_self");

    PressBack();
    Step();
    EXPECT_FALSE(Aerial::IsOpen());
    EXPECT_FALSE(FindFirst<CameraFollow>()->IsAerialMode());
    // Closing restores the earlier state of the HUD; showing everything again would bring back a
    // wallet that was hidden before.
    EXPECT_FALSE(hud.Wallet->IsActiveSelf());
    if (hud.Identity)
        EXPECT_EQ(hud.Identity->IsActiveSelf(), identityShown);
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "");
}

TEST_F(AerialMap, ReopeningKeepsTheCameraAerial)
{
    Aerial::Open();
    Step();
    // The second call comes while the first map is open. If the old one's closing ran after the
    // new one's opening, it would switch the camera's aerial mode off, and the 0.2 s run gives
    // that time to show.
    Aerial::Open();
    RunFor(0.2);
    EXPECT_TRUE(Aerial::IsOpen());
    EXPECT_TRUE(FindFirst<CameraFollow>()->IsAerialMode());
    Aerial::CloseActive();
    Step();
    EXPECT_FALSE(FindFirst<CameraFollow>()->IsAerialMode());
}

TEST_F(AerialMap, FiltersListPinsOnceNearestFirstAndTheRideButtonBooksTheSelection)
{
    PlacePin("t_far", MapPinKind::Hub, {0, 0, 120}, "Far Hub");
    PlacePin("t_near", MapPinKind::Hub, {0, 0, 30}, "Near Hub");
    // Shares its id and its distance of 30 with the pin before it. One marker must remain for the
    // two, and the card checked later names "Near Hub", the one placed first.
    PlacePin("t_near", MapPinKind::Hub, {-30, 0, 0}, "Twin Hub");
    PlacePin("t_drop", MapPinKind::Drop, {10, 0, 10}, "Drop");
    PlacePin("t_peer", MapPinKind::Peer, {5, 0, 0}, "Peer");
    Aerial::Open();
    RunFor(1);
    // Distances are 5 for the peer, about 14.1 for the drop, 30 for the near hub and 120 for the
    // far one; the player comes before them.
    EXPECT_EQ(MarkerIds(), (std::vector<std::string>{"player_self", "t_peer", "t_drop", "t_near", "t_far"}));

    // Stops and Ride both list the hubs, and the player's own marker passes through every filter.
    const std::pair<const char*, std::vector<std::string>> filters[] = {
        {"Chip_Stops", {"player_self", "t_near", "t_far"}},
        {"Chip_Ride", {"player_self", "t_near", "t_far"}},
        {"Chip_Loot", {"player_self", "t_drop"}},
        {"Chip_Players", {"player_self", "t_peer"}},
        {"Chip_All", {"player_self", "t_peer", "t_drop", "t_near", "t_far"}}};
    for (const auto& [chip, ids] : filters)
    {
        Tap(Named{chip});
        EXPECT_EQ(MarkerIds(), ids) << chip;
    }

    Tap("TEST • 30m");
    ExpectText("Near Hub");
    ExpectText("[Hub]  Explore on map");
    TakePicture("aerial-map-card");
    Tap(Named{"Chip_Loot"});
    EXPECT_TRUE(Overlay().SelectedPoi().has_value()) << "a filter change keeps the selection";
    Tap(Named{"Chip_All"});

    // The selection made before the two filter changes is the one booked: the map closes and the
    // commerce hub opens with "Near Hub".
    Tap(Named{"RideHereBtn"});
    Step();
    EXPECT_FALSE(Aerial::IsOpen());
    EXPECT_TRUE(PibboCommerceHubModal::IsOpen());
    ExpectText("Near Hub");
    EXPECT_FALSE(FindFirst<CameraFollow>()->IsAerialMode());
}

TEST_F(AerialMap, KeepsTheTwentyFourNearest)
{
    // Nearer than anything the town has.
    for (int i = 0; i < 30; ++i)
        PlacePin("t_" + std::to_string(i), MapPinKind::Stop, {0.1f + 0.1f * static_cast<float>(i), 0, 0});
    Aerial::Open();
    Step();
    const auto ids = MarkerIds();
    ASSERT_EQ(Overlay().MarkerPois().size(), 24u);
    ASSERT_EQ(ids.size(), 24u);
    EXPECT_EQ(ids.front(), "player_self");
    // The player takes one of the 24 places, which leaves 23 for pins, t_0 to t_22; the pin at 2.4
    // is the first to be left out.
    EXPECT_EQ(ids.back(), "t_22");
}

TEST_F(AerialMap, GpsHidesTheCardAndPressesOnControlsNeverPan)
{
    PlacePin("t_near", MapPinKind::Hub, {0, 0, 30});
    Aerial::Open();
    RunFor(1);
    auto& camera = *FindFirst<CameraFollow>();
    Tap("TEST • 30m");
    ASSERT_TRUE(Overlay().SelectedPoi().has_value());
    const Vec3 centre = camera.AerialCenter();
    DragBetween({300, 150}, {300, 600}); // from the card
    // The drag began on the card, so the map must not take it as a pan, even though the pointer
    // ends far outside.
    EXPECT_EQ(camera.AerialCenter(), centre);
    Tap(Named{"RecenterBtn"});
    EXPECT_FALSE(Overlay().SelectedPoi().has_value());
    EXPECT_FALSE(FindNode("PoiPreviewCard"));

    // The counterpart to the drag from the card: this one starts on open map, which shows that
    // panning does work.
    DragBetween({540, 1200}, {540, 1500});
    EXPECT_NE(camera.AerialCenter(), centre) << "a drag on the map pans";
    TakePicture("aerial-map");
}

TEST_F(AerialMap, ANotchMovesTheBackButtonAndTheChipsDown)
{
    // Set before opening, so the map is laid out with the notch from the start.
    Screen::SetSafeInsets(100, 0);
    Aerial::Open();
    Step();
    const float inset = Overlay().ComputeTopSafeInset();
    EXPECT_GT(inset, 0);
    // The button hangs 66 below the top and moves down by the whole inset, whereas the tilt button
    // keeps its 168.
    EXPECT_FLOAT_EQ(Ui::RectOf(*FindNode("BackToPibboBtn")).Position().y, -66 - inset);
    EXPECT_FLOAT_EQ(Ui::RectOf(*FindNode("TiltBtn")).Position().y, 168);
    Screen::SetSafeInsets(0, 0);
}
} // namespace
} // namespace Testing
