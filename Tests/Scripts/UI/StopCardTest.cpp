/*
 * Exercises the stop card: the timed spin, the relic stall and the daily check-in. A card is
 * opened by tapping the hub in the world or by calling Show with a name, and optionally a position
 * and a point id. What a card does outlives it: the spin's wait is a preference keyed by the
 * stop's name, XP and items sit in PibboCareSystem, and a claim goes to the server. The tests
 * therefore check the card's texts together with the store behind them.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/Map/PibboStopWorldSystem.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
class StopCard : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        // Ghost mode: the nearby explorers' social aura would add a quarter to every spin.
        Prefs::SetInt(PibboNearbySocialSystem::VisiblePrefKey, 0);
        EnterMap();
        Step();
        // Subscribed after the map is entered, so sounds from the way there are not recorded.
        Audio::Get().Output()->OnOneShot.Subscribe(this, [this](const std::string& clip) { Sounds.push_back(clip); });
    }

    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
    static Vec3 AvatarPosition() { return FindNode("PlayerAvatar")->Position(); }
    // A spin may give either food, so the tests compare the sum of both.
    static int Foods() { return Care().GetQuantity("batam_sunset") + Care().GetQuantity("berry_pibbo"); }
    int Count(std::string_view clip) const { return int(std::ranges::count(Sounds, clip)); }

    // Relies on the hub being the first monument. The tap aims 2.2 above its root, at the body and
    // not at the ground, and the expected title confirms that the right card opened.
    void TapTheHub()
    {
        const PibboStopWorldSystem::MonumentInstance& hub = PibboStopWorldSystem::Instance()->Monuments().front();
        TapInWorld(hub.Root->Position() + Vec3(0, 2.2f, 0));
        ExpectText("PibboHub Mega Mall");
    }

    std::vector<std::string> Sounds;
};

TEST_F(StopCard, ASpinAtTheHubGivesXpAndAFoodAndWaitsTwoMinutesAcrossARestart)
{
    TapTheHub();
    const int xp = Care().Xp();
    const int foods = Foods();
    TakePicture("stop_card");
    Tap("SPIN PIBBOSPIN");
    ExpectText("Spinning...");
    RunFor(1.5);
    ExpectText("+45 XP");
    ExpectText("PIBBOSPIN REWARD!");
    TakePicture("stop_spin_reward");
    EXPECT_EQ(Foods(), foods + 1);
    // 45 is the hub's rate without the social aura, which SetUp has turned off.
    EXPECT_EQ(Care().Xp(), xp + 45);
    EXPECT_EQ(Count("SFX_GachaCrank"), 1);

    Tap("AWESOME! TAKE IT");
    ExpectText("WAIT 2:00");
    ExpectText("Won +45 XP • +1 ");
    EXPECT_FALSE(CanTap("WAIT 2:00"));
    RunFor(30);
    ExpectNoText("WAIT 2:00");
    // Only the start of the text is given, because the exact second depends on the frames run:
    // after 30 s it reads about 1:29.
    ExpectText("WAIT 1:2");
    EXPECT_EQ(Foods(), foods + 1);

    Restart();
    EnterMap();
    Step();
    TapTheHub();
    ExpectText("WAIT 1:");
    // The wait is stored as the Unix second at which it ends, ten digits long. An absolute time is
    // what lets it run on across the restart.
    EXPECT_EQ(Prefs::GetString(PibboStopModal::GetCooldownPrefKey("PibboHub Mega Mall")).size(), 10u);
}

TEST_F(StopCard, TheSpinWaitsForAPreciseFixAndForTheAvatarToComeClose)
{
    // The stop is placed 60 m from the avatar, outside the 45 m limit.
    PibboStopModal::Show("Far Lantern", false, AvatarPosition() + Vec3(60, 0, 0));
    ExpectText("Move within 45 m to spin (60 m away)");
    EXPECT_FALSE(CanTap("SPIN PIBBOSPIN"));
    PibboStopModal::CloseActive();

    Walker().AccuracyMeters = 60;
    // The few steps bring a new fix that carries the accuracy set above, 60 m, which is worse than
    // the 50 m allowed.
    WalkTo(FromStart(3, 0));
    PibboStopModal::Show("Any Stop", false);
    ExpectText("Waiting for a precise GPS fix (50 m)");
    EXPECT_FALSE(CanTap("SPIN PIBBOSPIN"));
}

TEST_F(StopCard, TheWaitIsShownInMinutesAndSeconds)
{
    // Ends 61 s from now, which has to read 1:01 and not 0:61 or 1:1.
    Prefs::SetString(PibboStopModal::GetCooldownPrefKey("Named Stop"), std::to_string(Time::UnixSeconds() + 61));
    PibboStopModal::Show("Named Stop", false);
    ExpectText("WAIT 1:01");
    ExpectText("Free every 2 min • within 45 m");
    // A value that is no number counts as no wait. The open card reads the preference again as it
    // refreshes, so it need not be reopened.
    Prefs::SetString(PibboStopModal::GetCooldownPrefKey("Named Stop"), "garbage");
    RunFor(0.3);
    ExpectText("SPIN PIBBOSPIN");
}

TEST_F(StopCard, ClosingTheCardMidSpinGivesNothingAndStoresNoCooldown)
{
    PibboStopModal::Show("Quick Stop", false);
    const int foods = Foods();
    Tap("SPIN PIBBOSPIN");
    RunFor(0.5);
    PressBack();
    // Runs past the moment when the spin would have ended, so a reward still pending after the
    // close would show up in the counts.
    RunFor(2);
    EXPECT_FALSE(PibboStopModal::IsOpen());
    EXPECT_EQ(Foods(), foods);
    EXPECT_EQ(Prefs::GetString(PibboStopModal::GetCooldownPrefKey("Quick Stop")), "");

    // Another stop's wheel is free at once; this one too, as it never stopped.
    PibboStopModal::Show("Quick Stop", false);
    ExpectText("SPIN PIBBOSPIN");
    EXPECT_TRUE(CanTap("SPIN PIBBOSPIN"));
}

TEST_F(StopCard, TheStallSellsRelicsForCarePtsOnly)
{
    // One point short of the 140 that the first relic costs.
    Care().SetAuthoritativeServerPoints(139);
    PibboStopModal::Show("", false);
    ExpectText("PibboStop Plaza");
    ExpectText("Balance: 139 PTS");

    Tap("140 PTS");
    ExpectText("Not enough PTS");
    EXPECT_EQ(Count("SFX_Error"), 1);
    EXPECT_EQ(Care().GetQuantity("starlight_elixir"), 0);
    ExpectText("Balance: 139 PTS");

    Tap("65 PTS");
    // 139 - 65 = 74. The refused purchase before it took nothing.
    ExpectText("Balance: 74 PTS");
    ExpectText("Batam Sunset Pibbo (x1)");
    EXPECT_EQ(Count("SFX_Coin"), 1);

    // Points earned elsewhere reach the footer by the next refresh.
    Care().SetAuthoritativeServerPoints(1234);
    RunFor(0.3);
    ExpectText("Balance: 1,234 PTS");
}

TEST_F(StopCard, OpeningASecondCardReplacesTheFirst)
{
    PibboStopModal::Show("First Stop", false);
    PibboStopModal::Show("Second Stop", true);
    Step();
    EXPECT_EQ(FindAll<PibboStopModal>().size(), 1u);
    ExpectText("Second Stop");
    ExpectNoText("First Stop");
    ExpectText("Daily PTS can only be claimed at verified ZuviPoints");
}

TEST_F(StopCard, TheCardSpeaksIndonesian)
{
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    PibboStopModal::Show("Taman", true);
    ExpectText("MONUMEN PIBBOHUB");
    ExpectText("PUTAR PIBBOSPIN");
    ExpectText("KOLEKSI LANGKA PIBBOSTOP");
    TakePicture("stop_card_id");
}

TEST_F(StopCard, TheDailyCardChecksInAndClaimsAPointsPtsInTwoPresses)
{
    // The last argument is the point's id; without one the card only explains where PTS can be
    // claimed.
    PibboStopModal::Show("Fountain Stop", false, std::nullopt, "zp-square-fountain");
    ExpectText("Check in at this ZuviPoint to claim today's PTS");
    // The first press only verifies the player's presence. It turns the same button into the
    // claim, and the second press collects the points.
    Tap("CHECK-IN");
    ExpectText("CLAIM +5 PTS", 3);
    EXPECT_EQ(FindNode("DailyBtn")->Get<UiImage>()->Color(), SunnyGold);
    EXPECT_EQ(Ui::RectOf(*FindNode("DailyPtsCard")).Height(), 386);

    Tap("CLAIM +5 PTS");
    ExpectText("Already claimed today. Come back tomorrow", 3);
    EXPECT_FALSE(CanTap("CLAIM +5 PTS"));
    EXPECT_EQ(Server().Requests("POST", "/zuvipoints/zp-square-fountain/claim").size(), 1u);
    EXPECT_EQ(Ui::RectOf(*FindNode("DailyPtsCard")).Height(), 218);
    // The relics sit below the daily card, 1018 down in all. The middle term is that card's
    // height, so they have to move up when it shrinks from 386 to 218.
    EXPECT_EQ(Ui::RectOf(*FindNode("RelicGroup")).Position().y, -(776 + 218 + 24));

    // The attempt outlives the card.
    PibboStopModal::CloseActive();
    PibboStopModal::Show("Fountain Stop", false, std::nullopt, "zp-square-fountain");
    ExpectText("Already claimed today. Come back tomorrow");
}

TEST_F(StopCard, AnOutOfRangeCheckInAsksToComeCloserInTheCurrentLanguage)
{
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    PibboStopModal::Show("Harbour", false, std::nullopt, "zp-harbour-cafe");
    ExpectText("Check-in di ZuviPoint ini untuk klaim PTS hari ini");
    Tap("CHECK-IN");
    ExpectText("Dekati ZuviPoint ini", 3);
    ExpectText("COBA LAGI");
    EXPECT_EQ(FindNode("DailyMsg")->Get<UiLabel>()->Color(), CoralPop);
    TakePicture("stop_daily_retry_id");
}

TEST_F(StopCard, AnExpiredCheckInAsksForANewOne)
{
    PibboStopModal::Show("Fountain Stop", false, std::nullopt, "zp-square-fountain");
    Tap("CHECK-IN");
    ExpectText("CLAIM +5 PTS", 3);
    // Changed while the card is open, so the next message has to appear in the new language
    // without reopening.
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    // An hour is longer than a check-in lasts, so the unused claim lapses and the button goes back
    // to its first step.
    Skip(3600);
    ExpectText("Check-in kedaluwarsa. Check-in lagi");
    ExpectText("CHECK-IN");
    // An expired check-in is a normal state, so it does not get the coral of a failed one.
    EXPECT_NE(FindNode("DailyMsg")->Get<UiLabel>()->Color(), CoralPop);
}

TEST_F(StopCard, EveryCheckInLineHasItsIndonesianPair)
{
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    // A text without a pair comes back as it went in; the GPS line and the empty string show this.
    const std::pair<const char*, const char*> lines[] = {
        {"Verifying device and location...", "Memverifikasi perangkat dan lokasi..."},
        {"Device verification expired. Retry", "Verifikasi perangkat kedaluwarsa. Coba lagi"},
        {"Turn off simulated location", "Matikan lokasi palsu"},
        {"Check-in expired. Check in again", "Check-in kedaluwarsa. Check-in lagi"},
        {"GPS fix expired. Wait for a fresh fix", "GPS fix expired. Wait for a fresh fix"}, // it has no pair
        {"", ""},
    };
    for (const auto& [english, indonesian] : lines)
        EXPECT_EQ(PibboStopModal::LocalizeCheckinMessage(english), indonesian) << english;
}

TEST_F(StopCard, WithoutAPointOrASessionTheDailyCardOnlyExplains)
{
    ApiClient::Instance()->ClearSession();
    PibboStopModal::Show("Any", false, std::nullopt, "zp-square-fountain");
    ExpectText("Sign in to get daily PTS");
    EXPECT_FALSE(FindNode("DailyBtn"));
    // A blank id counts as no point. There is still no session here, so the missing point is
    // reported ahead of the missing sign-in.
    PibboStopModal::Show("Any", false, std::nullopt, " ");
    ExpectText("Daily PTS can only be claimed at verified ZuviPoints");
}

// Built on DrivenUiTest and not on Journey, so no app is launched and no scene provides a canvas.
class NoCanvas : public DrivenUiTest
{};

TEST_F(NoCanvas, WithoutACanvasNoCardIsBuiltAndNoneStaysRegistered)
{
    // No launched app does this here, so the coordinator is started by hand.
    PibboModalCoordinator::Bootstrap();
    PibboStopModal::Show("Nowhere", false);
    EXPECT_FALSE(PibboStopModal::IsOpen());
    // An id left behind would make the coordinator take a card that was never built for an open
    // one.
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "");
}

TEST(StopCardRules, SpinXpAndRelicStats)
{
    EXPECT_EQ(PibboStopModal::SpinXp(true, false), 45);
    // The aura adds a quarter, rounded to the nearest whole: 45 gives 56.25 and so 56, while 35
    // gives 43.75 and so 44.
    EXPECT_EQ(PibboStopModal::SpinXp(true, true), 56);
    EXPECT_EQ(PibboStopModal::SpinXp(false, false), 35);
    EXPECT_EQ(PibboStopModal::SpinXp(false, true), 44);

    // The part before the first bullet is dropped and later bullets stay. Text without a bullet is
    // only trimmed.
    EXPECT_EQ(PibboStopModal::RelicStats("PibboStop Exclusive • +45% Full • +65 XP"), "+45% Full • +65 XP");
    EXPECT_EQ(PibboStopModal::RelicStats("  plain words "), "plain words");
    EXPECT_EQ(PibboStopModal::RelicStats(""), "");
}
} // namespace
} // namespace Testing
