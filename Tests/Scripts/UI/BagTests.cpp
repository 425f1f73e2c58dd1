/*
 * Plays through the bag as a user would: buying, feeding, dressing, claiming from the faucet and
 * opening web apps, with the evolution card that these actions can trigger. The bag opens through
 * AppManager, its items and points live in PibboCareSystem, and PibboModalCoordinator lets one
 * screen be up at a time. Much of what is checked lies between these three, such as a card that
 * waits for a sheet to close. Tests therefore run time forward after an action before reading the
 * app state. The closing tests work without the launched app and check texts and tile names.
 */
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/PibboMapInteractions.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Bag/BagModalView.h"
#include "Scripts/UI/Bag/PibboEvolutionModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
/// Any other screen that takes part in the one-at-a-time rule.
class OtherSheet final : public Modal<OtherSheet>
{
public:
    // A modal needs an id the coordinator can report; "other_sheet" is what the tests compare with
    // "bag".
    static constexpr ModalInfo Info{.id = "other_sheet", .rootName = "OtherSheetRoot", .sortingOrder = 170};
    static void Show()
    {
        // Open may return null, in which case there is no sheet to put a card on.
        if (OtherSheet* sheet = Open())
            sheet->AddCard("OtherCard", Ui::Centered({600, 600}));
    }
};

// Offers shortcuts to the bag's view, the care system and the app state. The bag is opened and
// closed the way the app does it, with half a second for each change to finish.
class Bag : public Journey
{
protected:
    // Closing the bag deactivates its node instead of destroying it, so the search has to include
    // inactive nodes.
    static BagModalView& View() { return *FindFirst<BagModalView>(Inactive::Include); }
    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
    static AppState State() { return AppManager::Instance()->CurrentState(); }

    void Open()
    {
        AppManager::Instance()->OpenBag();
        RunFor(0.5);
    }
    void Close()
    {
        Tap(Named{"CloseBtn"});
        RunFor(0.5);
    }

    /// The tiles of a grid, by name, each with the text of its badge.
    static std::vector<std::string> Tiles(std::string_view grid)
    {
        std::vector<std::string> tiles;
        for (Node* tile : FindNode(grid)->Children())
        {
            // Hidden tiles are skipped, so indexes into the result count visible tiles. An entry
            // joins name and badge, as in "Tile_berry_pibbo x2".
            if (tile->IsActive())
                tiles.push_back(tile->Name() + " " + tile->FindChild("Badge")->GetInChildren<UiLabel>()->Text());
        }
        return tiles;
    }
};

TEST_F(Bag, OpensOnTheCareItemsKeepsTheTabAndReadsTheServerBagOnce)
{
    EnterMap();
    // Drops whatever was requested while entering the map, so the count below covers the opening
    // of the bag alone.
    Server().ForgetRequests();
    Open();
    EXPECT_EQ(Server().Requests("GET", "/items").size(), 1);
    EXPECT_EQ(View().CurrentTab(), BagTab::Inventory);
    // Owned items come first and those with a stock of 0 follow.
    EXPECT_THAT(Tiles("InventoryGrid"),
                testing::ElementsAre("Tile_berry_pibbo x2", "Tile_rainbow_ball x1", "Tile_matcha_boba 0",
                                     "Tile_golden_bento 0", "Tile_quantum_candy 0", "Tile_batam_sunset 0",
                                     "Tile_starlight_elixir 0"));
    ExpectText("Strawberry Pibbo");
    ExpectText("Golden Bento");

    Tap("Portal");
    Close();
    EXPECT_EQ(State(), AppState::MainMap);
    EXPECT_FALSE(View().GetNode().IsActive());
    // Calling Show(false) on a closed bag must neither bring its node back nor leave it registered
    // as the active modal.
    View().Show(false);
    EXPECT_FALSE(View().GetNode().IsActive() || PibboModalCoordinator::IsAnyModalOpen());

    Open();
    EXPECT_EQ(View().CurrentTab(), BagTab::Portal);
    EXPECT_EQ(View().GetNode().GetInChildren<ScrollView>()->Content().Children().size(), 7)
        << "one set of portal cards, however often it opens";
    ExpectText("Pibbo Swap");
}

TEST_F(Bag, TheBagAndAnotherScreenCloseEachOther)
{
    EnterMap();
    OtherSheet::Show();
    Open();
    EXPECT_FALSE(OtherSheet::IsOpen());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "bag");

    // The rule also works the other way round: a new screen closes the bag and the app state has
    // to return to the map with it, or the app would still believe the bag was open.
    OtherSheet::Show();
    RunFor(0.5);
    EXPECT_EQ(State(), AppState::MainMap);
    EXPECT_FALSE(View().GetNode().IsActive());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "other_sheet");
}

