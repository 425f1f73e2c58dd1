/*
 * Runs the commerce modal's shell: it opens the modal, picks the starting screen, builds the
 * card's header, tabs, body and footer, and lets the view that matches the current service and tab
 * fill the body. The screen's state sits in one HubState that the shell and the views share, so a
 * rebuild can destroy the built nodes and make them again from it. Opening fills that state before
 * Init, which subscribes to the engine's events. Order, driver-mode and message events go through
 * RebuildFromEvent, which waits while the user is busy, while a tap on a tab calls RebuildAll
 * directly. OnUpdate drives the deferred rebuild, the status line, the offer countdown and the
 * chat poll.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Driver.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Home.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Cards.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Evidence.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Live.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Partner.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.LiveRide.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Order.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Parcel.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Engine/Ui/ScrollView.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"
#include "Scripts/UI/Commerce/PibboVehicleLoader.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color BackdropColor{0.05f, 0.1f, 0.2f, 0.58f};
// Must equal the alpha of BackdropColor: the first build animates the scrim with this number,
// while later builds only make it with the colour.
constexpr float BackdropAlpha = 0.58f;
constexpr float CardRadius = 44;
constexpr float CardOutline = 4.5f;
// Heights of the card's top edge as fractions of the root. The bottom edge stays at 0.02, so the
// card covers 0.84 of the height, or 0.46 when CardTopAnchor picks the half size.
constexpr float FullTopAnchor = 0.86f;
constexpr float HalfTopAnchor = 0.48f;
constexpr float ScrollSideInset = 24;
// Room above the scroll view for the pinned header and tab row. It goes together with
// PinnedTopHeight: if that band grows alone, it covers the top of the content.
constexpr float ScrollTopInset = 354;
/// Between the footer and the scroll view.
constexpr float ScrollFooterGap = 4;
constexpr float StatusTickSeconds = 1;
constexpr float ChatPollSeconds = 5;
// Left margin of the toast text during a wait: the 56 of the loader plus 16 of air.
constexpr float LoaderIndent = 72;
constexpr float FooterLoaderSize = 56;

constexpr Color DemoFill{1, 0.94f, 0.72f, 1};

constexpr auto IconPibbo = "PibboGo/Avatars/Avatar_PIBBO";
constexpr auto IconRide = "PibboGo/Phase4/Icon_PibboRideMotor";
constexpr auto IconJastip = "PibboGo/Phase4/Icon_PibboJastipBag";

// May be null, so callers check it and treat a missing engine as no order and driver mode off.
PibboCommerceEngine* Engine()
{
    return PibboCommerceEngine::Instance();
}
} // namespace

// The views take a reference to *_state, so _state has to be declared before them in the class:
// members are initialised in declaration order. The views also get the hub while it is still being
// constructed, so their constructors may store the reference but not call into it.
PibboCommerceHubModal::PibboCommerceHubModal()
    : _state(std::make_unique<HubState>()), _homeView(std::make_unique<HomeView>(*this, *_state)),
      _bookingView(std::make_unique<BookingView>(*this, *_state)),
      _driverView(std::make_unique<DriverView>(*this, *_state)),
      _orderView(std::make_unique<OrderView>(*this, *_state)),
      _liveRideView(std::make_unique<LiveRideView>(*this, *_state)),
      _shopFormsView(std::make_unique<ShopFormsView>(*this, *_state)),
      _partnerStoreView(std::make_unique<PartnerStoreView>(*this, *_state)),
      _liveShopActionsView(std::make_unique<LiveShopActionsView>(*this, *_state)),
      _liveShopCardsView(std::make_unique<LiveShopCardsView>(*this, *_state)),
      _evidenceCameras(std::make_unique<EvidenceCameras>(*this, *_state)),
      _parcelView(std::make_unique<ParcelView>(*this, *_state))
{}

// Defined here because the unique_ptr members need the complete view and state types to destroy
// them, and the headers included above supply those.
PibboCommerceHubModal::~PibboCommerceHubModal() = default;

// Opening

void PibboCommerceHubModal::Show(PibboServiceType initialService, const std::string& prefill)
{
    OpenHub(initialService, prefill);
}

// Sets the defaults first, then lets choose override them, and calls Init last so that it starts
// from the final state. Returns null when the modal does not open; choose is not called then.
PibboCommerceHubModal* PibboCommerceHubModal::OpenHub(PibboServiceType initialService, const std::string& prefill,
                                                      const std::function<void(HubState&)>& choose)
{
    PibboCommerceHubModal* hub = Modal::Open();
    if (!hub)
        return nullptr;
    // The root takes every tap, so nothing on the map below reacts while the hub is up.
    Ui::Image(*hub, "RootHit", {.color = Color::Clear});
    // Has to be set before anything asks for a rebuild: RebuildAll returns at once while this is
    // not alive.
    hub->_rootRt = Ui::RectOf(*hub);
    hub->_state->Service = initialService;
    // Only whether there is a prefill matters here; its text is used for the destination below.
    hub->ChooseStartView(initialService, !prefill.empty());
    hub->ChooseDefaultDestination(prefill);
    if (choose)
        choose(*hub->_state);
    hub->Init();
    return hub;
}

void PibboCommerceHubModal::ShowToDestination(const std::string& destinationName, double lat, double lon)
{
    // Capturing by reference is fine because OpenHub runs the callback before it returns. A
    // non-empty name counts as a prefill, so the booking form opens instead of the home view or a
    // running order.
    OpenHub(PibboServiceType::Ride, destinationName, [&](HubState& state) {
        // Both coordinates near zero mean that no position was given. One alone does not: 0,
        // 104.05 is still taken as a point.
        if (std::abs(lat) < 0.0001 && std::abs(lon) < 0.0001)
            return;
        state.DestPoint = PibboRidePoint(lat, lon, destinationName, PibboRidePointSource::Map);
        state.DestText = destinationName;
    });
}

void PibboCommerceHubModal::ShowToDestination(const std::string& destinationName)
{
    OpenHub(PibboServiceType::Ride, destinationName);
}

void PibboCommerceHubModal::ShowJastipDeal(const std::string& partnerStoreId)
{
    OpenHub(PibboServiceType::Jastip, {}, [&](HubState& state) {
        // Without a prefill the start view may have become home or the Order tab, so both the home
        // flag and the tab are set here.
        state.Home = false;
        state.ActiveJastipTab = JastipTab::Buy;
        state.StoreMode = JastipStoreMode::PartnerPibboShop;
        // A blank id, or one of spaces only, leaves the selection as it was.
        if (const std::string id = Text::Trim(partnerStoreId); !id.empty())
            state.SelectedPartnerId = id;
    });
}

// Picks the first match: an unfinished order of the same service, then driver mode for a ride,
// then home. With a prefill none of these applies, and the state keeps its own defaults, which are
// the Book and Send tabs with home off. A running Jastip order does not affect opening the ride
// service.
void PibboCommerceHubModal::ChooseStartView(PibboServiceType initialService, bool hasPrefill)
{
    const PibboCommerceEngine* engine = Engine();
    const PibboActiveOrder* order = engine ? engine->ActiveOrder().get() : nullptr;
    if (order && order->Stage != PibboEscrowStage::Completed && order->ServiceType == initialService && !hasPrefill)
    {
        // Both tabs are set because the service that is shown decides which of the two is read.
        _state->ActiveRideTab = RideTab::Order;
        _state->ActiveJastipTab = JastipTab::Order;
    }
    else if (initialService == PibboServiceType::Ride && engine && engine->IsDriverModeOn() && !hasPrefill)
        _state->ActiveRideTab = RideTab::Driver;
    else if (!hasPrefill)
        _state->Home = true;
}

void PibboCommerceHubModal::ChooseDefaultDestination(const std::string& prefill)
{
    _state->PickupText = T("My Live GPS", "GPS Saya Sekarang");
    // Starts equal to the pickup text, so the two differ only once one of them changes.
    _state->AutoPickupText = _state->PickupText;
    const PibboRidePoint from = _bookingView->CurrentPickupPoint();
    const std::vector<PibboLocationPreset> near = PibboCommerceEngine::RideDestinationsNear(from.Lat, from.Lon);
    // With no destination near the pickup the first entry of the Batam list is used, so that list
    // must never be empty: front() on an empty vector is undefined.
    const PibboLocationPreset& preset = near.empty() ? PibboCommerceEngine::BatamDestinations().front() : near.front();
    _state->DestPoint = PibboRidePoint(preset.Lat, preset.Lon, preset.Name, PibboRidePointSource::Preset);
    _state->DestText = prefill.empty() ? preset.Name : prefill;
}

void PibboCommerceHubModal::Init()
{
    if (PibboCommerceEngine* engine = Engine())
    {
        // The hub opens with the asset already selected in the engine, not with the default in
        // HubState.
        _state->Token = engine->SelectedOrderAsset();
        Subscribe();
        // The server lists are asked for only with a live backend, and the open jobs only while
        // helper mode is on.
        if (engine->JastipBackendLive())
        {
            engine->RefreshJastipCatalog({});
            engine->RefreshJastipActive({});
            if (engine->IsHelperModeOn())
                engine->RefreshJastipOpenOffers({});
        }
    }
    if (PibboRideLive* live = PibboRideLive::Instance())
    {
        // Kept in the state so that the home view reads the same bridge that triggers the
        // rebuilds.
        _state->PlayLive = live;
        live->OnPlayUpdated.Subscribe(this, [this] { RebuildFromEvent(); });
    }
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        wallet->RefreshAllAsync();
    _bookingView->RefreshRouteAndQuote();
}

// Needs a live engine, as it dereferences the pointer unchecked; Init calls it inside its own null
// check.
void PibboCommerceHubModal::Subscribe()
{
    PibboCommerceEngine& engine = *Engine();
    engine.OnOrderStateChanged.Subscribe(this, [this] { RebuildFromEvent(); });
    engine.OnDriverModeChanged.Subscribe(this, [this] { RebuildFromEvent(); });
    // The partner stores show on the buy form alone; another view reads them when it is next built.
    engine.OnJastipCatalogChanged.Subscribe(this, [this] {
        // Tested when the event fires, not when subscribing, so the tab open at that moment
        // counts.
        if (ShowsBuyForm())
            RebuildFromEvent();
    });
    // The open jobs show on the Helper tab alone.
    engine.OnJastipOpenOffersChanged.Subscribe(this, [this] {
        if (ShowsHelperTab())
            RebuildFromEvent();
    });
    engine.OnJastipMessagesChanged.Subscribe(this, [this] { RebuildFromEvent(); });
    engine.OnIncomingOfferChanged.Subscribe(
        this, [this](const OfferPtr& offer) { _driverView->HandleIncomingOfferChanged(offer); });
    engine.OnRideCoinsCollected.Subscribe(
        this, [this](const std::vector<int>& indexes) { _liveRideView->OnRideCoins(indexes); });
    engine.OnEscrowActionFeedback.Subscribe(this, [this](bool ok, const std::string& msg) { LiveToast(ok, msg); });
}

// Rebuilding

void PibboCommerceHubModal::RebuildAll()
{
    // Late events and replies can arrive when the nodes are gone or the modal is on its way out;
    // there is nothing to build then.
    if (!_rootRt.IsAlive() || IsClosing())
        return;
    // A view may call back into a rebuild while it is being built; that rebuild follows this one.
    if (_building)
    {
        // The nested call only leaves a mark, and the loop below runs BuildFrame once more. A view
        // that asks for a rebuild during every build would therefore keep the loop from ending.
        _rebuildAgain = true;
        return;
    }
    const ScopedFlag building(_building);
    // Comes before the first pass, so that the views never build their fields with what was typed
    // for the previous order.
    ResetInputsForNewOrder();
    do
    {
        _rebuildAgain = false;
        // A toast from a pass that is being repeated is dropped; only what the last pass sets is
        // shown after the loop.
        _pendingToast.reset();
        BuildFrame();
    } while (_rebuildAgain);
    // Any full rebuild also settles one that was put off, so OnUpdate does not repeat it.
    _rebuildDeferred = false;
    _builtOrderKey = OrderKey();
    if (const auto toast = std::exchange(_pendingToast, std::nullopt))
        SetToast(toast->first, toast->second);
}

// For the same order it keeps the scroll offset, and waits while the user is busy. When the order
// key has changed it rebuilds at once, even during typing, and starts at the top, because the old
// screen no longer fits the order.
void PibboCommerceHubModal::RebuildFromEvent()
{
    const bool sameOrder = OrderKey() == _builtOrderKey;
    if (sameOrder && IsBusyWithScreen())
    {
        // OnUpdate checks this on every frame and calls this method again once the screen is free.
        _rebuildDeferred = true;
        return;
    }
    // Read before the rebuild, which replaces the scroll view and loses its offset.
    const float offset = sameOrder && _scroll.IsAlive() ? _scroll->Offset() : 0;
    RebuildAll();
    if (sameOrder && _scroll.IsAlive())
        _scroll->SetOffset(offset);
}

// Identifies what the order view shows, not just the order: an order moving from stage 2 to stage
// 3 gets a new key although its id stays, and so counts as changed in RebuildFromEvent. Empty when
// there is no order.
std::string PibboCommerceHubModal::OrderKey() const
{
    const PibboCommerceEngine* engine = Engine();
    const PibboActiveOrder* order = engine ? engine->ActiveOrder().get() : nullptr;
    if (!order)
        return {};
    return Format("{0}|{1}|{2}|{3}", order->OrderId, int(order->Stage), order->ServerStatus.Word, order->ServerOrderId);
}

void PibboCommerceHubModal::ResetInputsForNewOrder()
{
    const PibboCommerceEngine* engine = Engine();
    const std::string serverId = engine && engine->ActiveOrder() ? engine->ActiveOrder()->ServerOrderId : std::string();
    // Compares the server id alone, unlike OrderKey, so a stage change keeps what the user has
    // typed. No order and an order without a server id both give an empty string, so going from
    // one to the other clears nothing.
    if (serverId == _orderInputsFor)
        return;
    _orderInputsFor = serverId;
    _state->LivePinInput.clear();
    _state->LiveReceiptAmount.clear();
    _state->LiveReceiptNote.clear();
    _state->DriverPin.clear();
    _state->DisputeEvidenceId.clear();
    _state->DisputeEvidenceHash.clear();
}

// True while a rebuild would take something from the user: the focus of a text field, an open
// sheet, or a press under way.
bool PibboCommerceHubModal::IsBusyWithScreen() const
{
    // A press in progress would lose its button to the rebuild, so the tap would come to nothing.
    return IsTyping() || _cancelSheetGo.IsAlive() || Input::Get().Pointer().IsPressed;
}

bool PibboCommerceHubModal::IsTyping() const
{
    // Searches the whole modal, so a field in an overlay under this node counts as well as one in
    // the body.
    return std::ranges::any_of(GetNode().GetAllInChildren<InputField>(),
                               [](const InputField* field) { return field->IsFocused(); });
}

void PibboCommerceHubModal::BuildFrame()
{
    // Read before the new card is set; later it would be alive on every build and the opening
    // animation would never run.
    const bool firstBuild = !_cardRt.IsAlive();
    // References to the old nodes are dropped first, so that nothing called during the build
    // writes to a label about to be destroyed.
    _state->DriverStatusText = nullptr;
    _state->EscrowGateBannerText = nullptr;
    _cancelSheetGo = nullptr;
    // A toast or a wait that the views set while they build is shown once the toast line is made, after them.
    _toastText = nullptr;
    _footerLoader = nullptr;

    Node& root = GetNode();
    // A copy, because destroying children changes the root's own list. The offer popup, the camera
    // and the tap catcher are spared: they have to outlive a rebuild.
    const std::vector<Node*> children = root.Children();
    for (Node* child : std::views::reverse(children))
        if (child != _state->OfferPopup.Get() && child != _state->ReceiptCamera.Get() && child->Name() != "RootHit")
            child->Destroy();

    _scrimImg = PibboModalCoordinator::AttachBackdropScrim(root, BackdropColor, [] { CloseActive(); });
    Node& card = Panel(root, "CommerceSheet",
                       {.color = CreamCard, .radius = int(CardRadius), .outline = CardOutline, .outlineColor = NavyInk},
                       Ui::Span({0.02f, 0.02f}, {0.98f, CardTopAnchor()}))
                     .GetNode();
    SetCard(card);

    Node& top =
        Ui::Column(card, "PinnedTop", {.spacing = 24, .padding = {28, 28, 22, 16}}, Ui::TopBand(PinnedTopHeight));
    _pinnedTop = top;
    Node& footer =
        Ui::Column(card, "PinnedFooter", {.spacing = 8, .padding = {28, 28, 8, 24}}, Ui::BottomBand(FooterHeight));
    _pinnedFooterParent = footer;
    ScrollView& scroll =
        Ui::Scroll(card, "CommerceScroll", {.spacing = 24, .padding = {8, 8, 16, 28}},
                   Ui::Fill({ScrollSideInset, ScrollSideInset, ScrollTopInset, FooterHeight + ScrollFooterGap}));
    _scroll = scroll;
    // The views append to whatever _bodyParent points at, so it must be set before the tab row and
    // the body are built.
    _bodyParent = scroll.Content();

    BuildHeaderRow(top);
    BuildTabRow(top);

    // Before the body, so that the views show a price worked out from the current state.
    _bookingView->RecomputeQuote();
    BuildBody();
    // The footer's last row, after the buttons that the view put there, in the order in which a rebuild meets them.
    _toastText = MakeBlockText(footer, "ToastLine", {}, 36, BodyFont(), GoodGreen, ToastHeight, Align::Center);
    AttachFooterLoader();
    // Needs the toast line in place: its count of the footer's rows relies on that line being
    // there.
    FitFooter();

    // The card was just created and so lies above these older siblings. Both are raised again, the
    // camera last, so it ends up over the offer.
    if (_state->OfferPopup.IsAlive())
        _state->OfferPopup->SetAsLastSibling();
    if (_state->ReceiptCamera.IsAlive())
        _state->ReceiptCamera->SetAsLastSibling();
    // Only the first build animates; otherwise the modal would appear to open again on each
    // rebuild.
    if (firstBuild)
        PibboSpringMotion::OpenModal(_cardRt, _scrimImg, BackdropAlpha, PibboSpringMotion::OpenSeconds);
}

// The Driver and Helper tabs get the half-height card while their mode is off. A missing engine
// counts as off.
float PibboCommerceHubModal::CardTopAnchor() const
{
    const PibboCommerceEngine* engine = Engine();
    const bool driverOff = !engine || !engine->IsDriverModeOn();
    const bool helperOff = !engine || !engine->IsHelperModeOn();
    const bool half =
        (_state->Service == PibboServiceType::Ride && _state->ActiveRideTab == RideTab::Driver && driverOff) ||
        (_state->Service == PibboServiceType::Jastip && _state->ActiveJastipTab == JastipTab::Helper && helperOff);
    return half ? HalfTopAnchor : FullTopAnchor;
}

void PibboCommerceHubModal::BuildBody()
{
    // Home is tested first because the service and its tab keep their values while the home view
    // is shown.
    if (_state->Home)
        return _homeView->BuildHomeSection();
    if (_state->Service == PibboServiceType::Ride)
    {
        switch (_state->ActiveRideTab)
        {
        case RideTab::Book: return _bookingView->BuildRideBookSection();
        case RideTab::Driver: return _driverView->BuildDriverModeSection(false);
        case RideTab::Order: return _orderView->BuildOrderProgressSection();
        }
        return;
    }
    // The chosen case fills the body, so a new tab needs its own case here or its screen stays
    // empty.
    switch (_state->ActiveJastipTab)
    {
    case JastipTab::Send: return _shopFormsView->BuildJastipSendSection();
    case JastipTab::Buy: return _shopFormsView->BuildJastipBuySection();
    case JastipTab::Helper: return _driverView->BuildDriverModeSection(true);
    case JastipTab::Order: return _orderView->BuildOrderProgressSection();
    }
}

void PibboCommerceHubModal::FitFooter()
{
    Node& footer = *_pinnedFooterParent;
    // One child is the toast line alone; more means that a view added buttons.
    if (footer.Children().size() > 1)
    {
        // A view's buttons may need more room than the usual footer: it grows with its content.
        float needed = 8 + 24;
        for (Node* child : footer.Children())
            needed += LayoutQueue::Measure(Ui::RectOf(*child), Vertical).Preferred + 8;
        // The loop adds a gap after each row, and the last one is taken off. Rows of 120 and 50
        // give 32 + 128 + 58 = 218, less 8 is 210. The 8 and 24 of padding and the 8 of spacing
        // repeat those of the footer column in BuildFrame and must change with them.
        const float height = std::max(FooterHeight, needed - 8);
        Ui::RectOf(footer).Place(Ui::BottomBand(height));
        // The scroll view's bottom moves with the footer; otherwise a taller footer would cover
        // the end of the content.
        Ui::RectOf(*_scroll).Place(
            Ui::Fill({ScrollSideInset, ScrollSideInset, ScrollTopInset, height + ScrollFooterGap}));
        return;
    }
    Ui::RectOf(footer).Place(Ui::BottomBand(ToastOnlyFooterHeight));
    Ui::RectOf(*_scroll).Place(Ui::Fill({ScrollSideInset, ScrollSideInset, ScrollTopInset, ToastOnlyFooterHeight}));
}

// The header and tabs

void PibboCommerceHubModal::BuildHeaderRow(Node& top)
{
    Node& row = MakeHRow(top, "Header", TouchMin, 24, false);
    if (_state->Home)
        Ui::Icon(row, "SvcIcon", PibboAssets::LoadSprite(IconPibbo), {.width = 70, .height = 70});
    else
    {
        Button& home = MakeFixedBtn(
            row, "HomeBtn", {}, SoftRowBg, NavyInk, TabFontSize, TouchMin, TouchMin,
            [this] {
                PibboSfx::PlayTap();
                // Service and tabs are left as they are; the flag alone switches the screen.
                _state->Home = true;
                RebuildAll();
            },
            QuietPlush);
        Ui::Icon(home, "SvcIcon",
                 PibboAssets::LoadSprite(_state->Service == PibboServiceType::Jastip ? IconJastip : IconRide),
                 Ui::Centered({96, 96}));
    }
    const std::string title =
        _state->Home ? "PibboGo Antar" : (_state->Service == PibboServiceType::Jastip ? "PibboJastip" : "PibboRide");
    UiLabel& titleLabel = MakeFlexText(row, "Title", title, HeaderTitleFontSize, HeadingFont(), NavyInk, Align::Left);
    Ui::SetLayout(titleLabel, {.flexibleWidth = 1});

    // Follows the selected service on the home view too, where the pill is also shown.
    const bool live = DemoPillIsLive();
    Pill(row, "DemoPill", live ? "LIVE" : "DEMO", live ? LiveMint : DemoFill,
         {.textColor = live ? LiveInk : DemoInk, .radius = 24}, {.width = 128, .height = 58});

    Node& info = Ui::Box(row, "InfoWrap", {.width = TouchMin, .height = TouchMin});
    PibboInfoPopup::CreateCircleButton(
        info, "CommInfoBtn", T("PibboRide & PibboJastip (Demo)", "PibboRide & PibboJastip (Demo)"),
        T("• PibboRide: Book Motor/Car rides with OSRM routing, or switch Driver ON to receive 20s pickup alerts.\n\n"
          "• PibboJastip: Send parcels (A to B) or Buy-For-Me with mandatory live camera receipt & +10% ceiling "
          "protection.\n\n"
          "• Demo Mode: Flows run locally until two-phone dispatch & wallet escrow signing go live.",
          "• PibboRide: Pesan Motor/Mobil dengan rute OSRM, atau aktifkan Driver ON untuk notifikasi jemput 20 "
          "dtk.\n\n"
          "• PibboJastip: Kirim paket (A ke B) atau Titip Beli dengan wajib foto struk kamera live & batas +10%.\n\n"
          "• Mode Demo: Alur berjalan lokal hingga dispatch 2-HP & tanda tangan escrow aktif."),
        Ui::Centered({TouchMin, TouchMin}));

    MakeFixedBtn(
        row, "CloseBtn", "X", CoralPop, Color::White, HeaderTitleFontSize, TouchMin, TouchMin,
        [] {
            PibboSfx::PlayTap();
            CloseActive();
        },
        PrimaryPlush);
}

bool PibboCommerceHubModal::ShowsBuyForm() const
{
    // The home flag has to be part of the test: after going home the service and tab may still say
    // Jastip and Buy.
    return !_state->Home && _state->Service == PibboServiceType::Jastip && _state->ActiveJastipTab == JastipTab::Buy;
}

bool PibboCommerceHubModal::ShowsHelperTab() const
{
    return !_state->Home && _state->Service == PibboServiceType::Jastip && _state->ActiveJastipTab == JastipTab::Helper;
}

bool PibboCommerceHubModal::DemoPillIsLive() const
{
    return PibboCommerceEngine::IsServiceLive(_state->Service);
}

void PibboCommerceHubModal::BuildTabRow(Node& top)
{
    if (_state->Home)
    {
        // The track row is built into the current body like any other section, so the body points
        // at the pinned top for this one call. Without putting it back, the home view would land
        // in the header as well.
        const Ref<Node> body = _bodyParent;
        _bodyParent = top;
        _parcelView->BuildHomeTrackRow();
        _bodyParent = body;
        return;
    }
    Node& row = MakeHRow(top, "TabRow", TouchMin, 24, true);
    // The row is captured by reference because this helper runs only during the build. The click
    // handler outlives it and so copies the hub pointer and the tab.
    const auto rideTab = [this, &row](const std::string& label, RideTab tab) {
        AddTabBtn(row, label, _state->ActiveRideTab == tab, [this, tab] {
            _state->ActiveRideTab = tab;
            RebuildAll();
        });
    };
    const auto jastipTab = [this, &row](const std::string& label, JastipTab tab) {
        AddTabBtn(row, label, _state->ActiveJastipTab == tab, [this, tab] {
            _state->ActiveJastipTab = tab;
            RebuildAll();
        });
    };
    if (_state->Service == PibboServiceType::Ride)
    {
        rideTab(T("Ride", "Ojek"), RideTab::Book);
        rideTab("Driver", RideTab::Driver);
        rideTab("Order", RideTab::Order);
        return;
    }
    jastipTab(T("Send", "Kirim"), JastipTab::Send);
    jastipTab(T("Buy", "Titip"), JastipTab::Buy);
    jastipTab(T("Helper", "Kurir"), JastipTab::Helper);
    jastipTab("Order", JastipTab::Order);
}

void PibboCommerceHubModal::AddTabBtn(Node& row, const std::string& label, bool active, std::function<void()> onClick)
{
    MakeFlexBtn(
        row, "Tab_" + label, label, active ? MintAccent : SoftRowBg, NavyInk, TabFontSize, TouchMin,
        [onClick = std::move(onClick)] {
            PibboSfx::PlayTap();
            onClick();
        },
        active ? PrimaryPlush : InactiveTabPlush);
}

// Per frame

void PibboCommerceHubModal::OnUpdate()
{
    if (IsClosing())
        return;
    // Tried each frame until typing, sheet and press are all over.
    if (_rebuildDeferred && !IsBusyWithScreen())
        RebuildFromEvent();
    // True means that the screen was rebuilt or the offer closed, so the remaining steps wait for
    // the next frame. The countdown is not reached when the status line has rebuilt.
    if (UpdateStatusLine() || UpdateOfferCountdown())
        return;
    UpdateChatPoll();
}

bool PibboCommerceHubModal::UpdateStatusLine()
{
    // The label is alive only while the screen that made it is shown, so this costs nothing
    // elsewhere.
    if (!_state->DriverStatusText.IsAlive() || Time::Unscaled() < _state->NextStatusTick)
        return false;
    _state->NextStatusTick = Time::Unscaled() + StatusTickSeconds;
    const PibboCommerceEngine* engine = Engine();
    const PibboActiveOrder* order = engine ? engine->ActiveOrder().get() : nullptr;
    if (!order)
        return false;
    // A new cancel stage changes more than the one line, so the whole view is rebuilt. An open
    // sheet postpones that, and the next tick tests again. Whoever builds the label has to store
    // the stage in ShownStage, or this would rebuild every second.
    if (engine->GetRideCancelStage(order) != _state->ShownStage && !_cancelSheetGo.IsAlive())
    {
        RebuildAll();
        return true;
    }
    _state->DriverStatusText->SetText(_liveRideView->DriverStatusLine(*order));
    return false;
}

bool PibboCommerceHubModal::UpdateOfferCountdown()
{
    if (!_state->ShownOffer || !_state->OfferPopup.IsAlive() || !_state->OfferPopup->IsActive())
        return false;
    // The expiry is given in real time, so it is compared with that clock and not with the
    // unscaled one used for the ticks.
    const float remaining = _state->ShownOffer->ExpiresAtRealtime - Time::Real();
    if (remaining <= 0)
    {
        // The engine is told first, so the offer is declined there and does not merely vanish from
        // the screen.
        if (PibboCommerceEngine* engine = Engine())
            engine->DeclineIncomingOffer();
        _driverView->DismissIncomingOfferPopup();
        SetToast(T("Incoming offer timed out (20s)", "Tawaran berakhir (20 dtk)"), false);
        return true;
    }
    if (_state->OfferTimerFill.IsAlive())
    {
        Placement place = _state->OfferTimerFill->Placement();
        // The bar shrinks by its right anchor: with half of the offer's life left it is 0.5. The
        // clamp keeps it in the track if the remaining time exceeds the full life.
        place.AnchorMax.x = std::clamp(remaining / PibboCommerceEngine::OfferLifeSeconds, 0.0f, 1.0f);
        _state->OfferTimerFill->Place(place);
    }
    // Rounded up, so 4.2 seconds show as 5s, and 0s never appears, since the branch above has
    // already handled a run-out offer.
    if (_state->OfferTimerText.IsAlive())
        _state->OfferTimerText->SetText(Format("{0}s", int(std::ceil(remaining))));
    return false;
}

void PibboCommerceHubModal::UpdateChatPoll()
{
    PibboCommerceEngine* engine = Engine();
    if (!_state->ChatExpanded || !engine || Time::Unscaled() < _nextChatPollTime || !engine->JastipBackendLive())
        return;
    const PibboActiveOrder* order = engine->ActiveOrder().get();
    if (!order || order->ServiceType != PibboServiceType::Jastip || order->ServerOrderId.empty() ||
        order->Stage == PibboEscrowStage::Completed)
        return;
    // Set before the request, so a slow or failed reply cannot cause one request per frame. It is
    // set only after the order passes the checks, so an unsuitable order does not use up the wait.
    _nextChatPollTime = Time::Unscaled() + ChatPollSeconds;
    engine->RefreshJastipMessages(order->ServerOrderId, {});
}

// Toasts and the busy state

void PibboCommerceHubModal::SetToast(const std::string& msg, bool error)
{
    // A message ends any wait, as both share the one line.
    ClearLoading();
    // Kept for RebuildAll to show after the loop, since the toast line does not exist while the
    // views build.
    if (_building)
        _pendingToast = {msg, error};
    if (!_toastText.IsAlive())
        return;
    _toastText->SetText(msg);
    _toastText->SetColor(error ? ToastErrorColor : GoodGreen);
}

void PibboCommerceHubModal::LiveToast(bool ok, const std::string& msg)
{
    // Feedback for an escrow action can arrive after the user has closed the hub.
    if (!IsAlive() || IsClosing())
        return;
    ClearLoading();
    if (ok)
    {
        // The text is cleared in the state as well as on the label, or the next rebuild could
        // bring the banner back.
        _state->EscrowGateBanner.clear();
        if (_state->EscrowGateBannerText.IsAlive())
            _state->EscrowGateBannerText->GetNode().SetActive(false);
    }
    else if (OrderView::IsEscrowGatePrompt(msg))
    {
        // Only a message recognised as an escrow prompt sets the banner; other failures leave the
        // banner as it stands and appear as a toast.
        _state->EscrowGateBanner = msg;
        if (_state->EscrowGateBannerText.IsAlive())
        {
            _state->EscrowGateBannerText->SetText(msg);
            _state->EscrowGateBannerText->GetNode().SetActive(true);
        }
    }
    // An empty message leaves the line's text alone, though the wait has ended by then.
    if (!msg.empty())
        SetToast(msg, !ok);
    if (!ok)
        PibboSfx::PlayError();
}

void PibboCommerceHubModal::AttachFooterLoader()
{
    if (!_toastText.IsAlive())
        return;
    _footerLoader = PibboVehicleLoader::Attach(Ui::RectOf(*_toastText), FooterLoaderSize);
    // A rebuild makes a new line and loader, so a wait still running is started again on them from
    // the stored message.
    if (!_loadingMsg.empty())
        SetLoading(_loadingMsg);
}

void PibboCommerceHubModal::SetLoading(const std::string& msg)
{
    // Stored before the check: a wait set while the views build finds no line yet, and
    // AttachFooterLoader shows it later.
    _loadingMsg = msg;
    if (!_toastText.IsAlive())
        return;
    _toastText->SetText(msg);
    _toastText->SetColor(GoodGreen);
    _toastText->SetMargin({LoaderIndent, 0, 0, 0});
    if (_footerLoader.IsAlive())
        _footerLoader->Begin();
}

// Stops the loader and removes the indent but leaves the text, which the next SetToast replaces.
// Clearing the stored message keeps a rebuild from restarting the wait.
void PibboCommerceHubModal::ClearLoading()
{
    _loadingMsg.clear();
    if (_footerLoader.IsAlive())
        _footerLoader->End();
    if (_toastText.IsAlive())
        _toastText->SetMargin({});
}

// Sheets

Node& PibboCommerceHubModal::OpenSheet(const std::string& name)
{
    // One sheet at a time: the hub holds a single reference, so an earlier sheet would be left
    // without an owner.
    CloseSheet();
    Node& layer = Ui::Layer(*this, name + "Scrim", SheetSortingOrder);
    layer.SetAsLastSibling();
    OnClick(Ui::Button(layer, "Backdrop", {.color = DimScrim}), [this] { CloseSheet(); });
    // While this is alive IsBusyWithScreen is true, so events for the same order do not rebuild
    // the hub under the sheet.
    _cancelSheetGo = layer;
    Node& card = MakeRoundedPanel(layer, "SheetCard", CreamCard, Insets{36}, 24);
    // Both vertical anchors are 0.5, which gives the card no height of its own; fitHeight on the
    // column below sizes it to its content around the middle.
    Ui::RectOf(card).Place(Ui::Span({0.04f, 0.5f}, {0.96f, 0.5f}));
    Ui::MakeColumn(card, {.spacing = 24, .padding = Insets{36}, .fitHeight = true});
    return card;
}

void PibboCommerceHubModal::CloseSheet()
{
    if (Node* sheet = _cancelSheetGo.Get())
        sheet->Destroy();
    _cancelSheetGo = nullptr;
}

void PibboCommerceHubModal::AddSheetClose(Node& card)
{
    MakeFlexBtn(
        card, "SheetClose", T("Close", "Tutup"), SoftRowBg, NavyInk, 36, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            CloseSheet();
        },
        QuietPlush);
}

// Registers a sheet that a view built itself, so that CloseSheet and the busy check cover it. It
// does not close an earlier one, so the caller does that first.
void PibboCommerceHubModal::AdoptSheet(Node& layer)
{
    _cancelSheetGo = layer;
}

// Where the views add their nodes: the scroll content, or the pinned top while the home track row
// is built. Valid only once BuildFrame has set it.
Node& PibboCommerceHubModal::Body() const
{
    return *_bodyParent;
}

bool PibboCommerceHubModal::HasScreen() const
{
    return _rootRt.IsAlive();
}

// Sets both services' tabs, whichever service opens: a ride starts on Book, and jastipTab matters
// only for Jastip.
void PibboCommerceHubModal::OpenService(PibboServiceType service, PibboVehicleType vehicle, JastipTab jastipTab)
{
    _state->Home = false;
    _state->Service = service;
    _state->Vehicle = vehicle;
    _state->ActiveJastipTab = jastipTab;
    _state->ActiveRideTab = RideTab::Book;
    _bookingView->RefreshRouteAndQuote();
}

// Closing

void PibboCommerceHubModal::CloseActive()
{
    Modal::CloseActive();
}

void PibboCommerceHubModal::OnClosing()
{
    // However the hub closes (the X, the backdrop, the back key), its camera goes first.
    _evidenceCameras->CloseLiveReceiptCameraOverlay();
}

void PibboCommerceHubModal::OnModalDestroyed()
{
    _evidenceCameras->CloseLiveReceiptCameraOverlay();
    // Lets go of the receipt photo, which may be large, without waiting for the state itself to be
    // destroyed.
    _state->LoadedReceiptTex.reset();
    // A hub that closed while a new one opened leaves the new one's preview and pickers alone.
    if (const PibboCommerceHubModal* active = Active(); active && active != this)
        return;
    // The preview and the pickers are reached through static calls and are not tied to one hub,
    // which is why the check above comes first.
    PibboRideRouteRenderer::ClearPreview();
    {
        if (PibboRideMapPicker::IsOpen())
            PibboRideMapPicker::Close();
        if (PibboRideWorldPicker::IsOpen())
            PibboRideWorldPicker::Close();
        if (PibboRideRoutePeek::IsOpen())
            PibboRideRoutePeek::Close();
    }
}

// Time

std::int64_t PibboCommerceHubModal::Now()
{
    return PibboCommerceEngine::NowUnix();
}

std::string PibboCommerceHubModal::Clock(std::int64_t unix)
{
    // Zero or a negative value stands for a time that is not set, and would otherwise print as a
    // clock time around the start of 1970.
    if (unix <= 0)
        return "--:--";
    return DateTime::FromUnixSeconds(unix).ToLocal().ToString("HH:mm");
}
} // namespace ZuviQuest::UI
