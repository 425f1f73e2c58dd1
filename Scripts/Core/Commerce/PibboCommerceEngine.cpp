// The engine's life: start-up, the per-frame poll timers, sign-in and sign-out, the mode switches, the built-in places
// and the small text helpers that the live syncs share.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/KorvaneWalletClient.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
constexpr float FastPollSeconds = 4;
constexpr float IdleJastipPollSeconds = 25;
constexpr float RideEscrowPollBeforeHexSeconds = 4;
constexpr float RideEscrowPollSeconds = 8;
constexpr double EarthDiameterKm = 12'742;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180;

struct Switches
{
    bool RideBackendLive = true;
};

bool IsSignedIn()
{
    const auto* api = Network::ApiClient::Instance();
    return api && api->IsAuthenticated();
}

void StoreFlag(std::string_view key, bool on)
{
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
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

void PibboCommerceEngine::OnAwake()
{
    LoadActiveOrder();
    _jastipBackendLive = IsSignedIn();
}

void PibboCommerceEngine::OnStart()
{
    HookExternalServices();
    _jastipBackendLive = IsSignedIn();
    RefreshRideAndEscrowConfig();
    if (_jastipBackendLive)
    {
        RefreshJastipCatalog(nullptr);
        RefreshJastipActive(nullptr);
    }
}

void PibboCommerceEngine::OnUpdate()
{
    HookExternalServices();
    const float now = Time::Unscaled();
    if (Network::ApiClient::Instance())
    {
        const bool signedIn = IsSignedIn();
        if (signedIn != _jastipBackendLive)
        {
            _jastipBackendLive = signedIn;
            if (signedIn)
            {
                RefreshRideAndEscrowConfig();
                RefreshJastipCatalog(nullptr);
                RefreshJastipActive(nullptr);
            }
        }
        if (_jastipBackendLive)
            UpdateJastipPolls(now);
    }
    else
        _jastipBackendLive = false;
    UpdateRideEscrowSync(now);
}

void PibboCommerceEngine::OnDestroy()
{
    Unhook();
}

void PibboCommerceEngine::HookExternalServices()
{
    auto* api = Network::ApiClient::Instance();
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
        if (ServerEscrowConfig && !ServerEscrowConfig->ContractId.empty())
            wallet->ActiveEscrowContractId = ServerEscrowConfig->ContractId;
    }
}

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
    _jastipBackendLive = IsSignedIn();
    RefreshRideAndEscrowConfig();
    if (!_jastipBackendLive)
        return;
    RefreshJastipCatalog(nullptr);
    RefreshJastipActive(nullptr);
    if (IsHelperModeOn())
        RefreshJastipOpenOffers(nullptr);
}

void PibboCommerceEngine::HandleAuthCleared()
{
    // The order itself, live or not, outlives the session.
    _jastipBackendLive = false;
    LiveJastipOpenOffers.clear();
    OnJastipOpenOffersChanged.Raise();
}

bool PibboCommerceEngine::IsJastipOrderOpen() const
{
    return IsLive(ActiveOrder) && ActiveOrder->ServiceType == PibboServiceType::Jastip &&
           !IsTerminalStatus(ActiveOrder->ServerStatus);
}

void PibboCommerceEngine::UpdateJastipPolls(float now)
{
    // A timer whose request is still in flight keeps its due time and looks again next frame.
    if (now >= _nextJastipActivePoll && !_fetchingJastipActive)
    {
        const bool fast = IsJastipOrderOpen() || IsHelperModeOn();
        _nextJastipActivePoll = now + (fast ? FastPollSeconds : IdleJastipPollSeconds);
        RefreshJastipActive(nullptr);
    }
    if (IsHelperModeOn() && now >= _nextJastipOffersPoll && !_fetchingJastipOffers)
    {
        _nextJastipOffersPoll = now + FastPollSeconds;
        RefreshJastipOpenOffers(nullptr);
    }
}