TEST_F(Bag, AnItemIsBoughtAndFedFromItsCard)
{
    EnterMap();
    Open();
    Tap("Matcha Boba");
    ExpectText("Owned Stock: x0   •   Balance: 150 PTS");
    EXPECT_FALSE(CanTap("OUT OF STOCK — BUY BELOW"));

    // The balance goes from 150 to 105 for a price of 45. The tile moves up as well: with one in
    // stock it now stands ahead of the rainbow ball, among the owned items.
    Tap("BUY +1 • 45 PTS");
    ExpectText("Owned Stock: x1   •   Balance: 105 PTS");
    EXPECT_EQ(Tiles("InventoryGrid")[1], "Tile_matcha_boba x1") << "in catalogue order among the owned";
    const auto* creature = FindFirst<PibboMapInteractions>()->GetNode().GetInChildren<CuteChibiAnimator>();
    ASSERT_TRUE(creature);
    EXPECT_FALSE(creature->IsEmoting());
    Tap("FEED PIBBO (x1)");
    // Feeding closes both the item card and the bag, so the creature can be seen reacting on the
    // map.
    RunFor(0.5);
    EXPECT_TRUE(creature->IsEmoting()) << "the creature cheers at its treat";
    EXPECT_EQ(State(), AppState::MainMap);
    EXPECT_FALSE(FindNode("BagItemDetailPopup"));
    EXPECT_EQ(Care().Fullness(), 95);
    EXPECT_EQ(Care().GetQuantity("matcha_boba"), 0);
}

TEST_F(Bag, APurchaseBeyondThePointsChangesNothingAndALongPressExplains)
{
    EnterMap();
    Open();
    Tap("Starlight Elixir");
    Tap("BUY +1 • 140 PTS");
    // The first purchase takes 140 of the 150 points. The second finds 10 left and must change
    // neither stock nor balance.
    Tap("BUY +1 • 140 PTS");
    ExpectText("Not enough PTS");
    ExpectText("Balance: 10 PTS");
    EXPECT_EQ(Care().GetQuantity("starlight_elixir"), 1);
    EXPECT_EQ(Care().Points(), 10);
    // The path singles out the card's close button, since the bag has a CloseBtn of its own.
    Tap(Named{"BagItemCard/CloseBtn"});
    RunFor(0.3);
    EXPECT_FALSE(FindNode("BagItemDetailPopup"));

    // A press held for 0.6 seconds counts as a long press and shows an explanation; the tap that
    // would open the item card must not follow on release.
    Hold(Named{"Tile_golden_bento"}, 0.6);
    ExpectText("GOLDEN BENTO");
    ExpectText("Buy anytime with PIBBO PTS");
    EXPECT_FALSE(FindNode("BagItemDetailPopup")) << "a long press opens no item card";

    Tap(T("OK", "OKE"));
    Tap("Golden Bento");
    Tap("OPEN MARKET");
    ExpectText("PibboShop");
    EXPECT_EQ(State(), AppState::MainMap);
    EXPECT_FALSE(FindNode("BagItemDetailPopup"));
}

TEST_F(Bag, TheWardrobeWearsWhatIsUnlockedAndExplainsWhatIsNot)
{
    EnterMap();
    Open();
    Tap("Wardrobe");
    // The badge tells the state of a piece: ON is worn, USE is unlocked and GACHA is still locked.
    EXPECT_THAT(Tiles("WardrobeGrid"),
                testing::ElementsAre("WardrobeTile_none ON", "WardrobeTile_star_ribbon USE",
                                     "WardrobeTile_explorer_beret USE", "WardrobeTile_quantum_halo USE",
                                     "WardrobeTile_royal_crown GACHA", "WardrobeTile_angel_wings GACHA",
                                     "WardrobeTile_quantum_cape GACHA"));
    ExpectText("Explorer Beret");
    Tap("Sunny Star");
    EXPECT_EQ(Care().EquippedWardrobeId(), "star_ribbon");
    EXPECT_EQ(Tiles("WardrobeGrid")[1], "WardrobeTile_star_ribbon ON");

    // Tiles carry shortened names, so the crown is found as "Golden Royal". Tapping a locked piece
    // gives a notice and leaves the worn one in place.
    Tap("Golden Royal");
    ExpectText("Item still locked");
    EXPECT_EQ(Care().EquippedWardrobeId(), "star_ribbon");
    Hold("Golden Royal", 0.6);
    ExpectText("Unlock by tapping Mystery Drops on the map and spinning the Gacha Machine!");
}

