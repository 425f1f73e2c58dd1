/*
 * Keeps which screen the app is on and whose profile and character are loaded, and tells listeners
 * when the screen changes. State changes here go through `AnnounceState`; `SetState` adds a
 * location refresh on entering the map. `ApplyProfile` has to run before `RouteAfterLogin`, since
 * the wallet and account key it sets decide which saved character is looked up.
 */
#include "Scripts/Core/AppManager.h"

#include "Engine/Core/Text.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Core
{
AppManager* AppManager::Instance()
{
    AppManager* awake = Existing();
    return awake ? awake : FindFirst<AppManager>();
}

void AppManager::OnStart()
{
    AnnounceState(AppState::Login);
    if (ApiClient::Instance() && ApiClient::Instance()->IsAuthenticated())
        Log::Message("[AppManager] Cached session detected. Awaiting user action.");
}

void AppManager::AnnounceState(AppState state)
{
    // Stored before the event, so a listener that reads `CurrentState` sees the new state.
    _currentState = state;
    OnStateChanged.Raise(state);
}

void AppManager::SetState(AppState state)
{
    AnnounceState(state);
    if (state == AppState::MainMap && GPSLocationService::Instance())
        GPSLocationService::Instance()->ForceRefreshLocation();
}

void AppManager::OpenBag()
{
    if (_currentState != AppState::MainMap)
        return;
    AnnounceState(AppState::BagModal);
    OnBagToggled.Raise(true);
}

void AppManager::CloseBag()
{
    if (_currentState != AppState::BagModal)
        return;
    // Goes through `SetState`, so closing the bag also refreshes the location. Listeners hear the
    // state change before the toggle.
    SetState(AppState::MainMap);
    OnBagToggled.Raise(false);
}

void AppManager::ApplyAuthSession(const AuthSession& session)
{
    if (session.User)
        ApplyProfile(*session.User);
    else
        Log::Warning("[AppManager] Auth response carried no user profile; using a local profile.");
}

void AppManager::ApplyProfile(const UserProfile& profile)
{
    // A fresh record, so nothing of the previous player carries over; whoever still holds the old
    // pointer keeps the old data.
    Player = std::make_shared<PlayerData>();
    Player->Username = Text::OrIfEmpty(profile.ResolvedName(), "Explorer");
    Player->WalletAddress = profile.ResolvedWallet();
    // A level of 0 or below becomes 1.
    Player->Level = std::max(1, profile.Level);
    Player->MaxXP = 0;
    Player->CurrentXP = ClampToInt(profile.ResolvedXp());
    // A balance that does not parse counts as 0.
    Player->ZuviTokenBalance = Decimal::Parse(profile.ResolvedZuviBalance(), NumberStyle::Lenient).value_or(0);
    CurrentWalletAddress = profile.ResolvedWallet();
    AccountKey = profile.Id.empty() ? "" : "user:" + profile.Id;
}

void AppManager::RouteAfterLogin()
{
    CharacterData = CharacterCreationData::LoadForWallet(CharacterSaveKey());
    if (!CharacterData)
        return AnnounceState(AppState::CharacterCreation);
    ApplyCharacterData(CharacterData);
    SetState(AppState::MainMap);
}

void AppManager::ApplyCharacterData(const std::shared_ptr<CharacterCreationData>& data)
{
    if (!data)
        return;
    // Replaces the name taken from the profile, so this must follow `ApplyProfile`, which would
    // overwrite it.
    Player->Username = data->Nickname;
    Player->SelectedGender = data->Gender;
    Player->HairColorIndex = data->HairColorIndex;
    Log::Message("[AppManager] Character applied: {0} ({1})", data->Nickname, NameOf(data->Gender));
}

void AppManager::CompleteCharacterCreation(std::shared_ptr<CharacterCreationData> data)
{
    CharacterData = std::move(data);
    ApplyCharacterData(CharacterData);
    // With neither a wallet nor an account key there is nothing to save under, so such a session
    // is handled like the offline guest.
    if (IsGuest || CharacterSaveKey().empty())
        Log::Message("[AppManager] ℹ️ Guest session character active (temporary in-memory only).");
    else if (CharacterData)
    {
        CharacterData->SaveForWallet(CharacterSaveKey());
        Log::Message("[AppManager] Character saved for {}", CharacterSaveKey());
    }
    OnCharacterCreated.Raise();
    SetState(AppState::MainMap);
}
} // namespace ZuviQuest::Core