void PibboCommerceEngine::UpdateRideEscrowSync(float now)
{
    const PibboActiveOrder* order = ActiveOrder.get();
    if (!IsLive(order) || order->ServiceType != PibboServiceType::Ride || IsTerminalStatus(order->ServerStatus) ||
        now < _nextRideEscrowMetaSync)
        return;
    _nextRideEscrowMetaSync =
        now + (order->EscrowOrderHex.empty() ? RideEscrowPollBeforeHexSeconds : RideEscrowPollSeconds);
    Start(SyncRideEscrowMetaRoutine(order->ServerOrderId));
}

// Modes

bool PibboCommerceEngine::IsDriverModeOn() const
{
    return Prefs::GetInt(PrefDriverModeOnKey, 0) == 1;
}

void PibboCommerceEngine::SetDriverModeOn(bool on)
{
    const bool was = IsDriverModeOn();
    StoreFlag(PrefDriverModeOnKey, on);
    if (!on && PendingIncomingOffer && PendingIncomingOffer->ServiceType == PibboServiceType::Ride)
        PendingIncomingOffer = nullptr;
    if (was != on)
        OnDriverModeChanged.Raise();
}

bool PibboCommerceEngine::IsHelperModeOn() const
{
    return Prefs::GetInt(PrefHelperModeOnKey, 0) == 1;
}

void PibboCommerceEngine::SetHelperModeOn(bool on)
{
    const bool was = IsHelperModeOn();
    StoreFlag(PrefHelperModeOnKey, on);
    if (!on && PendingIncomingOffer && PendingIncomingOffer->ServiceType == PibboServiceType::Jastip)
        PendingIncomingOffer = nullptr;
    if (was != on)
        OnDriverModeChanged.Raise();
}

PibboVehicleType PibboCommerceEngine::DriverVehicleFilter() const
{
    return Prefs::GetInt(PrefDriverVehicleKey, 0) > 0 ? PibboVehicleType::Mobil : PibboVehicleType::Motor;
}

void PibboCommerceEngine::SetDriverVehicleFilter(PibboVehicleType vehicle)
{
    Prefs::SetInt(PrefDriverVehicleKey, static_cast<int>(vehicle));
    Prefs::Save();
    OnDriverModeChanged.Raise();
}

int PibboCommerceEngine::CompletedOrdersCount() const
{
    return Prefs::GetInt(PrefCompletedCountKey, 0);
}

void PibboCommerceEngine::IncrementCompletedOrdersCount()
{
    Prefs::SetInt(PrefCompletedCountKey, SaturatingAdd(CompletedOrdersCount(), 1));
    Prefs::Save();
}

// Places

const std::array<PibboLocationPreset, 6>& PibboCommerceEngine::BatamDestinations()
{
    static const std::array<PibboLocationPreset, 6> presets{{
        {"megamall", "Mega Mall Batam Centre", "Batam • ID", 1.12919, 104.05599},
        {"harbourbay", "Harbour Bay Ferry Terminal", "Batam • ID", 1.1533, 103.99673},
        {"grandbatam", "Grand Batam Mall", "Nagoya • ID", 1.13534, 104.0078},
        {"hangnadim", "Hang Nadim Airport", "Nongsa • ID", 1.12317, 104.11541},
        {"orchard", "Orchard Central Plaza", "Singapore • SG", 1.3007, 103.8396},
        {"shibuya", "Shibuya Crossing Hub", "Tokyo • JP", 35.6595, 139.7004},
    }};
    return presets;
}

const std::array<PartnerCatalogItem, 4>& PibboCommerceEngine::PartnerCatalog()
{
    static const std::array<PartnerCatalogItem, 4> items = [] {
        const auto item = [](std::string id, std::string store, std::string wallet, std::string name,
                             JastipDimensionClass size, std::int64_t price) {
            PartnerCatalogItem entry;
            entry.Id = std::move(id);
            entry.StoreName = std::move(store);
            entry.MerchantWalletShort = std::move(wallet);
            entry.ItemName = std::move(name);
            entry.DefaultSize = size;
            entry.PriceKusdUnits = price;
            return entry;
        };
        using enum JastipDimensionClass;
        return std::array<PartnerCatalogItem, 4>{
            item("p_matcha", "PibboShop Plaza (Partner)", "kv1merch...a91c", "Matcha Pibbo Gift Box (6pcs)", Small_S,
                 3'500'000),
            item("p_boba", "PibboCafe Harbour (Partner)", "kv1cafe...7b02", "2x Brown Sugar Pibbo Latte", Small_S,
                 4'200'000),
            item("p_bakery", "Artisan Bakery Hub (Partner)", "kv1bake...3f88", "Family Croissant & Cake Pack", Medium_M,
                 9'500'000),
            item("p_grocer", "FreshMart Express (Partner)", "kv1mart...e412", "Weekly Grocery Crate (12kg)", Large_L,
                 22'000'000),
        };
    }();
    return items;
}

