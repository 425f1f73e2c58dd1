// The engine's life: start-up, the per-frame poll timers, sign-in and sign-out, the switches of the whole app and the
// world's clock.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Time.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/KorvaneWalletClient.h"

namespace ZuviQuest::Core
{
namespace
{
// Runs the engine from start-up to shutdown and keeps it in step with the sign-in state. The saved
// order is loaded on awake, and start then hooks the clients and refreshes the configuration. Each
// frame repeats the hooking, compares the sign-in state with the jastip flag and runs the polls
// that are due. The auth events drive the same session loading and forgetting between those
// checks. Destroying the engine removes its subscriptions.
constexpr float RideEscrowPollBeforeHexSeconds = 4;
constexpr float RideEscrowPollSeconds = 8;

// App-wide state kept outside the engine, so the ride switch can be read and set before an engine
// exists.
struct Switches
{
    bool RideBackendLive = true;
};

bool IsSignedIn()
{
    const auto* api = Network::ApiClient::Instance();
    return api && api->IsAuthenticated();
}
} // namespace

void PibboCommerceEngine::Bootstrap()
{
    Ensure();
}

bool PibboCommerceEngine::RideBackendLive()
{
    return Static<Switches>().RideBackendLive;
}

void PibboCommerceEngine::SetRideBackendLive(bool live)
{
    Static<Switches>().RideBackendLive = live;
}

// Rides follow the app-wide switch alone. Every other service shares the jastip flag, which
// belongs to the engine, so without an engine they count as not live.
bool PibboCommerceEngine::IsServiceLive(PibboServiceType service)
{
    if (service == PibboServiceType::Ride)
        return RideBackendLive();
    const PibboCommerceEngine* engine = Instance();
    return engine && engine->JastipBackendLive();
}

void PibboCommerceEngine::OnAwake()
{
    LoadActiveOrder();
    RefreshJastipBackendFlag();
}

void PibboCommerceEngine::OnStart()
{
    HookExternalServices();
    RefreshJastipBackendFlag();
    RefreshRideAndEscrowConfig();
    if (JastipBackendLive())
        LoadJastipSession();
}

void PibboCommerceEngine::OnUpdate()
{
    // Repeated each frame because a client may appear, or be replaced by another instance, after
    // start-up.
    HookExternalServices();
    const float now = Time::Unscaled();
    if (Network::ApiClient::Instance())
    {
        const bool signedIn = IsSignedIn();
        // Only a difference between the two is acted on, so the session is not loaded again on
        // every signed-in frame.
        if (signedIn != JastipBackendLive())
        {
            SetJastipBackendLive(signedIn);
            if (signedIn)
            {
                RefreshRideAndEscrowConfig();
                LoadJastipSession();
            }
        }
        if (JastipBackendLive())
            UpdateJastipPolls(now);
    }
    else
        SetJastipBackendLive(false);
    UpdateRideEscrowSync(now);
}

void PibboCommerceEngine::OnDestroy()
{
    Unhook();
}

void PibboCommerceEngine::HookExternalServices()
{
    auto* api = Network::ApiClient::Instance();
    // Subscribes once per client instance. When the instance changes, the old one is unsubscribed
    // first, or its events would still reach this engine.
    if (api && api != _hookedApi.Get())
    {
        if (auto* old = _hookedApi.Get())
        {
            old->OnAuthRefreshed.Unsubscribe(this);
            old->OnAuthCleared.Unsubscribe(this);
        }
        _hookedApi = api;
        api->OnAuthRefreshed.Subscribe(this, [this] { HandleAuthSessionChanged(); });
        api->OnAuthCleared.Subscribe(this, [this] { HandleAuthCleared(); });
    }

    auto* wallet = Network::KorvaneWalletClient::Instance();
    if (wallet && wallet != _hookedWallet.Get())
    {
        if (auto* old = _hookedWallet.Get())
            old->OnEscrowTxResult.Unsubscribe(this);
        _hookedWallet = wallet;
        wallet->OnEscrowTxResult.Subscribe(this, &PibboCommerceEngine::HandleEscrowTxResult);
        // The escrow configuration may have arrived before this wallet did, so a newly hooked
        // wallet is given the known contract id here.
        if (_serverEscrowConfig && !_serverEscrowConfig->ContractId.empty())
            wallet->ActiveEscrowContractId = _serverEscrowConfig->ContractId;
    }
}

// The subscribed handlers capture this engine, so they must be removed before it is gone.
void PibboCommerceEngine::Unhook()
{
    if (auto* api = _hookedApi.Get())
    {
        api->OnAuthRefreshed.Unsubscribe(this);
        api->OnAuthCleared.Unsubscribe(this);
    }
    if (auto* wallet = _hookedWallet.Get())
        wallet->OnEscrowTxResult.Unsubscribe(this);
    _hookedApi = {};
    _hookedWallet = {};
}

void PibboCommerceEngine::HandleAuthSessionChanged()
{
    RefreshJastipBackendFlag();
    RefreshRideAndEscrowConfig();
    if (!JastipBackendLive())
        return;
    LoadJastipSession();
    if (IsHelperModeOn())
        RefreshJastipOpenOffers(nullptr);
}

void PibboCommerceEngine::HandleAuthCleared()
{
    ForgetJastipSession();
}

// Polls only for a live ride that has not reached a terminal status. At time 100 the next poll is
// due at 104 while the escrow order hex is empty, and at 108 once it is known.
void PibboCommerceEngine::UpdateRideEscrowSync(float now)
{
    const PibboActiveOrder* order = _activeOrder.get();
    if (!IsLive(order) || order->ServiceType != PibboServiceType::Ride || IsTerminalStatus(order->ServerStatus) ||
        now < _nextRideEscrowMetaSync)
        return;
    // Set before the routine starts, so the following frames do not start another one while it is
    // still running.
    _nextRideEscrowMetaSync =
        now + (order->EscrowOrderHex.empty() ? RideEscrowPollBeforeHexSeconds : RideEscrowPollSeconds);
    Start(SyncRideEscrowMetaRoutine(order->ServerOrderId));
}

// The clock

double PibboCommerceEngine::Now()
{
    // Keeps the fraction: 1500 ms reads as 1.5, where NowUnix gives whole seconds.
    return static_cast<double>(Time::UnixMillis()) / 1000;
}

std::int64_t PibboCommerceEngine::NowUnix()
{
    return Time::UnixSeconds();
}

} // namespace ZuviQuest::Core
