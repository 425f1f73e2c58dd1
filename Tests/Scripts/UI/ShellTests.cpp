/*
 * Plays the app from the splash to the map while the sandbox server answers, fails, hangs or drops
 * the sign-in. Taps start each step, and the tests then wait on AppManager's state or on shown
 * texts. The account key tells the outcomes apart: "user:" for an account from the server,
 * "guest:" for the offline fallback.
 */
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Platform/Links.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/UI/Shell/LoadingScreenView.h"
#include "Scripts/UI/Shell/LoginToolkitView.h"
#include "Scripts/UI/Shell/LoginView.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
class ShellTest : public Journey
{
protected:
    static AppState State() { return AppManager::Instance()->CurrentState(); }
    // Skips the creation screen by handing over default data, which leads on to the loading
    // overlay.
    static void CreateCharacter()
    {
        AppManager::Instance()->CompleteCharacterCreation(std::make_shared<CharacterCreationData>());
    }
    // Returns as soon as the state is reached. A false result means that all the given seconds
    // have passed, which tests use as a wait.
    bool Reaches(AppState state, double seconds = 1)
    {
        return RunUntil([&] { return State() == state; }, seconds);
    }
};

TEST_F(ShellTest, TheSplashBlocksTheLoginScreenBrieflyAndRemovesItself)
{
    RunFor(0.4);
    EXPECT_FALSE(CanTap("Play as Guest"));
    RunFor(0.6);
    EXPECT_TRUE(CanTap("Play as Guest"));
    EXPECT_EQ(FindNodeWithPrefix("PibboSplash"), nullptr);
    ExpectText("PibboGo v1.0.0 • Korvane L1");
}

TEST_F(ShellTest, TheLoginTakesATapInTheFirstFrameAfterThePulseAndTheHold)
{
    // The pulse ends in the first frame at or past 0.28 s; the hold of 0.25 s counts from that frame.
    const double pulseEnd = std::ceil(0.28 / FrameSeconds) * FrameSeconds;
    // Both waits end on whole frames. With frames of 1/60 s, for example, the pulse ends in frame
    // 17, the hold adds 15, and the login takes a tap in frame 32.
    const double firstTappable = std::ceil((pulseEnd + 0.25) / FrameSeconds) * FrameSeconds;
    // One frame has already run when the test body starts, so the launch lies that much earlier.
    const double launched = TestClock->Monotonic() - FrameSeconds;
    ASSERT_TRUE(RunUntil([] { return CanTap("Play as Guest"); }, 1));
    EXPECT_NEAR(TestClock->Monotonic() - launched, firstTappable, 1e-6);
}

TEST_F(ShellTest, TheLoginIsDrawnUnseenBeneathTheSplashWhileItHolds)
{
    // The count belongs to the last drawing, so a picture has to be rendered before it is read.
    const auto triangles = [] {
        CaptureWorld(270);
        return DrawStats::Current().Triangles;
    };
    // 0.2 s falls within the pulse, 0.4 s within the hold, and at 1 s the splash is gone.
    RunFor(0.2);
    const int pulsing = triangles();
    RunFor(0.2);
    const int holding = triangles();
    RunFor(0.6);
    const int login = triangles();
    // The splash draws a few rectangles; beneath it lie the login's many.
    EXPECT_LT(pulsing, 20);
    // While it holds, the splash's triangles come on top of the login's, so the sum exceeds the
    // login alone.
    EXPECT_GT(holding, login);
}

TEST_F(ShellTest, AGuestReachesTheMapThroughTheLoadingOverlayAndTheBagSkipsIt)
{
    Tap("Play as Guest");
    ASSERT_TRUE(Reaches(AppState::CharacterCreation));
    EXPECT_EQ(Server().Requests("POST", "/auth/register").size(), 1);
    ExpectNoText("Play as Guest");

    CreateCharacter();
    // The map does not exist yet; it is built while the overlay goes through its steps.
    EXPECT_EQ(FindNode("World_GPS_Map"), nullptr);
    for (const char* step : {"Connecting GPS Satellite", "Loading 3D Terrain", "Anchoring 3D Player", "World Ready!"})
        ExpectText(step, 1.5);
    ExpectNoText("ENTERING PIBBOGO WORLD...", 1);
    EXPECT_NE(FindNode("World_GPS_Map"), nullptr);

    AppManager::Instance()->OpenBag();
    AppManager::Instance()->CloseBag();
    EXPECT_FALSE(LoadingScreenView::Instance()->IsLoading());
}

