#pragma once

#include "Engine/Core/Decimal.h"
#include "Scripts/Game.h"
#include "Scripts/UI/Shell/NavItemType.h"

namespace Engine
{
class AlphaGroup;
class Button;
class Camera;
class Slider;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Data
{
struct PlayerData;
}
namespace ZuviQuest::Character
{
class CameraFollow;
}
namespace ZuviQuest::Location
{
class WeatherService;
}
namespace ZuviQuest::Network
{
class KorvaneWalletClient;
}

namespace ZuviQuest::UI
{
class MapHudPanels;

/// The view of the main map: it keeps the HUD's scene widgets filled from the signed-in player, the wallet and the
/// weather, animates a few of them, and is the one place that turns a navigation target into a screen. Every widget
/// is optional; a step acts on those that exist. The sheets, toast and top layout belong to the MapHudPanels on the
/// same node.
class MapHUDView final : public Component
{
public:
    /// The scene's widgets.
    struct Widgets
    {
        /// The fade and input group of the whole view; the view's own when not set.
        Ref<AlphaGroup> CanvasGroup;

        Ref<Button> AvatarButton;
        Ref<UiImage> AvatarImage, AvatarRingImage;
        Ref<UiLabel> UsernameText, LevelText, XpRatioText;
        /// The slider wins; the fill is used only when it is a filled image.
        Ref<Slider> XpBarSlider;
        Ref<UiImage> XpBarFill;

        Ref<Node> TopLeftCardRect;
        Ref<UiImage> CapsuleBackgroundImage;
        Ref<AlphaGroup> InfoContainerCanvasGroup;
        float ExpandedWidth = 460;
        float CollapsedWidth = 110;

        Ref<UiLabel> QuestTitleText, QuestDescText, QuestDistanceText;

        Ref<Node> TokenPillRect;
        Ref<Button> TokenCoinButton;
        Ref<UiImage> TokenCoinIcon, TokenPillBackground;
        Ref<AlphaGroup> TokenInfoCanvasGroup;
        /// Rich text: the wallet's PIBBO balance, or a Connect prompt.
        Ref<UiLabel> ZuviBalanceText;
        Ref<Button> ZuviAddButton;
        float ExpandedTokenWidth = 290;
        float CollapsedTokenWidth = 88;
        Ref<UiLabel> GoldBalanceText, GemBalanceText;
        Ref<Button> GemAddButton;
        Ref<UiImage> StatusBeaconDot;
        Ref<UiLabel> WeatherText;

        Ref<Button> CompassButton;
        Ref<Node> CompassNeedle;
        /// The main camera when not set.
        Ref<Camera> MainCamera;

        Ref<Button> MainScanButton;
        Ref<UiImage> ScanPulseRing;
        Ref<Button> QuickInventoryButton, SocialButton, QuickRadialMenuButton, QuestCodexButton, CompassDockButton,
            RankingButton;

        Ref<Button> QuestDockButton, MapDockButton, BagDockButton, ProfileDockButton;

        Ref<Button> CameraButton, GpsRecenterButton, MapMode2D3DButton;
        Ref<UiLabel> MapModeText;
        /// Opens the pets sheet.
        Ref<Button> PetButton;
        /// Opens the location sheet.
        Ref<Button> LocationButton;

        Ref<Node> RadialMenuRoot;
        Ref<AlphaGroup> RadialCanvasGroup;
        Ref<Button> RadialCloseButton, RadialProfileNode, RadialMapNode, RadialQuestNode, RadialShopNode,
            RadialSettingsNode;

        Ref<Node> ProfileDossierRoot;
        Ref<AlphaGroup> ProfileDossierCanvasGroup;
        Ref<Button> ProfileDossierCloseButton;
        Ref<UiLabel> DossierNameText, DossierLevelText, DossierStepsText, DossierDistanceText, DossierLandmarksText,
            DossierQuestsText;
    };

    MapHUDView() = default;
    explicit MapHUDView(Widgets widgets) : _w(std::move(widgets)) {}

    /// Shows or hides the view, and with it the sheet and toast on its node. Showing refreshes every stat.
    void Show(bool visible);
    /// Nothing without a player.
    void RefreshAllStats(const PlayerData* player);
    /// From the care economy; `points` is shown nowhere.
    void RefreshLivePointsAndXp(int level, int currentXp, int maxXp, Decimal points);
    /// The wallet text; the theme's pill instead while the theme exists. It shows PIBBO, not KVN.
    void RefreshNativeKvnBalanceUI();
    void CloseRadialMenu();
    /// Re-centres on the GPS position and turns the camera north; without a fix it says it is looking.
    void RecenterGpsAndNorth();
    /// Closes every open screen, then opens the target's.
    void OpenNavigation(NavItemType type);

    // For scene bindings.
    void OpenKorvaneWalletModal();
    void ToggleProfileCard();
    void SetProfileExpanded(bool expand, bool instant = false);
    void ToggleTokenPill();
    void SetTokenExpanded(bool expand, bool instant = false);
    void RealignToNorth();
    void OpenMapOverviewModal();
    void ToggleCameraMode();
    void OpenQuestPanel();
    void OpenShopPanel();
    void OpenPetPanel();
    void OpenLocationPanel();
    void Toggle2D3DMode();
    void ToggleRadialMenu();
    void OpenRadialMenu();
    void ToggleProfileDossier();
    void OpenProfileDossier();
    void CloseProfileDossier();

    /// "~27° Cloudy": "~" unless live, the temperature rounded half to even, and the sky's word; "--" when stale.
    static std::string WeatherLabelFor(const WeatherService* weather);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Wire();
    void BindPlayer();
    void UnbindPlayer();
    void UpdateLevelUI(int level);
    void UpdateXpUI(int currentXp, int maxXp);
    void UpdateZuviBalanceUI();
    void UpdateMapModeUI(bool is3D);
    void RefreshWeatherLabel();
    void AnimateCompass();
    void AnimateBeacon();
    void AnimateScanRing();
    void OnMainScanClicked();
    void OnInventoryClicked();
    void OnRankingClicked();
    void OnQuestCodexClicked();
    void OpenProfileAvatar();
    CameraFollow* FollowCamera();
    Camera* MainCamera();

    Routine<> ScanPulse();
    Routine<> FadeGroup(Ref<AlphaGroup> group, Ref<Node> root, bool opening, float seconds);
    Routine<> AnimateWidth(Ref<Node> rect, Ref<AlphaGroup> info, Ref<UiImage> background, float width, bool expand,
                           float backgroundAlpha);

    Widgets _w;
    bool _isProfileExpanded = true;
    RoutineHandle _profileToggle;
    bool _isTokenExpanded = true;
    RoutineHandle _tokenToggle;
    RoutineHandle _radialFade;
    RoutineHandle _dossierFade;
    bool _isRadialOpen = false;
    bool _isDossierOpen = false;
    Ref<CameraFollow> _cachedCameraFollow;
    bool _searchedCameraFollow = false;
    Ref<MapHudPanels> _panels;
    float _nextWeatherLabelUpdate = 0;
    float _needleAngle = 0;
    float _scanRingAngle = 0;
    int _runningPulses = 0;
    std::shared_ptr<PlayerData> _boundPlayer;
    Ref<KorvaneWalletClient> _boundWallet;
};
} // namespace ZuviQuest::UI
