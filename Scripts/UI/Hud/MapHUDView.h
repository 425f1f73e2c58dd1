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

/// The scene's widgets, under the names the scene knows them by.
struct MapHUDViewFields
{
    /// The fade and input group of the whole view; the view's own when not set.
    Ref<AlphaGroup> _canvasGroup;

    Ref<Button> _avatarButton;
    Ref<UiImage> _avatarImage, _avatarRingImage;
    Ref<UiLabel> _usernameText, _levelText, _xpRatioText;
    /// The slider wins; the fill is used only when it is a filled image.
    Ref<Slider> _xpBarSlider;
    Ref<UiImage> _xpBarFill;

    Ref<Node> _topLeftCardRect;
    Ref<UiImage> _capsuleBackgroundImage;
    Ref<AlphaGroup> _infoContainerCanvasGroup;
    float _expandedWidth = 460;
    float _collapsedWidth = 110;

    Ref<UiLabel> _questTitleText, _questDescText, _questDistanceText;

    Ref<Node> _tokenPillRect;
    Ref<Button> _tokenCoinButton;
    Ref<UiImage> _tokenCoinIcon, _tokenPillBackground;
    Ref<AlphaGroup> _tokenInfoCanvasGroup;
    /// Rich text: the wallet's PIBBO balance, or a Connect prompt.
    Ref<UiLabel> _zuviBalanceText;
    Ref<Button> _zuviAddButton;
    float _expandedTokenWidth = 290;
    float _collapsedTokenWidth = 88;
    Ref<UiLabel> _goldBalanceText, _gemBalanceText;
    Ref<Button> _gemAddButton;
    Ref<UiImage> _statusBeaconDot;
    Ref<UiLabel> _weatherText;

    Ref<Button> _compassButton;
    Ref<Node> _compassNeedle;
    /// The main camera when not set.
    Ref<Camera> _mainCamera;

    Ref<Button> _mainScanButton;
    Ref<UiImage> _scanPulseRing;
    Ref<Button> _quickInventoryButton, _socialButton, _quickRadialMenuButton, _questCodexButton, _compassDockButton,
        _rankingButton;

    Ref<Button> _questDockButton, _mapDockButton, _bagDockButton, _profileDockButton;

    Ref<Button> _cameraButton, _gpsRecenterButton, _mapMode2D3DButton;
    Ref<UiLabel> _mapModeText;
    /// Opens the pets sheet.
    Ref<Button> _petButton;
    /// Opens the location sheet.
    Ref<Button> _locationButton;

    Ref<Node> _radialMenuRoot;
    Ref<AlphaGroup> _radialCanvasGroup;
    Ref<Button> _radialCloseButton, _radialProfileNode, _radialMapNode, _radialQuestNode, _radialShopNode,
        _radialSettingsNode;

    Ref<Node> _profileDossierRoot;
    Ref<AlphaGroup> _profileDossierCanvasGroup;
    Ref<Button> _profileDossierCloseButton;
    Ref<UiLabel> _dossierNameText, _dossierLevelText, _dossierStepsText, _dossierDistanceText, _dossierLandmarksText,
        _dossierQuestsText;
};

/// The view of the main map: it keeps the HUD's scene widgets filled from the signed-in player, the wallet and the
/// weather, animates a few of them, and is the one place that turns a navigation target into a screen. Every widget
/// is optional; a step acts on those that exist. The sheets, toast and top layout belong to the MapHudPanels on the
/// same node.
class MapHUDView final : public Component, private MapHUDViewFields
{
public:
    using Fields = MapHUDViewFields;

    MapHUDView() = default;
    explicit MapHUDView(Fields fields) : MapHUDViewFields(std::move(fields)) {}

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
    static std::string WeatherLabel(float temperatureC, float rainStrength, float cloudCoverPercent, bool isLive);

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
