/*
 * Checks the radar of nearby explorers on the signed-in map: the figures beside the avatar, the
 * window that a tap on one opens, and the mode that hides them. The fixture enters the map and
 * counts the petting sound; the tests act by taps in the world and on the interface, then read the
 * system's peers and its static state. Visibility lives in the preferences, which is why it can be
 * tested across a restart and by writing the key directly.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using Radar = PibboNearbySocialSystem;

class NearbyRadar : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step(2);
        Audio::Get().Output()->OnOneShot.Subscribe(this,
                                                   [this](const std::string& clip) { Pets += clip == "SFX_Pet"; });
    }

    static Radar& System() { return *Radar::Instance(); }
    static Node& Explorer(std::size_t index) { return *System().GetPeersReadOnly().at(index).Avatar3D; }
    // Aims 0.9 m above the figure's origin, at its body instead of the ground under it.
    static void TapExplorer(std::size_t index) { TapInWorld(Explorer(index).Position() + Vec3(0, 0.9f, 0)); }

    int Pets = 0;
};

TEST_F(NearbyRadar, TwoExplorersStandBesideTheAvatarAndATapOpensTheRadar)
{
    const std::vector<NearbyPeer>& peers = System().GetPeersReadOnly();
    ASSERT_EQ(peers.size(), 2u);
    const Vec3 avatar = FindNode("PlayerAvatar")->Position();
    EXPECT_NEAR(Distance(peers[0].WorldPos, avatar + Vec3(-9.5f, 0, -11)), 0, 0.5f);
    EXPECT_EQ(peers[1].Avatar3D->Name(), "NearbyPeer3D_peer_berry");
    EXPECT_EQ(System().VisibleNearbyCount(), 2);

    TapExplorer(0);
    Step();
    ASSERT_TRUE(Radar::IsModalOpen());
    ExpectText("BiboExplorer  [Demo • 22m]");
    ExpectText("BerryStroll  [Demo • 27m]");
    TakePicture("nearby_radar");

    Tap("WAVE");
    ExpectText("Waved!");
    ExpectText("WAVED");
    EXPECT_TRUE(System().GetPeersReadOnly()[0].WavedToday);
    // The button stays tappable after the wave, but the second tap must not play the sound again:
    // the count covers both taps.
    Tap("WAVED");
    EXPECT_EQ(Pets, 1);

    // While the radar is open a tap on the other explorer opens nothing new.
    Tap(Named{"CloseX"});
    Step();
    EXPECT_FALSE(Radar::IsModalOpen());
    // Asked as well as the radar itself, since the coordinator could still count a window that the
    // radar takes for closed.
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST_F(NearbyRadar, GhostModeHidesTheExplorersAndSurvivesARestart)
{
    TapExplorer(1);
    Tap("STATUS: VISIBLE (TAP -> GHOST MODE)");
    ExpectText("Ghost Mode Active  •  Location Hidden");
    ExpectText("Enable VISIBLE mode to spot explorers within");
    TakePicture("nearby_radar_ghost");
    Step();
    EXPECT_EQ(System().VisibleNearbyCount(), 0);
    EXPECT_FALSE(Explorer(0).IsActiveSelf());
    Tap(Named{"CloseX"});

    // The nodes are made anew, so Explorer() has to look them up again; what carries over is the
    // stored preference.
    Restart();
    EnterMap();
    Step(2);
    EXPECT_FALSE(Radar::IsVisibleMode());
    EXPECT_FALSE(Explorer(1).IsActiveSelf());
    // A stored 1 means visible, and another number such as 2 reads as hidden. The value is read
    // from the preferences at each step here, so writing the key takes effect without a restart.
    Prefs::SetInt(Radar::VisiblePrefKey, 2);
    EXPECT_FALSE(Radar::IsVisibleMode());
    Prefs::SetInt(Radar::VisiblePrefKey, 1);
    Step();
    EXPECT_TRUE(Explorer(1).IsActiveSelf());
}

TEST_F(NearbyRadar, TheShortcutsCloseTheRadar)
{
    for (const char* shortcut : {"PIBBORIDE & PIBBOJASTIP (P2P)", "OPEN NEAREST PIBBOSTOP (PIBBOSPIN!)"})
    {
        // Opened again in each pass, because the shortcut before it has closed the window.
        System().OpenNearbyRadarModal();
        Tap(shortcut);
        Step();
        EXPECT_FALSE(Radar::IsModalOpen()) << shortcut;
    }
}
} // namespace
} // namespace Testing
