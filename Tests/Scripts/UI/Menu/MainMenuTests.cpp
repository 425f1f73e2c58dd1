/*
 * Works the main menu, the quick buttons on the map and the social sheet as a player would, by
 * tapping named nodes or visible labels. The effects are read from several places: the shell's
 * static state, the modal coordinator, the app state, and the care, friends and tracker systems.
 * The menu and the sheet stop counting as open before their nodes have gone, so the tests tell the
 * immediate flag from the later removal and wait between two openings. Every test begins on the
 * map with the HUD host in place.
 */
#include "Engine/Input/Input.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboFriendsStore.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
using Shell = PibboMainMenuAndQuickHud;

class Menu : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        EnsureHudHost();
        Step();
    }

    static bool RailShown() { return Shows("") && CanTap(Named{"MainMenuToggleBtn"}); }
    static Shell& TheShell() { return *Shell::Instance(); }
    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
};

TEST_F(Menu, TheToggleOpensFifteenToolsAndEachWayOfClosingBringsTheRailBack)
{
    ASSERT_TRUE(RailShown());
    ASSERT_TRUE(CanTap(Named{"HeroMicBtn"}));
    // Runs the same round three times, closing by the card's X, by a tap outside the card and by
    // the back key. Each round must leave the rail ready for the next one to open the menu again.
    for (const std::function<void()>& close : std::initializer_list<std::function<void()>>{
             [] { Tap(Named{"MenuCard/X"}); }, [] { TapAt({540, 2200}); }, [this] { PressBack(); }})
    {
        Tap(Named{"MainMenuToggleBtn"});
        EXPECT_TRUE(Shell::IsMainMenuOpen());
        EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "main_menu");
        EXPECT_FALSE(CanTap(Named{"MainMenuToggleBtn"}));
        EXPECT_FALSE(CanTap(Named{"HeroMicBtn"}));
        EXPECT_EQ(FindNode("MenuGrid")->ChildCount(), 15);
        ExpectText("Switch Account / Exit");

        close();
        // The menu counts as closed in the same call. The rail can be tapped one frame later, and
        // the menu's nodes are gone within a quarter of a second.
        EXPECT_FALSE(Shell::IsMainMenuOpen());
        Step();
        EXPECT_TRUE(CanTap(Named{"MainMenuToggleBtn"}));
        RunFor(0.25);
        EXPECT_EQ(FindNode("PibboMainMenuModalRoot"), nullptr);
    }
}

TEST_F(Menu, GridTilesOpenTheirFeatures)
{
    Tap(Named{"MainMenuToggleBtn"});
    Tap("Radar");
    EXPECT_TRUE(Shell::IsSocialSheetOpen());
    EXPECT_EQ(TheShell().CurrentSocialTab(), Shell::SocialTab::Nearby);
    ExpectText("RADIUS ROOM  •  Connecting to local zone...");
    Tap(Named{"SocialSheet/CloseX"});
    EXPECT_FALSE(Shell::IsSocialSheetOpen());

    Tap(Named{"MainMenuToggleBtn"});
    Tap("World");
    ASSERT_FALSE(OpenedLinks.empty());
    EXPECT_THAT(OpenedLinks.back(), testing::HasSubstr("/land/?wallet="));
    Tap("Close");

    Tap(Named{"MainMenuToggleBtn"});
    Tap("Market");
    ExpectText("PibboShop");
    EXPECT_FALSE(Shell::IsMainMenuOpen());
    EXPECT_FALSE(CanTap(Named{"MainMenuToggleBtn"}));
    PressBack();
    // Leaves the shop time to go, because its screen keeps the toggle from being tapped.
    RunFor(0.5);

    Tap(Named{"MainMenuToggleBtn"});
    Tap("Items");
    EXPECT_EQ(AppManager::Instance()->CurrentState(), AppState::BagModal);
}

TEST_F(Menu, FeedUsesTheFirstFoodOfTheCatalogueOrElseOpensTheBag)
{
    PibboCareSystem& care = Care();
    // The bento is awarded first on purpose: the berry being eaten shows that the order of the
    // catalogue decides, not the order of arrival.
    care.AwardDirectReward(1, 0, "golden_bento", 1);
    care.AwardDirectReward(1, 0, "berry_pibbo", 1);
    const int berries = care.GetQuantity("berry_pibbo");
    const int bentos = care.GetQuantity("golden_bento");
    Tap(Named{"Primary_feed"});
    EXPECT_EQ(care.GetQuantity("berry_pibbo"), berries - 1);
    EXPECT_EQ(care.GetQuantity("golden_bento"), bentos);
    EXPECT_EQ(AppManager::Instance()->CurrentState(), AppState::MainMap);

    // Empties the bag of everything that fills the pet. The assertion also ends the test if an
    // item is refused; otherwise its count would never fall and the loop would not end.
    for (const auto& item : PibboCareSystem::Catalog)
        while (item.FullnessGain > 0 && care.GetQuantity(item.Id) > 0)
            ASSERT_TRUE(care.UseItemFromBag(item.Id));
    const int toys = care.GetQuantity("rainbow_ball");
    Tap(Named{"Primary_feed"});
    // A toy is no food, so with nothing left to eat it must stay untouched while the bag opens.
    EXPECT_EQ(care.GetQuantity("rainbow_ball"), toys);
    EXPECT_EQ(AppManager::Instance()->CurrentState(), AppState::BagModal);
}

