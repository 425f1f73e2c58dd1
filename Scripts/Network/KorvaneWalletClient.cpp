/*
 * Keeps the link to the player's address through the life of the app, and hands links and control
 * over to other apps. Waking restores the stored address and any waiting connect; starting and
 * regaining focus then look for a link that came back from the wallet. The address in memory and
 * its stored copy change together, and a generation counter lets operations still running notice
 * that their link was dropped or replaced.
 */
#include "Scripts/Network/KorvaneWalletClient.h"

#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Host.h"
#include "Platform/InstalledApps.h"
#include "Platform/Links.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboVoiceManager.h"

namespace ZuviQuest::Network
{
namespace
{
bool IsStored(const char* tokenKey)
{
    return !Prefs::GetString(tokenKey).empty();
}

void Forget(const char* key)
{
    Prefs::DeleteKey(key);
    Prefs::Save();
}
} // namespace

void KorvaneWalletClient::OnAwake()
{
    // The stored state is loaded before links are listened to, so that no link handler runs ahead
    // of it.
    RestoreLink();
    LoadPendingAuth();
    Service<Platform::Links>().OnLink.Subscribe(this, &KorvaneWalletClient::OnDeepLinkActivated);
}

void KorvaneWalletClient::OnStart()
{
    // Not on waking: a result that launched the app would be raised before anyone could have subscribed.
    CheckWalletCallbackIntent();
    RefreshAllAsync();
}

void KorvaneWalletClient::OnFocus(bool hasFocus)
{
    if (hasFocus)
        CheckWalletCallbackIntent();
}

void KorvaneWalletClient::RestoreLink()
{
    const auto stored = Prefs::GetString(PrefKeyAddress);
    // A link must not outlive the game session that verified it.
    const bool hasSession = IsStored(ApiClient::PrefAccess) || IsStored(ApiClient::PrefRefresh);
    // The check writes its normalised text even when it fails, so it fills a local and the member
    // only ever gets a valid address. One that is invalid or has no session is also removed from
    // the preferences.
    if (std::string address; hasSession && IsValidKorvaneAddress(stored, address))
        _connectedAddress = address;
    else if (!stored.empty())
        Forget(PrefKeyAddress);
}

void KorvaneWalletClient::StoreLink(const std::string& address)
{
    // A first link, or the same address again, keeps the generation, so reads under way for that
    // address still count. Only a switch to another address makes them stale.
    if (IsConnected() && address != _connectedAddress)
        ++_linkGeneration;
    _connectedAddress = address;
    Prefs::SetString(PrefKeyAddress, address);
    Prefs::Save();
}

void KorvaneWalletClient::Disconnect()
{
    // Operations compare this with the number they began with, so an answer that arrives later is
    // not taken for the current link.
    ++_linkGeneration;
    _connectedAddress.clear();
    _account = {};
    _isWaitingForWalletApproval = false;
    ClearPendingAuth();
    Forget(PrefKeyAddress);
    // Raised last, so that listeners who read the properties again find them cleared.
    OnWalletStateChanged.Raise();
}

bool KorvaneWalletClient::IsVerifiedWalletSession() const
{
    const auto* api = ApiClient::Instance();
    // A stored refresh token is enough, even while the API client does not exist or is not
    // authenticated.
    return IsConnected() && ((api && api->IsAuthenticated()) || IsStored(ApiClient::PrefRefresh));
}

void KorvaneWalletClient::Run(Routine<Outcome> operation, Completion onComplete)
{
    Start(std::move(operation), [onComplete = std::move(onComplete)](const Outcome& outcome) {
        if (onComplete)
            onComplete(outcome.Success, outcome.Message);
    });
}

bool KorvaneWalletClient::TryOpenUri(const std::string& uri)
{
    // Done before the other app opens, so that its answer counts even if it reads like the last
    // one.
    if (auto* client = Instance())
        client->ExpectNewCallback();

    // Any app can register the wallet's scheme, so its links go to its package alone.
    const bool opened = Text::StartsWithIgnoreCase(uri, "korvane://")
                            ? Service<Platform::InstalledApps>().OpenLinkIn(WalletAppPackageId(), uri)
                            : Service<Platform::Links>().Open(uri);
    Log::Message("[KorvaneWalletClient] TryOpenUri resolved={}", opened ? "True" : "False");
    return opened;
}

bool KorvaneWalletClient::IsNativeWalletInstalled()
{
    return Service<Platform::InstalledApps>().IsInstalled(WalletAppPackageId());
}

void KorvaneWalletClient::ReturnToKorvaneWalletOrExit()
{
    if (auto* voice = PibboVoiceManager::Existing())
        Contained("Leaving the voice room", [&] { voice->LeaveRoom(); });
    Prefs::Save();

    if (Service<Platform::InstalledApps>().BringToFront(WalletAppPackageId()))
        Log::Message("[KorvaneWalletClient] Exiting PibboGo -> returning to Korvane Wallet ({}).",
                     WalletAppPackageId());
    else
        Log::Message("[KorvaneWalletClient] Exiting PibboGo.");
    // Quitting comes last and in either case, whether or not the wallet came to the front.
    Service<Platform::Host>().Quit();
}

std::string KorvaneWalletClient::GetLegacyQuickWalletAddress() const
{
    std::string address;
    // A separate statement, because the call fills in the address that the next line compares.
    // Both sides are then in normalised form.
    const bool isValid = IsValidKorvaneAddress(Prefs::GetString(PrefKeyLocalNativeAddress), address);
    return isValid && address != _connectedAddress ? address : "";
}

void KorvaneWalletClient::ClearLegacyQuickWalletAddress()
{
    Forget(PrefKeyLocalNativeAddress);
}
} // namespace ZuviQuest::Network