TEST_F(Bag, TheBackKeyLeavesNoItemCardOverTheMap)
{
    EnterMap();
    Open();
    Tap("Rainbow Ball");
    ExpectText("PLAY PIBBO (x1)");
    // One press of the back key has to take away the card and the bag together.
    PressBack();
    RunFor(0.5);
    EXPECT_EQ(State(), AppState::MainMap);
    EXPECT_FALSE(FindNode("BagItemDetailPopup"));
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST_F(Bag, TheWalletTabSummarisesTheLinkAndAsksTheFaucet)
{
    EnterMap();
    Open();
    Tap("Wallet");
    ExpectText("Not connected — Tap top-right wallet badge");
    ExpectText("0.00 KUSD (kvn:kusd Genesis)");
    // Without a linked wallet the claim cannot succeed, and the button changes to a retry. That
    // label is still there when the bag is opened again after linking.
    Tap("CLAIM 1,000 TEST KVN (FAUCET)");
    ExpectText("RETRY KVN FAUCET");
    Close();

    const std::string address = LinkWallet();
    Open();
    ExpectText(address);
    ExpectText("Gas: ");
    Tap("RETRY KVN FAUCET");
    EXPECT_FALSE(CanTap("CLAIMING 1,000 TEST KVN...")) << "one claim at a time";
    ExpectText("FAUCET OK! CLAIM AGAIN", 20);
    ExpectText("+1,000 Test KVN received");
    ExpectText(KorvaneWalletClient::FormatKvn(KorvaneWalletClient::Instance()->BalanceVelts()));

    // The code in the body decides the outcome: F-DEV-01 means the faucet is closed, while a
    // refusal without a code invites another try.
    const struct
    {
        Json Body;
        const char *Label, *Toast;
    } refusals[] = {
        {Json{{"code", "F-DEV-01"}, {"message", "Faucet disabled"}}, "FAUCET CLOSED", "Faucet closed on server"},
        {Json{{"error", "slow down"}}, "RETRY KVN FAUCET", "Faucet unavailable"}};
    for (const auto& [body, label, toast] : refusals)
    {
        // All three faucet routes get the same refusal, so a claim that falls back from one to the
        // next cannot succeed by another way. The button is tapped by node name because its label
        // differs from round to round.
        for (const char* faucet : {"/rpc/faucet", "/chain/faucet", "/scan/faucet"})
            Server().Answer("POST", faucet, {body.Has("code") ? 403 : 429, body});
        Tap(Named{"BagClaimFaucetBtn"});
        ExpectText(label, 20);
        ExpectText(toast, 5);
    }
}

TEST_F(Bag, ThePortalOpensTheWebAppsAsThePlayer)
{
    EnterMap();
    Open();
    Tap("Portal");
    Tap("ENTER");
    ASSERT_FALSE(OpenedLinks.empty());
    // The wallet parameter is empty because this player has not linked one; the link still carries
    // the character, name and level.
    EXPECT_THAT(OpenedLinks.back(), testing::HasSubstr("/land/?wallet=&char=classic-female&name="));
    EXPECT_THAT(OpenedLinks.back(), testing::EndsWith("&lv=1"));
    Tap("Close"); // the desktop's stand-in for the browser
    Tap(Aim("OPEN", 1));
    EXPECT_THAT(OpenedLinks.back(), testing::EndsWith("/wallet/"));
}

TEST_F(Bag, AnEvolutionInTheBagWaitsForItToClose)
{
    EnterMap();
    Open();
    // The second argument is experience. 400 of it lifts the creature to level 3 while the bag is
    // open, and the evolution card has to wait until the bag is gone.
    Care().AwardDirectReward(0, 400);
    EXPECT_FALSE(PibboEvolutionModal::IsOpen());
    Close();
    ExpectText("EVOLUTION STAGE 2/4!");
    ExpectText("Lv.3 Explorer Pibbo!");
    ExpectText("Celebration Bonus: +");
    Tap("AWESOME! KEEP EXPLORING");
    RunFor(0.3);
    EXPECT_FALSE(PibboEvolutionModal::IsOpen());
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST_F(Bag, TreatsFromTheBagAndAQuestEvolveTheCreatureOnceTheSheetCloses)
{
    EnterMap();
    Open();
    Tap("Quantum Candy");
    Tap("BUY +1 • 110 PTS");
    Tap("FEED PIBBO (x1)");
    // Each use closes the bag, hence the pause and reopening in every round. The count in the
    // button follows the stock, from x2 to x1 for the berries.
    for (const auto& [item, use] : {std::pair{"Strawberry Pibbo", "FEED PIBBO (x2)"},
                                    {"Strawberry Pibbo", "FEED PIBBO (x1)"},
                                    {"Rainbow Ball", "PLAY PIBBO (x1)"}})
    {
        RunFor(0.5);
        Open();
        Tap(item);
        Tap(use);
    }
    RunFor(0.5);
    EXPECT_EQ(State(), AppState::MainMap);

    FindFirst<MapHudPanels>()->OpenQuests();
    Tap("CLAIM!");
    // The claim brings the evolution about while the quest sheet is still up, so the card must
    // hold back until the back key closes the sheet.
    EXPECT_FALSE(PibboEvolutionModal::IsOpen()) << "not over the sheet";
    PressBack();
    ExpectText("EVOLUTION STAGE 2/4!");
    ExpectText("Lv.3 Explorer Pibbo!");
    EXPECT_EQ(Care().Level(), 3);
    EXPECT_EQ(Care().Xp(), 25);
    // Of the initial 150 points the candy took 110, leaving 40; the other 280 came in as rewards
    // along the way.
    EXPECT_EQ(Care().Points(), 320);
    EXPECT_TRUE(FindNode("PibboEvolutionCrown"));
}

TEST_F(Bag, TheEvolutionCardShowsTheCurrentStageOnDemandAndOnlyOnce)
{
    EnterMap();
    // Awards exactly the experience missing for the next level, so the creature climbs one level
    // at a time and passes both the level 3 and level 6 evolutions.
    while (Care().Level() < 7)
        Care().AwardDirectReward(0, Care().XpForNextLevel() - Care().Xp());
    // Several cards may be queued by now. Closing one lets the next appear, so the loop closes and
    // steps until neither a card nor any other modal is left.
    while (PibboEvolutionModal::IsOpen() || PibboModalCoordinator::IsAnyModalOpen())
    {
        PibboEvolutionModal::CloseActive();
        Step();
    }
    // The second call must queue instead of stacking a second card, which is why one instance
    // exists here and the same text returns after the scrim is tapped.
    PibboEvolutionModal::Show();
    PibboEvolutionModal::Show();
    ExpectText("EVOLUTION STAGE 3/4!");
    ExpectText("Lv.7 Starlight Pibbo!");
    ExpectText("Lv.3 Explorer • Lv.6 Starlight • Lv.10 Quantum Crown");
    EXPECT_EQ(FindAll<PibboEvolutionModal>().size(), 1);

    Tap(Named{"BackdropScrim"});
    Step(2);
    ExpectText("EVOLUTION STAGE 3/4!"); // the second call, which waited its turn
    Tap("AWESOME! KEEP EXPLORING");
    Step(2);
    EXPECT_FALSE(PibboEvolutionModal::IsOpen());
}

// Runs without launching the app, so there is no screen on which a card could be placed.
class EvolutionCard : public WorldTest
{};

TEST_F(EvolutionCard, WithoutAScreenToShowItOnNothingStaysOpen)
{
    // A card that cannot be shown must not stay registered, since it would block every modal after
    // it.
    PibboEvolutionModal::Show(1, "Explorer Pibbo", 3, 150);
    EXPECT_FALSE(PibboEvolutionModal::IsOpen());
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST_F(EvolutionCard, StageTextsAndTheBonusLine)
{
    // Stages count from zero in the code and from one on screen, so stage 3 reads "4/4".
    EXPECT_EQ(PibboEvolutionModal::BannerText(3), "EVOLUTION STAGE 4/4!");
    EXPECT_EQ(PibboEvolutionModal::PerkText(3, 600),
              "Post-Quantum Crystal Crown & Halo 3D fully unlocked!\nCelebration Bonus: +600 PIBBO PTS!");
    // With a bonus of 0 the celebration line gives way to the list of level milestones.
    EXPECT_EQ(PibboEvolutionModal::PerkText(0, 0), "Reach Lv.3 to unlock the sculpted 3D Golden Royal Crown!\n"
                                                   "Lv.3 Explorer • Lv.6 Starlight • Lv.10 Quantum Crown");
}

TEST(BagTiles, ShortNamesKeepTwoWordsOfThree)
{
    // A third word is cut off, one or two words stay whole, and an empty name becomes "Item" so
    // that the tile is never blank.
    const std::pair<const char*, const char*> names[] = {
        {"Explorer Beret", "Explorer Beret"}, {"Golden Royal Crown", "Golden Royal"}, {"", "Item"}, {"Cape", "Cape"}};
    for (const auto& [name, shown] : names)
        EXPECT_EQ(BagModalView::ShortTileName(name), shown);
}
} // namespace
} // namespace Testing
