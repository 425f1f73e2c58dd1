/*
 * Maps the app's state to the visible views. Most changes apply at once, but entering the map from
 * a state other than the bag runs a routine that swaps the views behind the loading overlay. Each
 * new state first stops a running transition, so an older one can't show its views over a newer
 * state.
 */
#include "Scripts/UI/Shell/ScreenManager.h"

#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/UI/Bag/BagModalView.h"
#include "Scripts/UI/Creation/CharacterCreationView.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Shell/LoadingScreenView.h"
#include "Scripts/UI/Shell/LoginView.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float FadeInSeconds = 0.2f;
// Upper limit, not a fixed wait: a map that is ready sooner ends it, and one that never gets ready
// can't hold the player back.
constexpr float LongestMapWaitSeconds = 1.2f;
constexpr float WaitWithoutMapSeconds = 0.35f;
constexpr float ReadySeconds = 0.25f;
constexpr float FadeOutSeconds = 0.35f;

Routine<> WaitForMap()
{
    const Ref<MapManager> map = MapManager::Instance();
    if (!map)
        co_await RealSeconds(WaitWithoutMapSeconds);
    // Counts unscaled time, so a paused game still gets through; at 60 frames a second the limit
    // is reached after about 72 frames. Without a map the loop ends at once.
    for (float waited = 0; map && !map->IsMapInitialized() && waited < LongestMapWaitSeconds;)
    {
        waited += Time::UnscaledDelta();
        co_await NextFrame();
    }
}

void PlaceAvatar()
{
    // Its animator poses the new model in this frame's late update, while the overlay still covers it.
    if (auto* avatar = FindFirst<PlayerAvatarVisualManager>())
        avatar->CheckAndApplyCurrentData();
}
} // namespace

// The state found at the start is applied directly, without the overlay, even when it is already
// the map.
void ScreenManager::OnStart()
{
    AppManager* app = AppManager::Instance();
    if (!app)
        return;
    app->OnStateChanged.Subscribe(this, &ScreenManager::HandleStateChanged);
    _previousState = app->CurrentState();
    ApplyStateImmediate(_previousState);
}

void ScreenManager::HandleStateChanged(AppState state)
{
    // Read before Stop, which would make the answer false.
    const bool wasInTransition = _transition.IsRunning();
    _transition.Stop();
    const AppState previous = std::exchange(_previousState, state);
    // Coming back from the bag needs no overlay, since the map and its HUD stayed up beneath it.
    if (state == AppState::MainMap && previous != AppState::BagModal && _views.Loading)
    {
        _transition = Start(TransitionToMainMap());
        return;
    }

    // Left up, the overlay of a stopped transition would block the app for good.
    if (wasInTransition && _views.Loading)
        _views.Loading->HideImmediate();
    ApplyStateImmediate(state);
}

void ScreenManager::ApplyStateImmediate(AppState state)
{
    const bool isOnMap = state == AppState::MainMap || state == AppState::BagModal;
    if (_views.WorldGpsMap)
        _views.WorldGpsMap->SetActive(isOnMap);
    if (_views.Login)
        _views.Login->Show(state == AppState::Login);
    if (_views.CharacterCreation)
        _views.CharacterCreation->Show(state == AppState::CharacterCreation, true);
    if (_views.MapHud)
        _views.MapHud->Show(isOnMap);
    if (_views.Bag)
        _views.Bag->Show(state == AppState::BagModal);
}

Routine<> ScreenManager::TransitionToMainMap()
{
    const Ref<LoadingScreenView> loading = _views.Loading;
    loading->Show("ENTERING PIBBOGO WORLD...", "Connecting GPS Satellite & Map Tiles...", FadeInSeconds);
    // The views must not change until the overlay has faded in, or the swap would be seen.
    co_await RealSeconds(FadeInSeconds);

    ApplyStateImmediate(AppState::MainMap);
    loading->SetProgress(0.4f, "Loading 3D Terrain & Map Tiles...");
    co_await WaitForMap();

    loading->SetProgress(0.75f, "Anchoring 3D Player Avatar...");
    PlaceAvatar();
    co_await NextFrame();
    co_await EndOfFrame();

    loading->SetProgress(1, "World Ready!");
    co_await RealSeconds(ReadySeconds);
    // The fade is not awaited, so the transition no longer counts as running while the overlay
    // fades out.
    loading->Hide(FadeOutSeconds);
}
} // namespace ZuviQuest::UI
