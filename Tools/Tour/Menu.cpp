#include "Engine/Input/Input.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/PibboFriendsStore.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/UI/Hud/ExploreNearbyList.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Scripts/UI/Toolkit/PibboAssets.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
using Shell = PibboMainMenuAndQuickHud;

/// The explore card on an objective card of its own, since the HUD keeps its own one hidden. Its host never wakes,
/// so that no layout rule of the HUD applies to it.
void ShowExploreCard()
{
    MapHudPanels& panels = Node::Create("ExploreHost", false).Add<MapHudPanels>();
    Node& canvas = Ui::RootCanvas("ExploreCanvas");
    panels.LandmarkIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Landmark");
    for (int i = 0; i < 3; ++i)
    {
        auto& point = Node::Create("TourTotem").Add<LiveZuviPointInfo>();
        point.Id = "tour_" + std::to_string(i);
        point.DisplayName = std::array{"Nagoya Hill Fountain", "Harbour Bay Kiosk", "Batam Centre Plaza"}[i];
        point.RewardZuvi = 25 + 10 * i;
        point.RewardXp = 50;
        point.GetNode().SetPosition({40.0f * i - 30, 0, 60.0f + 90 * i});
    }
    // The card grows upwards from its bottom edge, which sits just above the left rail, so that neither folded nor
    // open does it cover a button.
    Node& objective = Ui::Box(canvas, "Objective", Ui::Pinned(Anchor::TopLeft, {40, -1220}, {820, 160}));
    objective.Add<UiImage>();
    panels.Objective = objective;
    panels.ObjectiveTitle = Ui::Label(objective, "Title", "", BodyStyle());
    panels.ObjectiveDetail = Ui::Label(objective, "Detail", "", BodyStyle());
    canvas.Add<ExploreNearbyList>().Init(panels);
}
} // namespace

TEST_P(Tour, Menu)
{
    EnterTown();
    EnsureHudHost();
    Shot("menu-rail");

    Tap(Named{"MainMenuToggleBtn"});
    Shot("menu-tools");
    PressBack();

    Tap(Named{"HeroMicBtn"});
    Shot("menu-voice-choices");
    Tap(T("Nearby", "Sekitar"));
    Shot("menu-capsule-ticker");

    Shell::Instance()->ShowAvatarStrip();
    Shot("menu-avatar-strip");
    Shell::Instance()->HideAvatarStrip();

    Tap(Named{"ChatFloatBtn"});
    Shot("menu-social-radius");
    PibboFriendsStore::AddFriend("kv1q8s0m2xw7hn4c5v9kd3e6fjtr", "Sari");
    Tap(T("FRIENDS", "TEMAN"));
    Tap(T("+ ADD FRIEND (kv1...)", "+ TAMBAH TEMAN (kv1...)"));
    Shot("menu-social-friends");
    Tap(T("CHAT", "CHAT"));
    Shot("menu-social-direct-chat");
    Tap(T("GROUPS", "GRUP"));
    Shot("menu-social-groups");
    PressBack();

    ShowExploreCard();
    Shot("menu-explore-folded");
    Tap(T("OPEN", "BUKA"));
    Tap("Harbour Bay Kiosk");
    Shot("menu-explore-open", 1.5);
}
} // namespace Testing
