/*
 * Ties the care record to the running app: it loads the record, listens for login, screen and
 * location events, lets the needs decline, and counts walked distance. OnAwake loads before
 * OnStart subscribes, so the handlers find a record in place. Level, experience and distance are
 * copied from the record to the player data, and the map display is refreshed from it.
 */
#include "Scripts/Core/PibboCareSystem.h"

#include "Engine/Core/Numbers.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Hud/MapHUDView.h"

namespace ZuviQuest::Core
{
namespace
{
// One point per 120 seconds: the starting fullness of 70 reaches its floor of 15 after 55 steps,
// or 110 minutes.
constexpr float NeedsStepSeconds = 120;
constexpr int FullnessFloor = 15;
constexpr int HappinessFloor = 20;

constexpr float MaxWalkAccuracyMeters = 25;
constexpr float MinWalkMetersPerSecond = 0.35f;
constexpr double MinStepMeters = 2.5;
constexpr double MaxStepMeters = 90;
constexpr float StepsPerMeter = 1.35f;
constexpr float MetersPerKilometer = 1000;

// Null when there is no app manager or it holds no player; callers then skip the copy.
std::shared_ptr<PlayerData> CurrentPlayer()
{
    const AppManager* app = AppManager::Instance();
    return app ? app->Player : nullptr;
}

int StepsIn(float meters)
{
    return SaturateToInt(meters * StepsPerMeter);
}

bool IsReallyWalking(const GPSLocationService& gps)
{
    return gps.HasPreciseFix() && gps.CurrentAccuracy() <= MaxWalkAccuracyMeters &&
           gps.CurrentSpeed() >= MinWalkMetersPerSecond;
}
} // namespace

void PibboCareSystem::OnAwake()
{
    LoadForCurrentAccount();
}

void PibboCareSystem::OnStart()
{
    if (auto* app = AppManager::Instance())
    {
        app->OnLoginSuccess.Subscribe(this, &PibboCareSystem::LoadForCurrentAccount);
        app->OnStateChanged.Subscribe(this, &PibboCareSystem::HandleAppStateChanged);
    }
    if (auto* gps = GPSLocationService::Instance())
        gps->OnLocationUpdated.Subscribe(this, &PibboCareSystem::HandleLocationUpdated);
    // Repeats the sync made while loading, for a player or display that was not there yet in
    // OnAwake.
    SyncToPlayerData();
}

void PibboCareSystem::OnUpdate()
{
    DecayNeeds();
    UpdateVisuals();
}

void PibboCareSystem::HandleAppStateChanged()
{
    if (AppManager::Instance()->CurrentState() != AppState::MainMap)
        return;
    SyncToPlayerData();
    CheckWalletQuest();
    RefreshAvatarVisuals();
}

void PibboCareSystem::DecayNeeds()
{
    _needsTimer += Time::UnscaledDelta();
    if (_needsTimer < NeedsStepSeconds)
        return;
    _needsTimer = 0; // Not carried over, so that a long pause costs one step.
    // The floor ends the decline but does not lift a value that is already below it.
    if (_data.Fullness > FullnessFloor)
        --_data.Fullness;
    if (_data.Happiness > HappinessFloor)
        --_data.Happiness;
    SaveAndNotify();
}

void PibboCareSystem::HandleLocationUpdated(const GpsLocation& location)
{
    const auto* gps = GPSLocationService::Instance();
    // A rejected fix leaves the last position alone, so the next accepted one is measured straight
    // across the gap. Without a location service only the fix flag is checked.
    if (location.HasGpsFix != true || (gps && !IsReallyWalking(*gps)))
        return;
    const GeoPoint here = location.LatitudeLongitude;
    const auto last = std::exchange(_lastWalkPosition, here);
    // The first accepted fix only sets the starting point.
    if (!last)
        return;
    const double meters =
        GPSLocationService::CalculateDistanceMeters(last->Latitude, last->Longitude, here.Latitude, here.Longitude);
    // A hop of 2 m or 120 m adds nothing, yet its end is the start of the next hop, because the
    // exchange above has already stored it.
    if (meters >= MinStepMeters && meters <= MaxStepMeters)
        AddWalkedDistance(float(meters));
}

// The total runs over the life of the record. 100 m complete walk_100 and show as 0.1 km and about
// 135 steps.
void PibboCareSystem::AddWalkedDistance(float meters)
{
    _data.WalkedMeters += meters;
    SetQuestProgress("walk_100", SaturateToInt(_data.WalkedMeters));
    if (const auto player = CurrentPlayer())
    {
        player->TotalDistanceKm = _data.WalkedMeters / MetersPerKilometer;
        player->DailySteps = StepsIn(_data.WalkedMeters);
    }
    SaveAndNotify();
}

// Marks the quest in memory only, for a later save to keep. Disconnecting does not undo it, as
// progress never falls.
void PibboCareSystem::CheckWalletQuest()
{
    const auto* wallet = KorvaneWalletClient::Instance();
    if (wallet && wallet->IsConnected())
        SetQuestProgress("kvn_wallet", 1);
}

void PibboCareSystem::SyncToPlayerData() const
{
    if (const auto player = CurrentPlayer())
    {
        player->Level = Level();
        player->CurrentXP = Xp();
        player->MaxXP = XpForNextLevel();
        // Taking the larger value keeps the player's steps and distance from falling when the
        // record holds less.
        player->DailySteps = std::max(player->DailySteps, StepsIn(_data.WalkedMeters));
        player->TotalDistanceKm = std::max(player->TotalDistanceKm, _data.WalkedMeters / MetersPerKilometer);
    }
    if (auto* hud = FindFirst<MapHUDView>())
        hud->RefreshLivePointsAndXp(Level(), Xp(), XpForNextLevel(), Points());
}

// Serves changes that need no sync here, such as needs, combo streak and distance; changes of
// points or level go through SaveMirrorAndNotify.
void PibboCareSystem::SaveAndNotify() const
{
    Save();
    OnCareStateChanged.Raise();
}

void PibboCareSystem::SaveMirrorAndNotify() const
{
    Save();
    // Runs before the event, so that listeners reading the player data find the new values.
    SyncToPlayerData();
    OnCareStateChanged.Raise();
}
} // namespace ZuviQuest::Core