TEST_F(ShellTest, AReturningGuestStaysOnLoginUntilATapAndThenGoesStraightToTheMap)
{
    const std::string id = PlayAsGuest().Id;
    Restart();
    RunFor(1);
    EXPECT_EQ(State(), AppState::Login);

    Tap("Play as Guest");
    ExpectText("ENTERING PIBBOGO WORLD...");
    EXPECT_EQ(AppManager::Instance()->AccountKey, "user:" + id);
}

TEST_F(ShellTest, AFailedGuestSignInGoesOfflineAtOnce)
{
    Server().Fail("POST", "/auth/*", 500, "DOWN", Sandbox::Always);
    Tap("Play as Guest");
    ASSERT_TRUE(Reaches(AppState::CharacterCreation));
    EXPECT_TRUE(AppManager::Instance()->IsGuest);
    // Longer than the wait for a hanging server, so a timeout left running after the failure would
    // show up in the log.
    RunFor(7);
    EXPECT_EQ(Logged.Count("guest login timeout"), 0);
}

TEST_F(ShellTest, AHangingServerGivesTheOfflineGuestAndItsLateAnswerLeavesNoOverlayUp)
{
    Server().Hold("POST", "/auth/register");
    Tap("Play as Guest");
    ExpectText("Signing in guest...");
    EXPECT_FALSE(CanTap("Play as Guest") || CanTap("Connect Korvane Wallet"));
    // The fallback comes between 5.5 s and 6.5 s: not within this wait, but within the default
    // second of the next.
    EXPECT_FALSE(Reaches(AppState::CharacterCreation, 5.5));
    ASSERT_TRUE(Reaches(AppState::CharacterCreation));
    EXPECT_THAT(AppManager::Instance()->AccountKey, testing::StartsWith("guest:"));

    CreateCharacter();
    ExpectText("Loading 3D Terrain");
    // The late answer swaps the offline guest for a server account that has no character yet, so
    // the app leaves the loading and returns to creation.
    Server().Release();
    ASSERT_TRUE(Reaches(AppState::CharacterCreation));
    EXPECT_THAT(AppManager::Instance()->AccountKey, testing::StartsWith("user:"));
    EXPECT_FALSE(LoadingScreenView::Instance()->HideImmediate()) << "the overlay was still up";
}

TEST_F(ShellTest, TheWalletScreenCanHideTheButtonsAndStatus)
{
    FindFirst<LoginView>()->SetStatus("Waiting");
    LoginView::SetOverlayButtonsHidden(true);
    EXPECT_FALSE(Shows("Play as Guest") || Shows("Waiting"));
    LoginView::SetOverlayButtonsHidden(false);
    // The buttons come back, but the old status does not.
    EXPECT_TRUE(Shows("Play as Guest") && !Shows("Waiting"));
}

TEST_F(ShellTest, TheOtherLoginLayoutWaitsForTheTerms)
{
    Node& root = Ui::Column(Ui::RootCanvas("Other", 1), "Document");
    PlushButton(root, "Btn_Guest", "Enter", CreamCard);
    Ui::Image(root, "Toggle_Terms", {}, {.height = 144}).GetNode().Add<Toggle>();
    root.Add<LoginToolkitView>();
    EXPECT_FALSE(CanTap("Enter"));

    // The request gets no answer at all, which also ends in the offline guest.
    Server().Drop("POST", "/auth/register", Sandbox::Always);
    Tap(Named{"Toggle_Terms"});
    Tap("Enter");
    ASSERT_TRUE(Reaches(AppState::CharacterCreation));
    EXPECT_TRUE(AppManager::Instance()->IsGuest);
}

TEST_F(ShellTest, ASimulatedCardTakesTheFocusThePointerAndTheBackKey)
{
    RunFor(1);
    Service<Platform::Links>().Open("tel:112");
    ExpectText("SIMULATED");
    ExpectText("tel:112");
    EXPECT_FALSE(World::Current().HasFocus());
    EXPECT_FALSE(CanTap("Play as Guest"));

    PressBack();
    EXPECT_TRUE(World::Current().HasFocus());
    EXPECT_TRUE(CanTap("Play as Guest"));
    Press(Key::F1);
    ExpectText("The phone's back key");
}
} // namespace
} // namespace Testing