std::vector<PibboLocationPreset> PibboCommerceEngine::RideDestinationsNear(double lat, double lon)
{
    std::vector<PibboLocationPreset> near;
    for (const PibboLocationPreset& preset : BatamDestinations())
        if (HaversineKm(lat, lon, preset.Lat, preset.Lon) <= MaxRideStraightKm)
            near.push_back(preset);
    return near;
}

std::optional<PibboLocationPreset> PibboCommerceEngine::NearestPreset(double lat, double lon, double maxMeters)
{
    // "At most" lets a later preset at the same distance win.
    double limit = maxMeters / 1000;
    std::optional<PibboLocationPreset> nearest;
    for (const PibboLocationPreset& preset : BatamDestinations())
    {
        const double distance = HaversineKm(lat, lon, preset.Lat, preset.Lon);
        if (distance <= limit)
        {
            nearest = preset;
            limit = distance;
        }
    }
    return nearest;
}

double PibboCommerceEngine::HaversineKm(double lat1, double lon1, double lat2, double lon2)
{
    const double a = std::sin((lat2 - lat1) * DegreesToRadians / 2);
    const double d = std::sin((lon2 - lon1) * DegreesToRadians / 2);
    const double h = a * a + std::cos(lat1 * DegreesToRadians) * std::cos(lat2 * DegreesToRadians) * d * d;
    return EarthDiameterKm * std::asin(std::min(1.0, std::sqrt(h)));
}

double PibboCommerceEngine::Now()
{
    return static_cast<double>(Time::UnixMillis()) / 1000;
}

std::int64_t PibboCommerceEngine::NowUnix()
{
    return Time::UnixSeconds();
}

// Text helpers

std::string PibboCommerceEngine::FirstNonEmpty(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        if (!Text::IsBlank(text))
            return std::string(Text::Trim(text));
    return {};
}

std::string PibboCommerceEngine::AssetSymbolFromAssetId(std::string_view assetId)
{
    const std::string id = Text::ToLower(assetId);
    if (id.empty())
        return {};
    if (id.find("kusd") != std::string::npos)
        return "KUSD";
    if (id.find("native") != std::string::npos)
        return "KVN";
    if (id.find("kvn20") != std::string::npos || id.find("pibbo") != std::string::npos)
        return "PIBBO";
    return {};
}

std::string PibboCommerceEngine::ShortHex(std::string_view id)
{
    if (id.empty())
        return "?";
    return Text::ToUpper(Text::Left(id, 6));
}

std::string PibboCommerceEngine::ShortOrderId(std::string_view id)
{
    return "PR-" + ShortHex(id);
}

PibboVehicleType PibboCommerceEngine::VehicleFromCode(std::string_view code)
{
    return code == "car" ? PibboVehicleType::Mobil : PibboVehicleType::Motor;
}

JastipDimensionClass PibboCommerceEngine::ParseDimension(std::string_view text)
{
    const std::string code = Text::ToUpper(text);
    if (code == "M" || code == "MEDIUM")
        return JastipDimensionClass::Medium_M;
    if (code == "L" || code == "LARGE")
        return JastipDimensionClass::Large_L;
    if (code == "XL" || code == "JUMBO")
        return JastipDimensionClass::Jumbo_XL;
    return JastipDimensionClass::Small_S;
}

std::string PibboCommerceEngine::ShortAddr(std::string_view address)
{
    if (Text::Length(address) <= 16)
        return std::string(address);
    return Text::Left(address, 8) + "..." + Text::Right(address, 4);
}
} // namespace ZuviQuest::Core
