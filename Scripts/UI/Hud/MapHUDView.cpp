/*
 * Runs the map screen's HUD. Waking wires the buttons and hides the overlays; starting subscribes
 * to the player, wallet and camera events and fills the labels once, since events tell only of
 * later changes. Each update then checks whether the player record was replaced, refreshes the
 * weather label now and then, and moves the compass, beacon and scan ring. Button presses go to
 * modals, to the panels component or to the camera. Scene references are mostly optional, so a
 * missing label or button is skipped.
 */
#include "Scripts/UI/Hud/MapHUDView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/GpsIndicator.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr float WeatherPeriodSeconds = 2;
constexpr float NeedleFollowRate = 14;
constexpr float ScanRingDegreesPerSecond = 15;
constexpr float ScanPulseSeconds = 0.5f;
constexpr float ScanPulseGrowth = 0.45f;
constexpr Color Mode3DColor{0.15f, 0.95f, 0.95f, 1};
constexpr Color Mode2DColor{0.2f, 0.95f, 0.45f, 1};

// Brings an angle into the range from -180 up to but not including 180: 350 becomes -10 and -190
// becomes 170. The extra 360 is needed because fmod keeps the sign of a negative input.
float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees + 180, 360.0f);
    return (degrees < 0 ? degrees + 360 : degrees) - 180;
}

// Rises from 0 to `length` and falls back, for t of zero or more: with length 2, t = 1 gives 1, t
// = 2 gives 2 and t = 3 gives 1.
float PingPong(float t, float length)
{
    const float cycle = std::fmod(t, 2 * length);
    return length - std::abs(cycle - length);
}

// Falls back to a scene search when no instance is registered. The result can still be null, so
// callers check it.
KorvaneWalletClient* Wallet()
{
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        return wallet;
    return FindFirst<KorvaneWalletClient>();
}

void OnPress(const Ref<Button>& button, std::function<void()> action)
{
    if (button)
        OnClick(*button, std::move(action));
}

void Write(const Ref<UiLabel>& label, std::string_view text)
{
    if (label)
        label->SetText(text);
}

std::string XpText(int currentXp, int maxXp)
{
    // Without a positive maximum there is no ratio to show, so only the current points appear.
    return maxXp <= 0 ? Format("{0:N0} XP", currentXp) : Format("{0:N0} / {1:N0} XP", currentXp, maxXp);
}

float XpFraction(int currentXp, int maxXp)
{
    // The casts matter: 250 / 1000 in integers would be 0 instead of 0.25. The first test avoids
    // dividing by zero, and the clamp holds 1200 of 1000 at a full bar.
    return maxXp <= 0 ? 0 : Clamp(float(currentXp) / float(maxXp), 0.0f, 1.0f);
}
} // namespace

void MapHUDView::OnAwake()
{
    // May stay null; the methods that use the panels then do nothing or take another path.
    _panels = GetNode().Get<MapHudPanels>();
    if (!_canvasGroup)
        _canvasGroup = GetNode().GetOrAdd<AlphaGroup>();
    if (!_mainCamera)
        _mainCamera = Camera::Main();
    Wire();
    if (_radialMenuRoot)
        _radialMenuRoot->SetActive(false);
    if (_profileDossierRoot)
        _profileDossierRoot->SetActive(false);
}