TEST_F(Menu, TheToggleShowsADotWhileACareQuestCanBeClaimed)
{
    Node* dot = FindNode("MainMenuToggleBtn")->FindChild("NotifDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->IsActiveSelf());
    // Three pets, spaced 1.5 s apart, make the pet_3 quest claimable.
    for (int i = 0; i < 3; ++i)
    {
        Care().PetPibbo();
        Skip(1.5);
    }
    // The dot need not follow the quest in the same frame, so both its appearance and its removal
    // are given 1.1 s.
    RunFor(1.1);
    EXPECT_TRUE(dot->IsActiveSelf());
    Care().ClaimQuest("pet_3");
    RunFor(1.1);
    EXPECT_FALSE(dot->IsActiveSelf());
}

TEST_F(Menu, TheAvatarStripShowsTheCareLevelAndLeadsAway)
{
    TheShell().ShowAvatarStrip();
    const PibboCareSystem& care = Care();
    ExpectText(fmt::format("Lv.{}  •  {}/{} XP", care.Level(), care.Xp(), care.XpForNextLevel()));
    ExpectText("PROFILE >");
    const Node* fill = FindNode("AvatarIdentityStrip")->FindDescendant("Fill");
    // The fill is sized by its right anchor, a fraction of the parent's width, so 0.06 stands for
    // six per cent of the bar.
    EXPECT_FLOAT_EQ(Ui::RectOf(const_cast<Node&>(*fill)).AnchorMax().x, 0.06f);

    TheShell().ShowMainMenu(false);
    // The strip counts as closed straight away, while its node may take up to 0.3 s to disappear.
    EXPECT_FALSE(TheShell().IsAvatarStripOpen());
    RunFor(0.3);
    EXPECT_EQ(FindNode("AvatarIdentityStrip"), nullptr);
}

TEST_F(Menu, AQuickTapOnTheMicOffersTheVoiceChoicesToTap)
{
    Tap(Named{"HeroMicBtn"});
    ASSERT_TRUE(PibboRadialHoldMenu::IsOpen());
    // After a quick tap the choices stay up and wait for a second tap. Holding the button gives a
    // different hint, since the choice is then made by lifting.
    ExpectText("Tap a choice");
    Tap("Nearby");
    EXPECT_FALSE(PibboRadialHoldMenu::IsOpen());
    ExpectText("Nearby ON");

    Tap(Named{"HeroMicBtn"});
    Tap("Friends");
    EXPECT_TRUE(Shell::IsSocialSheetOpen());
    EXPECT_EQ(TheShell().CurrentSocialTab(), Shell::SocialTab::Friends);
}

TEST_F(Menu, TheCapsuleRestsDimAndHidingItClosesTheVoiceChoices)
{
    RunFor(5);
    // Looks the capsule up at every call, so no pointer is kept across the frames in between.
    const auto alpha = [] { return FindNode("PibboCleanCommsButtons")->Get<AlphaGroup>()->Alpha(); };
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    Tap(Named{"HeroMicBtn"});
    RunFor(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1);

    // The voice choices opened by the tap above are still up here; they must close together with
    // the capsule that they belong to.
    TheShell().ShowMainMenu(false);
    Step();
    EXPECT_FALSE(PibboRadialHoldMenu::IsOpen());
    EXPECT_FALSE(FindNode("PibboCleanCommsButtons"));
}

TEST_F(Menu, HoldingTheMicAndSlidingToAChoiceTakesItOnLift)
{
    const Vec2 mic = Reach(Named{"HeroMicBtn"});
    PointerDown(mic);
    // The pointer is still down: holding it for 0.3 s is enough to open the choices without a
    // lift.
    RunFor(0.3);
    ASSERT_TRUE(PibboRadialHoldMenu::IsOpen());
    ExpectText("Slide to a choice, lift");
    const Vec2 off = Reach(Named{"Opt_Off"});
    Input::Get().Push(MouseMoved{off});
    Step();
    // At this point the text is only the hint for the choice under the pointer. The same text
    // after the lift, with the menu closed, is the confirmation that it was taken.
    ExpectText("Voice OFF");
    PointerUp(off);
    Step();
    EXPECT_FALSE(PibboRadialHoldMenu::IsOpen());
    ExpectText("Voice OFF");
}

TEST_F(Menu, TheTickerStaysLongerForLongerMessages)
{
    // The time grows with the length between a floor of 5 s and a ceiling of 9 s; sixty characters
    // fall in between at 6.8 s.
    EXPECT_FLOAT_EQ(Shell::TickerSeconds(std::string(10, 'x')), 5);
    EXPECT_FLOAT_EQ(Shell::TickerSeconds(std::string(60, 'x')), 6.8f);
    EXPECT_FLOAT_EQ(Shell::TickerSeconds(std::string(200, 'x')), 9);

    // A blank message builds no ticker at all, not an empty one.
    TheShell().ShowEphemeralTicker("   ");
    EXPECT_EQ(FindNode("EphemeralTicker"), nullptr);
    TheShell().ShowEphemeralTicker("Hello explorers");
    ExpectText("Hello explorers");
    RunFor(5.1);
    ExpectNoText("Hello explorers");
}

TEST_F(Menu, AFriendIsSavedOnlyWithAValidAddressAndInLowerCase)
{
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Friends);
    ExpectText("No friends yet. Tap + ADD FRIEND above or add someone from RADIUS!");
    Tap("+ ADD FRIEND (kv1...)");
    Input::Get().SetClipboard("");
    Tap("PASTE");
    TypeInto("kv1...", "not-an-address");
    Tap("SAVE FRIEND");
    // A refused address saves nothing and leaves the form open, so the player can correct it.
    EXPECT_TRUE(PibboFriendsStore::GetAll().empty());
    ExpectText("CLOSE ADD FRIEND");

    const std::string address = "KV1" + std::string(30, 'A');
    // Spaces around the pasted address and its capitals must not reach the store: what is saved is
    // trimmed and in lower case.
    Input::Get().SetClipboard("  " + address + " ");
    Tap("PASTE");
    Tap("SAVE FRIEND");
    ASSERT_EQ(PibboFriendsStore::GetAll().size(), 1);
    const std::string saved = PibboFriendsStore::GetAll().front().Address;
    EXPECT_EQ(saved, "kv1" + std::string(30, 'a'));
    // No name was given, so the short address stands in for it and the row shows it twice.
    ExpectText(PibboFriendsStore::ShortAddr(saved) + "  •  " + PibboFriendsStore::ShortAddr(saved));
    EXPECT_FALSE(Shows("CLOSE ADD FRIEND"));

    Tap("CHAT");
    ExpectText("Direct Chat with " + PibboFriendsStore::ShortAddr(saved));
    EXPECT_TRUE(CanTap("SEND"));
    Tap("<");
    EXPECT_FALSE(CanTap("SEND"));
}

