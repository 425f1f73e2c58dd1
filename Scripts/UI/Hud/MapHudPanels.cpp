/*
 * Ties the map HUD to the component's life cycle and to the services it listens to. OnAwake
 * prepares the nodes and helpers once, OnEnable resets the timers and subscribes, and OnDisable
 * undoes the subscriptions, the sheet and the toasts. In between, OnUpdate polls for a new screen
 * shape, refreshes the status text, serves the toast queue and fits the open sheet.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Hud/ExploreNearbyList.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Hud/QuestTodoList.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float StatusPeriod = 0.5f;
constexpr float SheetFitPeriod = 0.2f;
} // namespace

void MapHudPanels::OnAwake()
{
    if (ModalRoot)
        _modalGroup = ModalRoot->GetOrAdd<AlphaGroup>();
    if (ActionButton)
        ActionButton->OnClick.Subscribe(this, &MapHudPanels::RunAction);
    if (ModalRoot)
        ModalRoot->SetActive(false);
    if (RowTemplate)
        RowTemplate->GetNode().SetActive(false);
    EnsureToastCapsule();
    // A capsule left active would count as a toast on show, and the first message would be queued
    // instead of shown.
    if (_toastCapsuleRt)
        _toastCapsuleRt->SetActive(false);
    StyleSheet();
    ApplyWorldMapHudPolish();
    _explore = GetNode().GetOrAdd<ExploreNearbyList>();
    _explore->Init(*this);
    _quests = GetNode().GetOrAdd<QuestTodoList>();
    _quests->Init(*this);
    SetHudLayers();
}

void MapHudPanels::OnEnable()
{
    // An empty size differs from any real one, so the next OnUpdate lays everything out again.
    _lastSize = {};
    _nextStatusTime = 0;
    SubscribeGps();
    SubscribeTopHudTriggers();
    RefreshStatus();
}

void MapHudPanels::OnUpdate()
{
    // Repeated each frame because a service may appear later or be replaced; with the same
    // instance the calls do nothing.
    SubscribeGps();
    SubscribeTopHudTriggers();
    const Rect safe = Screen::SafeArea();
    const Box2 safeBox{safe.Min(), safe.Max()};
    if (RootSize() != _lastSize || safeBox != _lastSafeArea)
    {
        _lastSafeArea = safeBox;
        ApplyLayout();
    }
    const float now = Time::Unscaled();
    if (now >= _nextStatusTime)
    {
        _nextStatusTime = now + StatusPeriod;
        RefreshStatus();
    }
    ServeToastQueue();
    // ApplySheetLayout gives the sheet its full height; this brings it down to its rows and
    // follows them as they change.
    if (IsOpen() && now >= _nextSheetFit)
    {
        _nextSheetFit = now + SheetFitPeriod;
        FitSheetToContent();
    }
}

void MapHudPanels::OnDisable()
{
    UnsubscribeAll();
    // Closed without the slide, and the queue is emptied too, so nothing old is on show when the
    // HUD is enabled again.
    CloseImmediate();
    ClearToasts();
}

void MapHudPanels::SubscribeGps()
{
    GPSLocationService* gps = GPSLocationService::Instance();
    if (!gps || gps == _subscribedGps.Get())
        return;
    // The old service is let go first, so that two of them never drive the same label.
    if (_subscribedGps)
    {
        _subscribedGps->OnGpsStatusChanged.Unsubscribe(this);
        _subscribedGps->OnLocationUpdated.Unsubscribe(this);
    }
    _subscribedGps = *gps;
    gps->OnGpsStatusChanged.Subscribe(this, &MapHudPanels::RefreshStatus);
    gps->OnLocationUpdated.Subscribe(this, &MapHudPanels::RefreshStatus);
    RefreshStatus();
}

void MapHudPanels::SubscribeTopHudTriggers()
{
    if (PibboCommerceEngine* commerce = PibboCommerceEngine::Instance();
        commerce && commerce != _subscribedCommerce.Get())
    {
        if (_subscribedCommerce)
            _subscribedCommerce->OnDriverModeChanged.Unsubscribe(this);
        _subscribedCommerce = *commerce;
        commerce->OnDriverModeChanged.Subscribe(this, &MapHudPanels::OnTopHudStateTrigger);
    }
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance(); wallet && wallet != _subscribedWallet.Get())
    {
        if (_subscribedWallet)
            _subscribedWallet->OnWalletStateChanged.Unsubscribe(this);
        _subscribedWallet = *wallet;
        wallet->OnWalletStateChanged.Subscribe(this, &MapHudPanels::OnTopHudStateTrigger);
    }
}

void MapHudPanels::UnsubscribeAll()
{
    if (_subscribedGps)
    {
        _subscribedGps->OnGpsStatusChanged.Unsubscribe(this);
        _subscribedGps->OnLocationUpdated.Unsubscribe(this);
    }
    if (_subscribedCommerce)
        _subscribedCommerce->OnDriverModeChanged.Unsubscribe(this);
    if (_subscribedWallet)
        _subscribedWallet->OnWalletStateChanged.Unsubscribe(this);
    // Cleared as well as unsubscribed: the subscribe methods skip a service they still hold, so
    // after the next OnEnable no events would arrive.
    _subscribedGps = {};
    _subscribedCommerce = {};
    _subscribedWallet = {};
}

void MapHudPanels::OnTopHudStateTrigger()
{
    ApplyTopHudLayout();
}

Vec2 MapHudPanels::RootSize() const
{
    return LayoutRoot ? UiRect::Of(*LayoutRoot).Size() : Vec2{};
}
} // namespace ZuviQuest::UI