void MapHUDView::Wire()
{
    OnPress(_avatarButton, [this] {
        PibboSfx::PlayTap();
        OpenProfileAvatar();
    });
    OnPress(_zuviAddButton, [this] { OpenKorvaneWalletModal(); });
    OnPress(_profileDossierCloseButton, [this] { CloseProfileDossier(); });
    if (_tokenCoinButton)
        OnPress(_tokenCoinButton, [this] { OpenKorvaneWalletModal(); });
    else if (_tokenCoinIcon)
    {
        // A scene with only a coin icon gets a button added to it. The icon must also be a hit
        // target, or presses would not reach it.
        Button& button = _tokenCoinIcon->GetNode().GetOrAdd<Button>();
        button.SetTinting(false);
        _tokenCoinIcon->IsHitTarget = true;
        OnClick(button, [this] { OpenKorvaneWalletModal(); });
    }
    OnPress(_compassButton, [this] { RealignToNorth(); });
    OnPress(_compassDockButton, [this] { RealignToNorth(); });
    OnPress(_mainScanButton, [this] { OnMainScanClicked(); });
    OnPress(_mapDockButton, [this] { OnMainScanClicked(); });
    OnPress(_quickInventoryButton, [this] { OnInventoryClicked(); });
    OnPress(_bagDockButton, [this] { OnInventoryClicked(); });
    OnPress(_socialButton, [this] { OnRankingClicked(); });
    OnPress(_rankingButton, [this] { OnRankingClicked(); });
    OnPress(_gemAddButton, [this] { OpenShopPanel(); });
    OnPress(_questCodexButton, [this] { OnQuestCodexClicked(); });
    OnPress(_quickRadialMenuButton, [this] { ToggleRadialMenu(); });
    OnPress(_radialCloseButton, [this] { CloseRadialMenu(); });
    OnPress(_questDockButton, [this] { OpenQuestPanel(); });
    OnPress(_profileDockButton, [this] { ToggleProfileDossier(); });
    OnPress(_cameraButton, [] { PibboPhotoStudioModal::Show(false); });
    OnPress(_gpsRecenterButton, [this] { RecenterGpsAndNorth(); });
    OnPress(_mapMode2D3DButton, [this] { Toggle2D3DMode(); });
    OnPress(_petButton, [this] { OpenPetPanel(); });
    OnPress(_locationButton, [this] { OpenLocationPanel(); });
    // The radial entries close the menu before acting, so it does not stay open behind what they
    // open.
    OnPress(_radialProfileNode, [this] {
        CloseRadialMenu();
        OpenProfileAvatar();
    });
    OnPress(_radialMapNode, [this] {
        CloseRadialMenu();
        Log::Message("[MapHUDView] Tactical Map Opened!");
    });
    OnPress(_radialQuestNode, [this] {
        CloseRadialMenu();
        OpenQuestPanel();
    });
    OnPress(_radialShopNode, [this] {
        CloseRadialMenu();
        OpenShopPanel();
    });
    OnPress(_radialSettingsNode, [this] {
        CloseRadialMenu();
        Log::Message("[MapHUDView] Settings Opened!");
    });
}

void MapHUDView::OnStart()
{
    BindPlayer();
    // Kept, so that OnDestroy unsubscribes from this same wallet even if the lookup would by then
    // find another.
    _boundWallet = Wallet();
    if (_boundWallet)
        _boundWallet->OnWalletStateChanged.Subscribe(this, &MapHUDView::RefreshNativeKvnBalanceUI);
    RefreshNativeKvnBalanceUI();
    CameraFollow* follow = FollowCamera();
    if (follow)
        follow->OnViewModeChanged.Subscribe(this, &MapHUDView::UpdateMapModeUI);
    // Shows 3D when the scene has no follow camera.
    UpdateMapModeUI(follow ? follow->Is3DMode() : true);
}

void MapHUDView::OnDestroy()
{
    UnbindPlayer();
    // Uses the cached reference instead of FollowCamera(), which could start a scene search during
    // teardown. Leaving a subscription behind would let the camera call a destroyed view.
    if (_cachedCameraFollow)
        _cachedCameraFollow->OnViewModeChanged.Unsubscribe(this);
    if (_boundWallet)
        _boundWallet->OnWalletStateChanged.Unsubscribe(this);
}

void MapHUDView::BindPlayer()
{
    // A sign-in makes a new player record; its events are the ones to hear from now on.
    AppManager* app = AppManager::Instance();
    std::shared_ptr<PlayerData> player = app ? app->Player : nullptr;
    // Compares the pointers, not the contents, so the call in every update costs little while the
    // record stays the same.
    if (player == _boundPlayer)
        return;
    // The old record must be let go before the pointer is replaced; afterwards there would be no
    // way to reach its events.
    UnbindPlayer();
    _boundPlayer = std::move(player);
    // With no record now, the labels keep their last values.
    if (!_boundPlayer)
        return;
    _boundPlayer->OnZuviBalanceChanged.Subscribe(this, &MapHUDView::UpdateZuviBalanceUI);
    _boundPlayer->OnLevelChanged.Subscribe(this, &MapHUDView::UpdateLevelUI);
    _boundPlayer->OnXpChanged.Subscribe(this, &MapHUDView::UpdateXpUI);
    // The new record's events report later changes only, so its present values are written here.
    RefreshAllStats(_boundPlayer.get());
}