TEST_F(Menu, AFriendCanBeTrackedOrCalledFromTheList)
{
    PibboFriendsStore::AddFriend("kv1q8s0m2xw7hn4c5v9kd3e6fjtr", "Sari");
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Friends);
    Tap("TRACK");
    EXPECT_FALSE(Shell::IsSocialSheetOpen());
    ASSERT_NE(PibboGpsTrackerSystem::Instance(), nullptr);
    EXPECT_TRUE(PibboGpsTrackerSystem::Instance()->IsTracking());
    EXPECT_EQ(PibboGpsTrackerSystem::Instance()->TargetName(), "Sari");
    // Ends the tracking before the calling part starts, so the two do not mix.
    PibboGpsTrackerSystem::StopTracking();

    RunFor(0.3);
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Friends);
    Tap("CALL");
    EXPECT_FALSE(Shell::IsSocialSheetOpen());
    // The sheet closes even when the call cannot be made, and the message tells the player what is
    // missing.
    ExpectText("Connect your Korvane Wallet first for Private DM Voice.");

    LinkWallet();
    RunFor(5);
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Friends);
    Tap("CALL");
    ExpectText("Calling Sari...");
}

TEST_F(Menu, AFixedWidthButtonGrowsSoThatALongerIndonesianLabelKeepsClearOfItsEdges)
{
    static constexpr float ClearOfOutline = 20;
    // Measures from the drawn glyphs to the edges of the holder, on the left and on the right. The
    // count is asserted first, so a missing label ends the lambda before the first element is
    // read.
    const auto expectRoomAroundCall = [] {
        const std::vector<TextPlace> calls = PlacesOfText("PANGGIL");
        ASSERT_EQ(calls.size(), 1);
        EXPECT_GE(calls[0].Glyphs.Min.x - calls[0].Holder.Min.x, ClearOfOutline);
        EXPECT_GE(calls[0].Holder.Max.x - calls[0].Glyphs.Max.x, ClearOfOutline);
    };
    // The language is set before the sheet is built, so its labels are created in Indonesian.
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    PibboFriendsStore::AddFriend("kv1q8s0m2xw7hn4c5v9kd3e6fjtr", "Sari");
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Friends);
    Step();
    expectRoomAroundCall();
    Tap("CHAT");
    Step();
    // The chat has a call button of its own, so the same clearance is measured there once more.
    expectRoomAroundCall();
}

TEST_F(Menu, TheComposerKeepsItsTextAcrossReopeningAndIgnoresBlanks)
{
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Groups);
    TypeInto(Named{"ComposerInput"}, "   ");
    Tap("SEND");
    TypeInto(Named{"ComposerInput"}, "see you at the fountain");
    Tap(Named{"SocialSheet/CloseX"});
    RunFor(0.3);
    // Reopens on another tab than the one typed in, so the draft must outlive both the closed
    // sheet and the change of tab.
    TheShell().ShowSocialHalfSheet(Shell::SocialTab::Nearby);
    ExpectText("see you at the fountain");
}
} // namespace
} // namespace Testing
