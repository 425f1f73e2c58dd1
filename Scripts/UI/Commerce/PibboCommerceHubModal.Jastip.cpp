/*
 * Builds the Send and Buy order forms out of hub widgets and turns a tap on their order buttons
 * into a live create call or a demonstration order. Most button handlers follow one cycle: change
 * the shared HubState or a member of this view, then call RebuildAll, so the widgets are redrawn
 * from that data. Each form ends in a button that runs PlaceSendOrder or PlaceBuyOrder; both fill
 * in blank fields, pick the vehicle and distance, and need a live service and an engine instance
 * before they send anything. Replies to both live calls meet in AfterLiveJastipCreate.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Partner.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Order.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The personal-shopper order forms: Send (a courier carries a parcel) and Buy (a helper shops at a partner store or
// any mall), with the size, window and drop-off rows they share and their two calls-to-action.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color MallWarnFill{1, 0.95f, 0.8f, 1};
constexpr Color MallWarnInk{0.46f, 0.28f, 0.02f, 1};
constexpr Color BudgetFill{1, 0.97f, 0.87f, 1};
constexpr Color CeilingInk{0.56f, 0.34f, 0.04f, 1};
constexpr float SideButtonWidth = 156;

/// A KUSD is a million base units.
constexpr double KusdUnitsPerKusd = 1'000'000;
// Smallest budget accepted from the typed field. The -2 and +2 buttons use the separate floor
// MinBudgetUnits, which is 2 KUSD.
constexpr double MinBudgetKusd = 1.0;
constexpr std::int64_t MinBudgetUnits = 2'000'000;
// Upper limit for both ways of setting the budget, typed or stepped: 100 KUSD.
constexpr std::int64_t MaxBudgetUnits = 100'000'000;
// Has to agree with the "-2" and "+2" captions of the budget buttons: 2,000,000 units are 2 KUSD.
constexpr std::int64_t BudgetStepUnits = 2'000'000;
/// Above this ceiling a helper must have finished three trips.
constexpr std::int64_t NewHelperCeilingUnits = 25'000'000;

constexpr int MinOrderDistanceM = 400;
constexpr double MetresPerKm = 1000;
/// Road metres per straight-line kilometre between a store and its drop-off.
constexpr double BuyRoadMetresPerKm = 1280;
// The item ceiling sent with each live Send order, 0.01 KUSD; the quote's own ceiling is not used
// there.
constexpr std::int64_t SendItemCeilingUnits = 10'000;
// The two default fees, 0.60 and 0.45 KUSD, stand in only when an order is placed while
// CurrentQuote is empty.
constexpr std::int64_t DefaultDeliveryFeeUnits = 600'000;
constexpr std::int64_t DefaultServiceFeeUnits = 450'000;
// Lower bound of the Buy ceiling when there is no quote to take it from.
constexpr std::int64_t MinBuyCeilingUnits = 1'000'000;

// Two decimals are for display only: 8,000,000 units give "8.00", and 1,234,567 units give "1.23"
// while the stored amount keeps its full precision.
std::string BudgetText(std::int64_t units)
{
    return Format("{0:F2}", double(units) / KusdUnitsPerKusd);
}

/// max(400, n) with n a single-precision value rounded half to even.
int OrderDistanceM(double metres)
{
    // The cast to float comes before the rounding, so the result is that of a single-precision
    // value. The floor then applies: 250 m becomes 400, 3200 m stays 3200, and a zero distance is
    // also sent as 400.
    return std::max(MinOrderDistanceM, RoundToInt(double(float(metres))));
}

std::string PaymentAssetName(KorvaneSettlementToken token)
{
    // KVN leaves the switch and shares the final return with values outside the enumeration, so
    // there is a name for every input.
    switch (token)
    {
    case KorvaneSettlementToken::KUSD: return "KUSD";
    case KorvaneSettlementToken::PIBBO: return "PIBBO";
    case KorvaneSettlementToken::KVN: break;
    }
    return "KVN";
}

// Read again at the moment an order is placed, not stored when the form is built, so a change of
// service status in between takes effect.
bool JastipLive()
{
    return PibboCommerceEngine::IsServiceLive(PibboServiceType::Jastip);
}
} // namespace

// Send

void PibboCommerceHubModal::ShopFormsView::BuildJastipSendSection()
{
    _hub.BuildHeroCard(_hub.Body(), PibboCourierHero::Pose::Ready,
                       T("Pibbo is ready to deliver!", "Pibbo siap antar paketmu!"), true);
    _hub._bookingView->BuildVisualRouteSpineCard(
        T("PICKUP (SENDER)", "AMBIL (PENGIRIM)"), T("Sender address / Live GPS", "Alamat pengirim / GPS"),
        T("DROP-OFF (RECEIVER)", "ANTAR (PENERIMA)"), T("Receiver address...", "Alamat penerima..."));
    // The field starts from _parcelItemName at each build, so that member is what carries the
    // typed name across a RebuildAll.
    InputField& item = _hub.MakeTallInput(
        _hub.Body(), "ParcelItemIn", _parcelItemName,
        T("Item name (e.g. Bakery Box, Docs)...", "Nama barang (mis. Kue, Dokumen)..."), TouchMin, true);
    _hub.KeepText(item, _parcelItemName);
    _hub._bookingView->BuildCollapsibleNoteChip(
        T("+ Add courier note", "+ Tambah catatan kurir"),
        T("e.g. Fragile, keep upright, call on arrival...", "mis. Pecah belah, hubungi saat tiba..."));
    BuildParcelSizeRow();
    BuildDeliveryWindowRow();
    _hub._bookingView->BuildAssetSelectorRow();
    _hub._bookingView->BuildRateLine();
    // The price in the caption is the quote at the time of this build, so a new quote shows only
    // after a rebuild. The handler passes nothing on; PlaceSendOrder reads the state itself when
    // tapped.
    _hub.MakeFullCta(T("Send Parcel  -  ", "Kirim Paket  -  ") + BookingView::FormatShortPrice(_state.CurrentQuote),
                     MintAccent, NavyInk, [this] { PlaceSendOrder(); });
}

std::string PibboCommerceHubModal::ShopFormsView::JastipDropLabel() const
{
    // Typed text wins over a picked point, and blanks count as nothing typed. This settles the
    // label only: callers take the coordinates from DestPoint on their own. The last fallback
    // calls front(), so the preset list must not be empty.
    if (std::string typed = Text::Trim(_state.DestText); !typed.empty())
        return typed;
    if (_state.DestPoint && !Text::IsBlank(_state.DestPoint->Label))
        return _state.DestPoint->Label;
    return PibboCommerceEngine::BatamDestinations().front().Name;
}

void PibboCommerceHubModal::ShopFormsView::PlaceSendOrder()
{
    // A blank item or pickup does not stop a Send order. Each gets a substitute text instead: the
    // parcel size in brackets for the item, a GPS wording for the origin.
    std::string item = Text::Trim(_parcelItemName);
    if (item.empty())
        item = "Parcel (" + PibboCommerceEngine::GetDimensionShortCode(_state.Dimension) + ")";
    std::string origin = Text::Trim(_state.PickupText);
    if (origin.empty())
        origin = T("My Live GPS", "GPS Saya");
    const std::string dropLabel = JastipDropLabel();
    const std::string summary = "Send: " + item;
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    // Both conditions are needed: the service may be live without an engine instance, and the
    // engine pointer is dereferenced below. This exit comes before SetLoading, so a demonstration
    // order never turns the loading message on here.
    if (!JastipLive() || !engine)
        return _hub._orderView->LockDemoOrder(origin, dropLabel, summary, {}, JastipServiceKind::SendPackage, item);

    const PibboRidePoint from = _hub._bookingView->CurrentPickupPoint();
    // With no picked destination the drop takes the pickup's coordinates. The distance sent below
    // comes from the route in the state, not from these two points: 3.2 km gives 3200 m.
    const PibboRidePoint drop = _state.DestPoint ? *_state.DestPoint : from;
    // A size that requires a car overrides the vehicle for this order only; _state.Vehicle is left
    // as it is.
    const PibboVehicleType vehicle =
        PibboCommerceEngine::DimensionRequiresCar(_state.Dimension) ? PibboVehicleType::Mobil : _state.Vehicle;
    _hub.SetLoading(T("Creating Jastip order...", "Membuat order Jastip..."));
    // The courier note travels only with a demonstration order: the live order has no field for it.
    engine->CreateLiveJastipOrder(
        {}, origin, dropLabel, summary, vehicle, OrderDistanceM(double(_state.Route.RoadDistanceKm) * MetresPerKm),
        SendItemCeilingUnits, from.Lat, from.Lon, drop.Lat, drop.Lon,
        _state.CurrentQuote ? _state.CurrentQuote->DeliveryFeeKusdUnits : DefaultDeliveryFeeUnits, 0,
        PaymentAssetName(_state.Token), _hub.Guarded([this, drop, dropLabel](bool ok, const std::string& message) {
            // The drop point and its label are captured by value, because the locals of
            // PlaceSendOrder are gone if the reply arrives later.
            AfterLiveJastipCreate(ok, message, drop, dropLabel);
        }));
}

void PibboCommerceHubModal::ShopFormsView::AfterLiveJastipCreate(bool ok, const std::string& message,
                                                                 const PibboRidePoint& drop,
                                                                 const std::string& dropLabel)
{
    // The tab is set before RebuildAll so that the rebuild already draws the Order tab. On failure
    // neither the tab nor the entered data changes, and the user can try again from the same form.
    // The toast is raised in both cases, after the rebuild.
    if (ok)
    {
        PibboGpsTrackerSystem::TrackPibboRide(dropLabel, drop.Lat, drop.Lon);
        _state.ActiveJastipTab = JastipTab::Order;
        _hub.RebuildAll();
    }
    _hub.LiveToast(ok, message);
}

// Buy

void PibboCommerceHubModal::ShopFormsView::BuildJastipBuySection()
{
    // The mode decides the middle part of the form and where the summary, merchant and cart come
    // from; the rows after it are the same for both modes.
    const bool partnerMode = _state.StoreMode == JastipStoreMode::PartnerPibboShop;
    Node& modeRow = MakeHRow(_hub.Body(), "StoreModeRow", TouchMin, GapMin, true);
    // Returns a handler per mode. The inner lambda holds the mode by value, since chooseMode
    // itself no longer exists when a button is tapped. Only StoreMode changes, so what was entered
    // for the other mode is kept.
    const auto chooseMode = [this](JastipStoreMode mode) {
        return [this, mode] {
            PibboSfx::PlayTap();
            _state.StoreMode = mode;
            _hub.RebuildAll();
        };
    };
    _hub.MakeFlexBtn(modeRow, "PartnerModeBtn", T("Partner Store", "Toko Mitra"), partnerMode ? MintAccent : SoftRowBg,
                     NavyInk, TabFontSize, TouchMin, chooseMode(JastipStoreMode::PartnerPibboShop));
    _hub.MakeFlexBtn(modeRow, "MallModeBtn", T("Mall / Any Store", "Mall / Bebas"), partnerMode ? SoftRowBg : SunnyGold,
                     NavyInk, TabFontSize, TouchMin, chooseMode(JastipStoreMode::NonPartnerMall));

    std::string summary;
    std::string merchant;
    PartnerCartLines cart;
    if (partnerMode)
    {
        // The selected store is a pointer obtained from this local list and may be null, so it is
        // used only inside this block. What is needed later is copied out into cart, summary and
        // merchant.
        const std::vector<JastipPartnerDto> stores = _hub._partnerStoreView->GetPartnerStores();
        const JastipPartnerDto* store = _hub._partnerStoreView->GetSelectedPartner(stores);
        cart = _hub._partnerStoreView->BuildPartnerStoreBuyBody(stores, store);
        summary = cart.Summary;
        // Covers two cases: no store at all, and a store without a name.
        merchant = store && store->Name ? *store->Name : "PibboShop Partner";
    }
    else
    {
        BuildNonPartnerMallBuyBody();
        // In mall mode the free-text list serves as the summary and the cart keeps no lines, so
        // PlaceBuyOrder checks the text fields rather than the lines.
        summary = Text::Trim(_mallItemsList);
        if (summary.empty())
            summary = "Mall Buy-For-Me";
        // A blank store name falls back to the location label for display purposes, but
        // PlaceBuyOrder still refuses the order until a name is entered.
        merchant = Text::Trim(_mallStoreName);
        if (merchant.empty())
            merchant = _mallStoreLocLabel;
    }

    BuildBuyDropoffCard();
    BuildParcelSizeRow();
    BuildDeliveryWindowRow();
    _hub._bookingView->BuildAssetSelectorRow();
    _hub._bookingView->BuildRateLine();
    // The handler carries the summary, merchant, lines and subtotal as they were at this build,
    // while PlaceBuyOrder reads the mode, store, notes and quote at the tap. Moving cart.Lines is
    // possible because nothing uses them afterwards; the summary was copied out earlier.
    _hub.MakeFullCta(T("Order Jastip  -  ", "Pesan Jastip  -  ") + BookingView::FormatShortPrice(_state.CurrentQuote),
                     MintAccent, NavyInk,
                     [this, summary, merchant, lines = std::move(cart.Lines), subtotal = cart.SubtotalKusdUnits] {
                         PlaceBuyOrder(summary, merchant, lines, subtotal);
                     });
}

void PibboCommerceHubModal::ShopFormsView::PlaceBuyOrder(const std::string& summary, const std::string& merchant,
                                                         const std::vector<JastipCartLineInput>& lines,
                                                         std::int64_t subtotalKusdUnits)
{
    const bool partnerMode = _state.StoreMode == JastipStoreMode::PartnerPibboShop;
    // Returns nothing, which lets the checks below write "return refuse(...)". A refusal plays the
    // error sound, shows an error toast and leaves the form as it was.
    const auto refuse = [this](const std::string& message) {
        PibboSfx::PlayError();
        _hub.SetToast(message, true);
    };
    // Holds a copy of the store, because the list it is found in ends with the block below. Later
    // code also uses it as the sign of a partner order: it is empty in mall mode and always set
    // once the partner checks have passed.
    std::optional<JastipPartnerDto> store;
    if (partnerMode)
    {
        // The store is looked up again rather than passed in, so its opening state is the one at
        // the tap and not the one at the last build.
        const std::vector<JastipPartnerDto> stores = _hub._partnerStoreView->GetPartnerStores();
        if (const JastipPartnerDto* selected = _hub._partnerStoreView->GetSelectedPartner(stores))
            store = *selected;
        if (!store)
            return refuse(T("No partner store available.", "Toko mitra belum tersedia."));
        // Checked before the cart, so the user is told to switch store before being asked to add
        // items to a closed one.
        if (!store->IsOpen)
            return refuse(T("This store is closed. Switch store.", "Toko sedang tutup. Ganti toko."));
        if (lines.empty())
            return refuse(T("Add at least 1 item to your cart.", "Tambahkan minimal 1 item ke keranjang."));
    }
    else if (Text::IsBlank(_mallStoreName))
        return refuse(T("Enter store name first.", "Isi nama toko terlebih dahulu."));
    else if (Text::IsBlank(_mallItemsList))
        return refuse(T("Enter items to buy first.", "Isi daftar barang yang dibeli."));

    // These checks apply to demonstration orders too, as the live test comes further down. With no
    // picked destination, the pickup point serves as the drop.
    const PibboRidePoint drop = _state.DestPoint ? *_state.DestPoint : _hub._bookingView->CurrentPickupPoint();
    double storeLat = _state.MallStoreLat;
    double storeLon = _state.MallStoreLon;
    if (store)
    {
        // A coordinate of exactly 0 counts as not given. Latitude and longitude are tested
        // separately, and each falls back to the mall position in the state.
        storeLat = store->Lat != 0 ? store->Lat : _state.MallStoreLat;
        storeLon = store->Lon != 0 ? store->Lon : _state.MallStoreLon;
    }
    // The factor turns straight-line kilometres into road metres in one step: 2 km gives 2560 m,
    // and 0.3 km gives 384 m, which OrderDistanceM raises to 400.
    const int distanceM = OrderDistanceM(
        double(float(PibboCommerceEngine::HaversineKm(storeLat, storeLon, drop.Lat, drop.Lon) * BuyRoadMetresPerKm)));
    const std::string buyNote = Text::Trim(_state.BuyOrderNote);
    const std::string dropText = Text::Trim(_dropNoteText);
    // Joins the order note and the drop note without a stray separator: "no sugar" and "Gate 2"
    // give "no sugar | Gate 2", one note alone is used as it is, and two blank notes give an empty
    // string.
    const std::string dropNote = buyNote.empty() ? dropText : dropText.empty() ? buyNote : buyNote + " | " + dropText;
    const std::string dropLabel = JastipDropLabel();

    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    // In a demonstration order the merchant serves as both origin and merchant, and the summary as
    // both summary and item.
    if (!JastipLive() || !engine)
        return _hub._orderView->LockDemoOrder(merchant, dropLabel, summary, merchant, JastipServiceKind::BuyForMe,
                                              summary);

    const PibboVehicleType vehicle =
        PibboCommerceEngine::DimensionRequiresCar(_state.Dimension) ? PibboVehicleType::Mobil : _state.Vehicle;
    // The quote's ceiling is used when there is one. Without it the cart subtotal applies, but not
    // less than 1 KUSD: 700,000 units become 1,000,000, while 7,500,000 stay as they are.
    const std::int64_t ceiling = _state.CurrentQuote ? _state.CurrentQuote->ItemCeilingKusdUnits
                                                     : std::max(MinBuyCeilingUnits, subtotalKusdUnits);
    _hub.SetLoading(T("Creating Jastip order...", "Membuat order Jastip..."));
    // A mall order is marked by an empty store id and by nullopt in place of cart lines; a partner
    // order carries both. The fees come from the quote, or from the defaults when there is none.
    engine->CreateLiveJastipOrder(
        store ? store->Id : std::string(), merchant, dropLabel, summary, vehicle, distanceM, ceiling, storeLat,
        storeLon, drop.Lat, drop.Lon,
        _state.CurrentQuote ? _state.CurrentQuote->DeliveryFeeKusdUnits : DefaultDeliveryFeeUnits,
        _state.CurrentQuote ? _state.CurrentQuote->JastipServiceFeeKusdUnits : DefaultServiceFeeUnits,
        PaymentAssetName(_state.Token), store ? std::optional(lines) : std::nullopt, dropNote,
        _hub.Guarded([this, drop, dropLabel](bool ok, const std::string& message) {
            AfterLiveJastipCreate(ok, message, drop, dropLabel);
        }));
}

// Mall mode

void PibboCommerceHubModal::ShopFormsView::BuildNonPartnerMallBuyBody()
{
    Node& warn = _hub.MakeRoundedPanel(_hub.Body(), "MallWarning", MallWarnFill, {22, 22, 16, 16}, 0);
    _hub.MakeBlockText(warn, "Warn",
                       T("Non-partner: helper advances cash at cashier; max $25 ($100 after 3 trips)",
                         "Non-mitra: kurir talangi tunai di kasir; maks $25 ($100 setelah 3 trip)"),
                       36, BodyFont(), MallWarnInk, 96, Align::Left);

    // The store name and the item list further down are both required by PlaceBuyOrder, which
    // rejects blank text in either.
    InputField& storeName = _hub.MakeTallInput(
        _hub.Body(), "MallStoreIn", _mallStoreName,
        T("Store name (e.g. Grand Mall Bakery)...", "Nama toko (mis. Bakery Mall)..."), TouchMin, true);
    _hub.KeepText(storeName, _mallStoreName);

    Node& location = _hub.MakeRoundedPanel(_hub.Body(), "MallLocation", SoftRowBg, {22, 22, 18, 18}, 12);
    _hub.MakeBlockText(location, "Caption", T("STORE LOCATION (MALL / MARKET)", "LOKASI TOKO (MALL / PASAR)"), 36,
                       HeadingFont(), SeaInk, 48, Align::Left);
    _hub.MakeBlockText(location, "Label", _mallStoreLocLabel, 38, BodyFont(), NavyInk, 52, Align::Left);
    Node& buttons = MakeHRow(location, "MallLocButtons", TouchMin, GapMin, true);
    _hub.MakeFlexBtn(buttons, "CycleMallBtn", T("Cycle Mall", "Ganti Mall"), SunnyGold, NavyInk, BodyFontSize, TouchMin,
                     [this] {
                         PibboSfx::PlayTap();
                         const auto& presets = PibboCommerceEngine::BatamDestinations();
                         // Wraps from the last preset to the first. The index starts at 0, so the
                         // first tap moves to the second preset when there are several. The preset
                         // list must not be empty, or the remainder would divide by zero.
                         _mallStorePresetIdx = (_mallStorePresetIdx + 1) % int(presets.size());
                         const PibboLocationPreset& preset = presets[std::size_t(_mallStorePresetIdx)];
                         // Latitude, longitude and label have to change together: the coordinates
                         // feed the distance and the label is what the user sees.
                         _state.MallStoreLat = preset.Lat;
                         _state.MallStoreLon = preset.Lon;
                         _mallStoreLocLabel = preset.Name;
                         _hub.RebuildAll();
                     });
    _hub.MakeFlexBtn(buttons, "PickMallBtn", T("Pick on Map", "Pilih Peta"), SkyPrimary, NavyInk, BodyFontSize,
                     TouchMin, [this] {
                         PibboSfx::PlayTap();
                         OpenMallStoreMapPicker();
                     });

    InputField& items =
        _hub.MakeTallInput(_hub.Body(), "MallItemsIn", _mallItemsList,
                           T("Items to buy (e.g. 2x Matcha Cake)...", "Daftar barang yang dibeli..."), TouchMin, true);
    _hub.KeepText(items, _mallItemsList);

    Node& budget = _hub.MakeRoundedPanel(_hub.Body(), "BudgetCard", BudgetFill, {22, 22, 18, 18}, 12);
    Node& budgetRow = MakeHRow(budget, "BudgetRow", TouchMin, GapMin, false);
    InputField& budgetIn =
        _hub.MakeTallInput(budgetRow, "BudgetIn", _budgetInputText, "Budget KUSD (e.g. 8.00)", TouchMin, true);
    budgetIn.OnEndEdit.Subscribe(&_hub, [this](const std::string& text) {
        // The text is stored before it is parsed, so an entry that is rejected below stays in the
        // field after the rebuild while the previous estimate remains in force.
        _budgetInputText = Text::Trim(text);
        // A decimal comma is accepted by turning it into a point: "7,5" is read as 7.5.
        const std::optional<double> kusd = ParseDouble(Text::Replace(_budgetInputText, ",", "."));
        if (kusd && *kusd >= MinBudgetKusd)
        {
            // Limits the amount and then rewrites the text from the stored number, so the field
            // shows what was accepted: "250" becomes 100,000,000 units and reads "100.00".
            _state.NonPartnerEstKusdUnits = std::min(MaxBudgetUnits, RoundToInt64(*kusd * KusdUnitsPerKusd));
            _budgetInputText = BudgetText(_state.NonPartnerEstKusdUnits);
        }
        _hub.RebuildAll();
    });
    // Makes the handler for either button from a signed step, held by value.
    const auto step = [this](std::int64_t delta) {
        return [this, delta] {
            PibboSfx::PlayTap();
            // The limits apply after the addition, so a step near an end is shortened: 99 plus 2
            // gives 100, and 2 minus 2 stays at 2. The field text is then renewed from the result
            // to keep the two in agreement.
            _state.NonPartnerEstKusdUnits =
                std::clamp(_state.NonPartnerEstKusdUnits + delta, MinBudgetUnits, MaxBudgetUnits);
            _budgetInputText = BudgetText(_state.NonPartnerEstKusdUnits);
            _hub.RebuildAll();
        };
    };
    _hub.MakeFixedBtn(budgetRow, "BudgetMinus", "-2", Color::White, NavyInk, 42, TouchMin, TouchMin,
                      step(-BudgetStepUnits));
    _hub.MakeFixedBtn(budgetRow, "BudgetPlus", "+2", SunnyGold, NavyInk, 42, TouchMin, TouchMin, step(BudgetStepUnits));
    // The ceiling is taken from the quote as it is, with no margin added here, and reads as zero
    // while there is no quote. The remark about trips needs more than 25 KUSD; exactly 25,000,000
    // units do not show it.
    const std::int64_t ceiling = _state.CurrentQuote ? _state.CurrentQuote->ItemCeilingKusdUnits : 0;
    std::string note = T("Max Ceiling (+10%): ", "Batas Maks (+10%): ") + PibboCommerceEngine::FormatKusd(ceiling);
    if (ceiling > NewHelperCeilingUnits)
        note += T(" (> $25 requires 3+ trips)", " (> $25 perlu 3+ trip)");
    _hub.MakeBlockText(budget, "Ceiling", note, 36, BodyFont(), CeilingInk, 96, Align::Left);
}

void PibboCommerceHubModal::ShopFormsView::OpenMallStoreMapPicker()
{
    const PibboRidePoint start(_state.MallStoreLat, _state.MallStoreLon, _mallStoreLocLabel, PibboRidePointSource::Map);
    const std::string title = T("Choose Store Location", "Pilih Lokasi Toko");
    // One handler serves both pickers opened below, so a store chosen in either updates the form
    // in the same way.
    const auto onPicked = _hub.Guarded([this](const PibboRidePoint& point) {
        _state.MallStoreLat = point.Lat;
        _state.MallStoreLon = point.Lon;
        // A point without a label is named by its coordinates to four decimals, for example "Store
        // (1.1300, 104.0500)".
        _mallStoreLocLabel =
            Text::IsBlank(point.Label) ? Format("Store ({0:F4}, {1:F4})", point.Lat, point.Lon) : point.Label;
        // The quote is renewed before the rebuild, because the ceiling note and the price on the
        // order button are drawn from it.
        _hub._bookingView->RecomputeQuote();
        _hub.RebuildAll();
    });
    // The hub is hidden while a picker is open, and in this method only this handler shows it
    // again. Both pickers therefore receive it.
    const auto onClosed = _hub.Guarded([this] { _hub.GetNode().SetActive(true); });
    // Copied because the map picker may be opened later, from the callback passed to the first
    // picker.
    const std::optional<PibboRidePoint> other = _state.DestPoint;
    _hub.GetNode().SetActive(false);
    // The world picker opens first and is given an action that opens the map picker with the same
    // title, start point and handlers.
    PibboRideWorldPicker::Open(
        title, start, onPicked,
        [title, start, other, onPicked, onClosed] {
            PibboRideMapPicker::Open(title, start, other, nullptr, onPicked, onClosed);
        },
        onClosed);
}

// Shared rows

void PibboCommerceHubModal::ShopFormsView::BuildBuyDropoffCard()
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "BuyDropoffCard", SoftRowBg, {22, 22, 18, 18}, 12);
    _hub.MakeBlockText(card, "Caption", T("DELIVERY DESTINATION", "ALAMAT ANTAR"), 36, HeadingFont(), CoralPop, 48,
                       Align::Left);
    Node& row = MakeHRow(card, "DropRow", TouchMin, GapMin, false);
    // This edits the shared DestText, the first source JastipDropLabel looks at, so typed text
    // here outranks the label of a picked point.
    InputField& dest =
        _hub.MakeTallInput(row, "DropIn", _state.DestText, T("Drop-off address...", "Alamat antar..."), TouchMin, true);
    _hub.KeepText(dest, _state.DestText);
    // The map picker plays its own sound.
    _hub.MakeFixedBtn(
        row, "DropMapBtn", T("Map", "Peta"), SkyPrimary, NavyInk, 36, SideButtonWidth, TouchMin,
        [this] { _hub._bookingView->OpenMapPicker(false); }, TilePlush);
    _hub.MakeFixedBtn(
        row, "DropPresetBtn", T("Preset", "Pilih"), SunnyGold, NavyInk, 36, SideButtonWidth, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            _hub._bookingView->NextPreset();
        },
        TilePlush);
    // The drop note belongs to this view and is separate from BuyOrderNote; PlaceBuyOrder joins
    // the two.
    InputField& note = _hub.MakeTallInput(
        card, "DropNoteIn", _dropNoteText,
        T("Drop note (e.g. Gate 2 / Lobby)...", "Catatan antar (mis. Gerbang 2 / Lobi)..."), TouchMin, true);
    _hub.KeepText(note, _dropNoteText);
}

void PibboCommerceHubModal::ShopFormsView::BuildParcelSizeRow()
{
    Node& row = MakeHRow(_hub.Body(), "ParcelSizeRow", TouchMin, GapMin, true);
    // The array order is the order of the buttons in the row.
    static constexpr std::array<JastipDimensionClass, 4> Sizes{
        JastipDimensionClass::Small_S, JastipDimensionClass::Medium_M, JastipDimensionClass::Large_L,
        JastipDimensionClass::Jumbo_XL};
    for (const JastipDimensionClass size : Sizes)
    {
        const bool car = PibboCommerceEngine::DimensionRequiresCar(size);
        // An unselected size is always plain. The selected one is gold if it requires a car and
        // mint if it does not.
        const Color fill = _state.Dimension != size ? SoftRowBg : car ? SunnyGold : MintAccent;
        const std::string code = PibboCommerceEngine::GetDimensionShortCode(size);
        // Size and car are captured by value, as the loop variables are gone by the time of a tap.
        _hub.MakeFlexBtn(row, "Size_" + code, code, fill, NavyInk, 36, TouchMin, [this, size, car] {
            PibboSfx::PlayTap();
            _state.Dimension = size;
            // Only the switch to a car happens here; going back to a smaller size does not restore
            // the earlier vehicle. The order methods test the size again, so a vehicle changed
            // afterwards cannot override the need for a car.
            if (car)
                _state.Vehicle = PibboVehicleType::Mobil;
            _hub.RebuildAll();
        });
    }
}

void PibboCommerceHubModal::ShopFormsView::BuildDeliveryWindowRow()
{
    Node& row = MakeHRow(_hub.Body(), "DeliveryWindowRow", TouchMin, GapMin, true);
    const auto choose = [this](JastipDeliveryWindow window) {
        return [this, window] {
            PibboSfx::PlayTap();
            _state.Window = window;
            _hub.RebuildAll();
        };
    };
    // Any window other than ExpressNow highlights the Saver button. The percentage in its caption
    // is only text: this row applies no discount and records just the chosen window.
    const bool express = _state.Window == JastipDeliveryWindow::ExpressNow;
    _hub.MakeFlexBtn(row, "ExpressBtn", T("Express Now", "Kilat Sekarang"), express ? SkyPrimary : SoftRowBg, NavyInk,
                     TabFontSize, TouchMin, choose(JastipDeliveryWindow::ExpressNow));
    _hub.MakeFlexBtn(row, "SaverBtn", T("Saver (-18%)", "Hemat (-18%)"), express ? SoftRowBg : SunnyGold, NavyInk,
                     TabFontSize, TouchMin, choose(JastipDeliveryWindow::ScheduledSaver));
}
} // namespace ZuviQuest::UI