void MapHUDView::UnbindPlayer()
{
    // Makes a repeated call harmless, since the pointer is reset at the end. Until then the shared
    // pointer keeps the record alive for the unsubscribing.
    if (!_boundPlayer)
        return;
    _boundPlayer->OnZuviBalanceChanged.Unsubscribe(this);
    _boundPlayer->OnLevelChanged.Unsubscribe(this);
    _boundPlayer->OnXpChanged.Unsubscribe(this);
    _boundPlayer.reset();
}

void MapHUDView::Show(bool visible)
{
    // Show may run before OnAwake has set the group, so it is fetched here as well.
    if (!_canvasGroup)
        _canvasGroup = GetNode().GetOrAdd<AlphaGroup>();
    if (!visible)
    {
        // Closed at once: the hidden node could not run a fade.
        if (_isRadialOpen)
        {
            _isRadialOpen = false;
            // A stopped fade cannot deactivate the root at its end, so that is done by hand below.
            _radialFade.Stop();
            if (_radialMenuRoot)
                _radialMenuRoot->SetActive(false);
        }
        if (_isDossierOpen)
        {
            _isDossierOpen = false;
            _dossierFade.Stop();
            if (_profileDossierRoot)
                _profileDossierRoot->SetActive(false);
        }
    }
    GetNode().SetActive(visible);
    _canvasGroup->SetAlpha(visible ? 1 : 0);
    _canvasGroup->SetInteractable(visible);
    _canvasGroup->SetBlocksInput(visible);
    // Catches up on anything that changed while the view was hidden and not updating.
    if (visible)
        if (AppManager* app = AppManager::Instance())
            RefreshAllStats(app->Player.get());
}

void MapHUDView::RefreshAllStats(const PlayerData* player)
{
    if (!player)
        return;
    if (_avatarImage)
        if (SpritePtr portrait = PibboThemeSystem::GetCurrentCharacterAvatarSpriteStatic())
        {
            _avatarImage->SetSprite(portrait);
            _avatarImage->SetColor(Color::White);
            _avatarImage->SetKeepAspect(true);
        }
    if (_avatarRingImage)
        _avatarRingImage->GetNode().SetActive(false);
    Write(_usernameText, player->Username);
    UpdateLevelUI(player->Level);
    UpdateXpUI(player->CurrentXP, player->MaxXP);
    RefreshNativeKvnBalanceUI();
    RefreshWeatherLabel();
    Write(_goldBalanceText, "--");
    Write(_gemBalanceText, "--");
    Write(_dossierNameText, player->Username);
    Write(_dossierStepsText, Format("{0:N0}", player->DailySteps));
    Write(_dossierDistanceText, Format("{0:F1} km", player->TotalDistanceKm));
    Write(_dossierLandmarksText, Format("{0}/{1}", player->DiscoveredLandmarks, player->TotalLandmarks));
    Write(_dossierQuestsText, Format("{0}", player->CompletedQuests));
    Write(_questTitleText, "Daily quests");
    Write(_questDescText, "");
    Write(_questDistanceText, "--");
}

void MapHUDView::RefreshLivePointsAndXp(int level, int currentXp, int maxXp, Decimal)
{
    UpdateLevelUI(level);
    UpdateXpUI(currentXp, maxXp);
    RefreshNativeKvnBalanceUI();
}

void MapHUDView::UpdateLevelUI(int level)
{
    Write(_levelText, Format("Lv. {0}", level));
    Write(_dossierLevelText, Format("Level {0} Explorer", level));
}

