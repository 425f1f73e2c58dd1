/*
 * Tests what the HUD's sheets contain and what their buttons do in the running app. A single panel
 * is reused for location, billboards, quests, shop and pets, so several tests open one sheet over
 * another and check that nothing of the first leaks through. Quest and shop results are checked in
 * the care system as well as on screen, and pet actions against the requests the test server
 * received.
 */
#include "Engine/Core/Format.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Fitters.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Hud/GpsIndicator.h"
#include "Tests/Scripts/UI/Hud/MapHud.h"

namespace Testing
{
namespace
{
class HudSheets : public MapHud
{
protected:
    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
    static Node* Poster() { return FindNode("ReviewedBillboardPreview"); }
};
} // namespace

TEST_F(HudSheets, TheLocationSheetIsASnapshotOfTheFix)
{
    // The strip and its dot say the same in short.
    EXPECT_TRUE(Shows("±5 m"));
    const Color dot = FindNode("GpsDot")->Get<UiImage>()->Color();
    EXPECT_EQ(dot.WithAlpha(1), GpsIndicator::Green);
    // The dot is allowed some transparency, so its alpha is checked apart from its hue.
    EXPECT_GE(dot.A, 0.75f);
    Tap(Named{"LocationButton"});
    ExpectText("Your location");
    // Taken right after the sheet opens. Three seconds later the same text still has to show,
    // because the sheet does not count on by itself.
    const std::string age = Format("{0:0} s", GPSLocationService::Instance()->FixAgeSeconds());
    for (const std::string& text : {"Location source", "LIVE", "Accuracy", "+/- 5 m", "Ready for nearby exploration",
                                    "Device location received", age.c_str()})
        EXPECT_TRUE(Shows(text)) << text;
    RunFor(3);
    EXPECT_TRUE(Shows(age));
    Tap("Refresh location");
    RunFor(0.4);
    EXPECT_FALSE(Panels().IsOpen());
}

TEST_F(HudSheets, ABillboardShowsItsPosterUntilItIsWithdrawn)
{
    const TexturePtr poster = Texture::Create(Bitmap(1024, 512));
    // Neither call may open the sheet: the first has no id and the second has no poster.
    Panels().OpenBillboard("", "Empty", "Nobody", poster);
    Panels().OpenBillboard("b1", "No poster", "Nobody", nullptr);
    EXPECT_FALSE(Panels().IsOpen());

    Panels().OpenBillboard("b1", "Batam Fest", "Kopi Nusantara", poster);
    ExpectText("Batam Fest");
    EXPECT_TRUE(Shows("Kopi Nusantara"));
    ASSERT_TRUE(Poster());
    // 1024 / 512 = 2, so the poster keeps the shape of its texture.
    EXPECT_FLOAT_EQ(FindNode("ApprovedPoster")->Get<AspectFitter>()->Ratio(), 2);
    // The poster takes the place of the usual scrolling content, which has to come back when
    // another sheet opens.
    EXPECT_FALSE(Panels().Scroll->GetNode().IsActiveSelf());

    // Withdrawal goes by id, so another billboard's id leaves this one open.
    Panels().WithdrawBillboard("b2");
    EXPECT_TRUE(Panels().IsOpen());
    Panels().OpenQuests();
    EXPECT_FALSE(Poster());
    EXPECT_TRUE(Panels().Scroll->GetNode().IsActiveSelf());
    // The quest sheet has replaced this billboard, so withdrawing it now must not close what the
    // player is reading.
    Panels().WithdrawBillboard("b1");
    EXPECT_TRUE(Panels().IsOpen());

    Panels().OpenBillboard("b1", "Batam Fest", "Kopi Nusantara", poster);
    Panels().WithdrawBillboard("b1");
    EXPECT_FALSE(Panels().IsOpen());
}

TEST_F(HudSheets, AFinishedQuestIsClaimedOnceFromTheSheet)
{
    Panels().OpenQuests();
    Tap("0/3");
    ExpectText("Not completed yet (0/3).");
    // Three pettings finish the quest, with two seconds after each one.
    for (int i = 0; i < 3; ++i, RunFor(2))
        Care().PetPibbo();
    // Read after the petting, so the difference below is the quest reward alone.
    const int before = Care().Points();
    Panels().OpenQuests();
    Tap("CLAIM!");
    ExpectText("Quest done! +50 PTS");
    EXPECT_TRUE(Shows("DONE"));
    EXPECT_EQ(Care().Points(), before + 50);
    // The row can still be tapped after the claim, but answers with a message instead of a second
    // reward.
    Tap("DONE");
    ExpectText("Quest reward already claimed.", 3);
}

TEST_F(HudSheets, TheShopSellsWhatThePlayerCanAfford)
{
    // Compared with the starting quantity, so the check does not depend on what the bag held
    // before.
    const int owned = Care().GetQuantity("berry_pibbo");
    Panels().OpenShop();
    ExpectText("Balance: 150 PTS  •  Tap an item to add to Bag");
    Tap("Strawberry Pibbo");
    ExpectText(Format("Strawberry Pibbo (x{0})", owned + 1));
    // The item costs 30: 150 - 30 = 120.
    EXPECT_TRUE(Shows("Balance: 120 PTS"));
    Tap("Starlight Elixir");
    ExpectText("Not enough PTS");
    // The refused purchase must not leave an item behind.
    EXPECT_EQ(Care().GetQuantity("starlight_elixir"), 0);
    Tap("Open Bag");
    RunFor(0.5);
    EXPECT_FALSE(Panels().IsOpen());
}

TEST_F(HudSheets, ACompanionIsEquippedAndFedThroughTheServer)
{
    Tap(Named{"PetButton"});
    ExpectText("Pet collection");
    ExpectText("Miko");
    EXPECT_TRUE(Shows("Common  |  Fullness 40%"));
    EXPECT_TRUE(Shows("BOUND"));
    Tap("Equip companion");
    ExpectText("ACTIVE");
    EXPECT_TRUE(Shows("Miko is exploring with you"));
    EXPECT_TRUE(Shows("x5"));
    // One feeding uses one unit of food, from x5 to x4, and lifts fullness by 25, from 40% to 65%.
    Tap("Feed companion");
    ExpectText("Companion fed");
    ExpectText("x4");
    EXPECT_TRUE(Shows("Fullness 65%"));
    // Exactly one request for one tap, so the food cannot be spent twice.
    EXPECT_EQ(Server().Requests("POST", "/me/pets/{id}/feed").size(), 1u);
}

TEST_F(HudSheets, APetsAnswerForASheetThatMovedOnIsDropped)
{
    // Holding the answer lets the test open another sheet while the pets are still loading. The
    // late answer then has to be dropped, or it would draw Miko over the quests.
    Server().Hold("GET", "/me/pets");
    Panels().OpenPets();
    EXPECT_TRUE(Shows("Loading collection"));
    Panels().OpenQuests();
    Server().Release("GET", "/me/pets");
    RunFor(0.5);
    EXPECT_TRUE(Shows("Daily Quests"));
    EXPECT_FALSE(Shows("Miko"));
}
} // namespace Testing
