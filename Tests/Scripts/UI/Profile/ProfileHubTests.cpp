/*
 * Opens the profile hub over the map and checks that its tabs act on the rest of the app: the
 * character, the weather and radar settings, the photo studio and the language. Each test launches
 * the app and enters the map first, because the managers it reads belong to the running world.
 * Effects are confirmed outside the hub, in preferences, saved data or other systems, as a label
 * alone could change without the setting behind it.
 */
#include "Engine/Storage/Preferences.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using Hub = PibboProfileModalView;

class ProfileHub : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
    }

    static void Open(Hub::ProfileTab tab = Hub::ProfileTab::Avatar)
    {
        Hub::Show(tab);
        // Gives the entrance time to finish before a test taps anything.
        AppHarness::Current().RunFor(0.4);
    }
};

TEST_F(ProfileHub, TheAvatarTabSwitchesTheCharacterInOneTap)
{
    // An empty name makes the hub fall back to "PibboExplorer", checked below.
    AppManager::Instance()->Player->Username = "";
    Open();
    ExpectText("PROFILE");
    ExpectText("SWITCH AVATAR (1-TAP)");
    ExpectText("PibboExplorer");
    ExpectText("EVOLUTION STAGE");
    TakePicture("profile_avatar");

    Tap(Named{"Avatar_BLAZE"});
    RunFor(0.4);
    const AppManager& app = *AppManager::Instance();
    ASSERT_TRUE(app.CharacterData);
    // One tap has to reach the app's data, the avatar on the map, the saved copy and the hub's own
    // lookup. If one lagged behind, the old character would return from there.
    EXPECT_EQ(app.CharacterData->CharacterId, "red-vanguard");
    EXPECT_EQ(app.CharacterData->Gender, CharacterGender::Male);
    EXPECT_EQ(app.CharacterData->Nickname.empty(), false);
    EXPECT_EQ(FindFirst<PlayerAvatarVisualManager>()->CurrentCharacterId(), "red-vanguard");
    EXPECT_EQ(CharacterCreationData::Load()->CharacterId, "red-vanguard");
    EXPECT_EQ(Hub::ResolveActiveCharacterId(), "red-vanguard");
    EXPECT_TRUE(Hub::IsOpen());
}

TEST_F(ProfileHub, TheWalletTabShowsZerosAndCountsNoPhotosWithoutAWallet)
{
    Open(Hub::ProfileTab::Wallet);
    ExpectText("0.00 KVN");
    ExpectText("0.00 KUSD  •  Not Connected");
    ExpectText("PHOTO STUDIO (0)");
    ExpectText("PIBBO LAND — 3D WORLD");
    TakePicture("profile_wallet");
    Tap("STUDIO");
    // The studio takes the hub's place rather than opening above it.
    RunFor(0.4);
    EXPECT_FALSE(Hub::IsOpen());
    EXPECT_TRUE(PibboPhotoStudioModal::IsOpen());
}

TEST_F(ProfileHub, SettingsCycleTheWeatherAndRelabelTheHubInANewLanguage)
{
    Open(Hub::ProfileTab::Settings);
    ExpectText("Language");
    ExpectText("Weather data: BMKG");
    TakePicture("profile_settings");
    Tap("Auto");
    ExpectText("Weather: Off");
    ExpectText("Weather effects: Off");
    // Tapping "Auto" moves the stored mode from its default 0 to 1, which is shown as "Off"; the
    // next tap brings "Auto" back.
    EXPECT_EQ(Prefs::GetInt(WeatherService::PrefOverrideMode, 0), 1);
    Tap("Off");
    ExpectText("Weather: Auto", 3);

    // A language change rebuilds the tab that is shown.
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    Step();
    ExpectText("PROFIL");
    ExpectText("ATUR");
    ExpectText("Bahasa");
    // The rebuild must keep the current tab and not drop back to the avatar tab that Open uses by
    // default.
    EXPECT_EQ(Hub::Active()->CurrentTab(), Hub::ProfileTab::Settings);
    TakePicture("profile_settings_id");

    Tap(Named{"RadarRow/Switch"});
    RunFor(0.3);
    EXPECT_FALSE(PibboNearbySocialSystem::IsVisibleMode());
}

TEST_F(ProfileHub, ReopeningReplacesTheHubAndTheCloseButtonClosesOnce)
{
    Open();
    // Shown while already open, the hub is replaced by one on the new tab; after a frame a single
    // instance may remain.
    Hub::Show(Hub::ProfileTab::Wallet);
    Step();
    EXPECT_EQ(Hub::Active()->CurrentTab(), Hub::ProfileTab::Wallet);
    EXPECT_EQ(FindAll<Hub>().size(), 1u);
    RunFor(0.4);
    Tap(Named{"CloseX"});
    // The button has already closed the hub, so this second call must find nothing to do.
    Hub::CloseActive();
    RunFor(0.4);
    EXPECT_FALSE(Hub::IsOpen());
    // The coordinator has to be released too, or it would still take a screen to be open.
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}
} // namespace
} // namespace Testing