void MapHUDView::UpdateXpUI(int currentXp, int maxXp)
{
    Write(_xpRatioText, XpText(currentXp, maxXp));
    const float fraction = XpFraction(currentXp, maxXp);
    // The slider takes precedence. The plain image is used only in its filled mode, where the fill
    // amount has a visible effect.
    if (_xpBarSlider)
        _xpBarSlider->SetValue(fraction, false);
    else if (_xpBarFill && _xpBarFill->Mode() == ImageMode::Filled)
        _xpBarFill->SetFillAmount(fraction);
}

void MapHUDView::UpdateZuviBalanceUI()
{
    // The event serves only as a signal; the amount shown comes from the wallet, not from the
    // player record.
    RefreshNativeKvnBalanceUI();
}

void MapHUDView::RefreshNativeKvnBalanceUI()
{
    // When the theme system exists it takes over the refresh, and the label below is not written
    // here.
    if (PibboThemeSystem* theme = PibboThemeSystem::Instance())
    {
        theme->RefreshWalletHudState();
        return;
    }
    if (!_zuviBalanceText)
        return;
    UiLabel& text = *_zuviBalanceText;
    // Needed for the colour tags in the text set below, which would otherwise show as plain
    // characters.
    text.SetRichText(true);
    text.SetColor(Color::White);
    const KorvaneWalletClient* wallet = Wallet();
    if (wallet && wallet->IsConnected())
        text.SetText(PibboThemeSystem::FormatColorfulPibboHud(wallet->PibboBalanceAtoms()));
    else
        text.SetText("<color=#162842>" + T("Connect", "Hubungkan") + "</color>");
}

std::string MapHUDView::WeatherLabelFor(const WeatherService* weather)
{
    // A missing service, an outdated reading and no reading at all look the same to the player.
    // The last test also guards the dereference below.
    if (!weather || weather->IsStale() || !weather->Current())
        return "--";
    const WeatherSnapshot& current = *weather->Current();
    return WeatherLabel(current.TemperatureC, current.RainStrength(), current.CloudCoverPercent, weather->IsLive());
}

std::string MapHUDView::WeatherLabel(float temperatureC, float rain, float cloudCoverPercent, bool isLive)
{
    // Rain is tested before cloud, strongest first, so rain 0.5 under 90 percent cloud reads
    // "Rain". Cloud cover counts only when rain is zero.
    const char* word = rain >= 0.7f             ? "Heavy"
                       : rain >= 0.34f          ? "Rain"
                       : rain > 0               ? "Drizzle"
                       : cloudCoverPercent > 70 ? "Cloudy"
                                                : "Clear";
    const int degrees = RoundToInt(temperatureC);
    // The tilde marks a reading that is not live: 27.6 degrees, no rain and 80 percent cloud gives
    // "~28° Cloudy".
    return Format("{0}{1}° {2}", isLive ? "" : "~", degrees, word);
}

void MapHUDView::RefreshWeatherLabel()
{
    Write(_weatherText, WeatherLabelFor(WeatherService::Instance()));
}

void MapHUDView::OnUpdate()
{
    // Checked on every update because a replaced record does not announce itself through the old
    // one's events.
    BindPlayer();
    const float now = Time::Unscaled();
    if (_weatherText && now >= _nextWeatherLabelUpdate)
    {
        // Counted from now rather than from the last due time, so a long pause does not cause a
        // burst of refreshes.
        _nextWeatherLabelUpdate = now + WeatherPeriodSeconds;
        RefreshWeatherLabel();
    }
    AnimateCompass();
    AnimateBeacon();
    AnimateScanRing();
}

void MapHUDView::AnimateCompass()
{
    if (!_compassNeedle)
        return;
    const Camera* camera = MainCamera();
    if (!camera)
        return;
    const float yaw = EulerAngles(camera->GetNode().Rotation()).y;
    // Covers a share of the shortest way round: with the needle at 350 and yaw 10 the raw
    // difference of -340 wraps to 20, so the needle goes on past north instead of turning back. At
    // 60 frames a second it moves about 23 percent of that, some 4.7 degrees. The clamp makes a
    // long frame land on the target rather than beyond it. The stored angle may grow past 360,
    // which the wrapping allows for.
    _needleAngle += Clamp(NeedleFollowRate * Time::UnscaledDelta(), 0.0f, 1.0f) * WrapDegrees(yaw - _needleAngle);
    UiRect::Of(*_compassNeedle).SetRotation(_needleAngle);
}

void MapHUDView::AnimateBeacon()
{
    if (!_statusBeaconDot)
        return;
    // The remainder runs from 0 to 0.5, so its distance from 0.25 swings between 0.25 and 0 and
    // the alpha between 0.75 and 1. One blink takes 0.5 / 1.6, about 0.31 seconds.
    const float alpha = 1 - std::abs(std::fmod(1.6f * Time::Unscaled(), 0.5f) - 0.25f);
    // The colour is asked for every time, so the dot follows the fix without an event; a missing
    // service shows red.
    _statusBeaconDot->SetColor(GpsIndicator::ColorFor(GPSLocationService::Instance()).WithAlpha(alpha));
}

void MapHUDView::AnimateScanRing()
{
    // While a pulse runs it owns the ring's scale; writing it here too would make the two fight.
    if (!_scanPulseRing || _runningPulses > 0)
        return;
    UiRect& ring = UiRect::Of(_scanPulseRing->GetNode());
    // A full turn takes 24 seconds, and the remainder keeps the angle from growing without end.
    _scanRingAngle = std::fmod(_scanRingAngle + ScanRingDegreesPerSecond * Time::UnscaledDelta(), 360.0f);
    ring.SetRotation(_scanRingAngle);
    // Breathes between 1 and 1.07 times its size, there and back in 0.2 seconds.
    ring.SetScale(1 + PingPong(0.7f * Time::Unscaled(), 0.07f));
}

void MapHUDView::OnMainScanClicked()
{
    Log::Message("[MapHUDView] Main Scan Triggered! Scanning 500m radius around player...");
    Start(ScanPulse());
}

Routine<> MapHUDView::ScanPulse()
{
    if (!_scanPulseRing)
        co_return;
    // A count instead of a flag, because quick clicks can overlap pulses: the idle motion resumes
    // only after the last one ends.
    ++_runningPulses;
    // Its own reference, tested before each step, ends the loop if the ring is destroyed during a
    // wait.
    const Ref<UiImage> ring = _scanPulseRing;
    for (float elapsed = 0; elapsed < ScanPulseSeconds && ring; elapsed += Time::UnscaledDelta())
    {
        // Halfway through the half second the scale is 1.225; it approaches 1.45 and then drops
        // back to 1.
        UiRect::Of(ring->GetNode()).SetScale(1 + ScanPulseGrowth * (elapsed / ScanPulseSeconds));
        co_await NextFrame();
    }
    if (ring)
        UiRect::Of(ring->GetNode()).SetScale(1);
    --_runningPulses;
}

void MapHUDView::OnInventoryClicked()
{
    // Both overlays are dismissed first so that the bag does not open beneath them.
    if (_isRadialOpen)
        CloseRadialMenu();
    if (_isDossierOpen)
        CloseProfileDossier();
    if (AppManager* app = AppManager::Instance())
        app->OpenBag();
}

void MapHUDView::OnRankingClicked()
{
    if (_isRadialOpen)
        CloseRadialMenu();
    Log::Message("[MapHUDView] 🏆 Explorer Leaderboard & Hall Accessed!");
    OpenProfileAvatar();
}

void MapHUDView::OnQuestCodexClicked()
{
    if (_isDossierOpen)
        CloseProfileDossier();
    Log::Message("[MapHUDView] 📜 Mystery & Quest Codex Accessed!");
    OpenQuestPanel();
}

void MapHUDView::OpenProfileAvatar()
{
    PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Avatar);
}

void MapHUDView::RecenterGpsAndNorth()
{
    if (MapManager* map = MapManager::Instance())
        map->RecenterToCurrentGPS();
    GPSLocationService* gps = GPSLocationService::Instance();
    if (gps)
        gps->ForceRefreshLocation();
    RealignToNorth();
    // The notice appears only when there is no real position to move to yet; a missing service
    // counts as that too.
    if ((!gps || !gps->HasRealFix()) && _panels)
        MapHudPanels::Notify(T("Finding your location", "Mencari lokasi"));
}

void MapHUDView::RealignToNorth()
{
    if (CameraFollow* follow = FollowCamera())
        follow->ResetToNorth();
    Log::Message("[MapHUDView] Camera re-aligned to True North!");
}

void MapHUDView::OpenNavigation(NavItemType type)
{
    // Clears whatever is open first, so moving between destinations does not stack modals.
    PibboModalCoordinator::CloseAllExcept();
    switch (type)
    {
    case NavItemType::Map: PibboAerialMapController::Open(); break;
    case NavItemType::Bag: OnInventoryClicked(); break;
    case NavItemType::PhotoDrop: PibboPhotoStudioModal::Show(false); break;
    case NavItemType::Quest: OpenQuestPanel(); break;
    case NavItemType::Shop: OpenShopPanel(); break;
    case NavItemType::Profile: OpenProfileAvatar(); break;
    case NavItemType::Ride:
        PibboSfx::PlayRideHonk();
        PibboCommerceHubModal::Show(PibboServiceType::Ride);
        break;
    }
}

void MapHUDView::OpenKorvaneWalletModal()
{
    PibboSfx::PlayTap();
    const KorvaneWalletClient* wallet = Wallet();
    // Taken before the modal opens, because by the time the callback runs the wallet is connected
    // and a new connection could not be told from an old one.
    const bool wasConnected = wallet && wallet->IsConnected();
    KorvaneWalletModal::Show(Guarded([this, wasConnected](const std::string&) {
        // Refreshed in either case, while the notice is kept for a wallet that was not connected
        // before.
        RefreshNativeKvnBalanceUI();
        if (!wasConnected && _panels)
            MapHudPanels::Notify(T("Wallet connected", "Dompet terhubung"));
    }));
}

void MapHUDView::OpenMapOverviewModal()
{
    PibboAerialMapController::Open();
}

void MapHUDView::ToggleCameraMode()
{
    PibboPhotoStudioModal::Show(false);
}

void MapHUDView::OpenQuestPanel()
{
    // Without the panels component this does nothing, and the same goes for the three openers
    // below.
    if (_panels)
        _panels->OpenQuests();
}

void MapHUDView::OpenShopPanel()
{
    if (_panels)
        _panels->OpenShop();
}

void MapHUDView::OpenPetPanel()
{
    if (_panels)
        _panels->OpenPets();
}

void MapHUDView::OpenLocationPanel()
{
    if (_panels)
        _panels->OpenLocation();
}

void MapHUDView::UpdateMapModeUI(bool is3D)
{
    if (!_mapModeText)
        return;
    _mapModeText->SetText(is3D ? "3D" : "2D");
    _mapModeText->SetColor(is3D ? Mode3DColor : Mode2DColor);
}

void MapHUDView::Toggle2D3DMode()
{
    // The mode label is not touched here; it is updated through the view mode event that OnStart
    // subscribed to.
    if (CameraFollow* follow = FollowCamera())
        follow->Toggle2D3D();
}

CameraFollow* MapHUDView::FollowCamera()
{
    // The scene is searched once at most, even when nothing is found, so later calls stay cheap. A
    // camera added after that first search is not picked up. Inactive nodes are included, so a
    // camera that is switched off at the start still counts.
    if (!_cachedCameraFollow && !_searchedCameraFollow)
    {
        _searchedCameraFollow = true;
        _cachedCameraFollow = FindFirst<CameraFollow>(Inactive::Include);
    }
    return _cachedCameraFollow.Get();
}

Camera* MapHUDView::MainCamera()
{
    // Unlike the follow camera, this is looked up again whenever the reference is empty, so a main
    // camera that appears late or replaces a destroyed one is found.
    if (!_mainCamera)
        _mainCamera = Camera::Main();
    return _mainCamera.Get();
}
} // namespace ZuviQuest::UI
