#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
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
constexpr Color StoreCaptionInk{0.06f, 0.5f, 0.4f, 1};
constexpr Color BudgetFill{1, 0.97f, 0.87f, 1};
constexpr Color CeilingInk{0.56f, 0.34f, 0.04f, 1};
constexpr float SideButtonWidth = 156;

/// A KUSD is a million base units.
constexpr double KusdUnitsPerKusd = 1'000'000;
constexpr double MinBudgetKusd = 1.0;
constexpr std::int64_t MinBudgetUnits = 2'000'000;
constexpr std::int64_t MaxBudgetUnits = 100'000'000;
constexpr std::int64_t BudgetStepUnits = 2'000'000;
/// Above this ceiling a helper must have finished three trips.
constexpr std::int64_t NewHelperCeilingUnits = 25'000'000;

constexpr int MinOrderDistanceM = 400;
constexpr double MetresPerKm = 1000;
/// Road metres per straight-line kilometre between a store and its drop-off.
constexpr double BuyRoadMetresPerKm = 1280;
constexpr std::int64_t SendItemCeilingUnits = 10'000;
constexpr std::int64_t DefaultDeliveryFeeUnits = 600'000;
constexpr std::int64_t DefaultServiceFeeUnits = 450'000;
constexpr std::int64_t MinBuyCeilingUnits = 1'000'000;

std::string BudgetText(std::int64_t units)
{
    return Format("{0:F2}", double(units) / KusdUnitsPerKusd);
}

/// max(400, n) with n a single-precision value rounded half to even.
int OrderDistanceM(double metres)
{
    return std::max(MinOrderDistanceM, RoundToInt(double(float(metres))));
}

std::string PaymentAssetName(KorvaneSettlementToken token)
{
    switch (token)
    {
    case KorvaneSettlementToken::KUSD: return "KUSD";
    case KorvaneSettlementToken::PIBBO: return "PIBBO";
    case KorvaneSettlementToken::KVN: break;
    }
    return "KVN";
}

bool JastipLive()
{
    const PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    return engine && engine->JastipBackendLive();
}
} // namespace

// Send

void PibboCommerceHubModal::BuildJastipSendSection()
{
    BuildHeroCard(*_bodyParent, PibboCourierHero::Pose::Ready,
                  T("Pibbo is ready to deliver!", "Pibbo siap antar paketmu!"), true);
    BuildVisualRouteSpineCard(
        T("PICKUP (SENDER)", "AMBIL (PENGIRIM)"), T("Sender address / Live GPS", "Alamat pengirim / GPS"),
        T("DROP-OFF (RECEIVER)", "ANTAR (PENERIMA)"), T("Receiver address...", "Alamat penerima..."));
    InputField& item =
        MakeTallInput(*_bodyParent, "ParcelItemIn", _parcelItemName,
                      T("Item name (e.g. Bakery Box, Docs)...", "Nama barang (mis. Kue, Dokumen)..."), TouchMin, true);
    KeepText(item, _parcelItemName);
    BuildCollapsibleNoteChip(
        T("+ Add courier note", "+ Tambah catatan kurir"),
        T("e.g. Fragile, keep upright, call on arrival...", "mis. Pecah belah, hubungi saat tiba..."));
    BuildParcelSizeRow();
    BuildDeliveryWindowRow();
    BuildAssetSelectorRow();
    BuildRateLine();
    MakeFullCta(T("Send Parcel  -  ", "Kirim Paket  -  ") + FormatShortPrice(_currentQuote), MintAccent, NavyInk,
                [this] { PlaceSendOrder(); });
}

std::string PibboCommerceHubModal::JastipDropLabel() const
{
    if (std::string typed = Text::Trim(_destText); !typed.empty())
        return typed;
    if (_destPoint && !Text::IsBlank(_destPoint->Label))
        return _destPoint->Label;
    return PibboCommerceEngine::BatamDestinations().front().Name;
}

void PibboCommerceHubModal::PlaceSendOrder()
{
    std::string item = Text::Trim(_parcelItemName);
    if (item.empty())
        item = "Parcel (" + PibboCommerceEngine::GetDimensionShortCode(_dimension) + ")";
    std::string origin = Text::Trim(_pickupText);
    if (origin.empty())
        origin = T("My Live GPS", "GPS Saya");
    const std::string dropLabel = JastipDropLabel();
    const std::string summary = "Send: " + item;
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (!JastipLive() || !engine)
        return LockDemoOrder(origin, dropLabel, summary, {}, JastipServiceKind::SendPackage, item);

    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint drop = _destPoint ? *_destPoint : from;
    const PibboVehicleType vehicle =
        PibboCommerceEngine::DimensionRequiresCar(_dimension) ? PibboVehicleType::Mobil : _vehicle;
    SetLoading(T("Creating Jastip order...", "Membuat order Jastip..."));
    // The courier note travels only with a demonstration order: the live order has no field for it.
    engine->CreateLiveJastipOrder(
        {}, origin, dropLabel, summary, vehicle, OrderDistanceM(double(_route.RoadDistanceKm) * MetresPerKm),
        SendItemCeilingUnits, from.Lat, from.Lon, drop.Lat, drop.Lon,
        _currentQuote ? _currentQuote->DeliveryFeeKusdUnits : DefaultDeliveryFeeUnits, 0, PaymentAssetName(_token),
        Guarded([this, drop, dropLabel](bool ok, const std::string& message) {
            AfterLiveJastipCreate(ok, message, drop, dropLabel);
        }));
}

void PibboCommerceHubModal::AfterLiveJastipCreate(bool ok, const std::string& message, const PibboRidePoint& drop,
                                                  const std::string& dropLabel)
{
    if (ok)
    {
        PibboGpsTrackerSystem::TrackPibboRide(dropLabel, drop.Lat, drop.Lon);
        _jastipTab = JastipTab::Order;
        RebuildAll();
    }
    LiveToast(ok, message);
}

// Buy

void PibboCommerceHubModal::BuildJastipBuySection()
{
    const bool partnerMode = _storeMode == JastipStoreMode::PartnerPibboShop;
    Node& modeRow = MakeHRow(*_bodyParent, "StoreModeRow", TouchMin, GapMin, true);
    const auto chooseMode = [this](JastipStoreMode mode) {
        return [this, mode] {
            PibboSfx::PlayTap();
            _storeMode = mode;
            RebuildAll();
        };
    };
    MakeFlexBtn(modeRow, "PartnerModeBtn", T("Partner Store", "Toko Mitra"), partnerMode ? MintAccent : SoftRowBg,
                NavyInk, TabFontSize, TouchMin, chooseMode(JastipStoreMode::PartnerPibboShop));
    MakeFlexBtn(modeRow, "MallModeBtn", T("Mall / Any Store", "Mall / Bebas"), partnerMode ? SoftRowBg : SunnyGold,
                NavyInk, TabFontSize, TouchMin, chooseMode(JastipStoreMode::NonPartnerMall));

    std::string summary;
    std::string merchant;
    PartnerCartLines cart;
    if (partnerMode)
    {
        const std::vector<JastipPartnerDto> stores = GetPartnerStores();
        const JastipPartnerDto* store = GetSelectedPartner(stores);
        cart = BuildPartnerStoreBuyBody(stores, store);
        summary = cart.Summary;
        merchant = store && store->Name ? *store->Name : "PibboShop Partner";
    }
    else
    {
        BuildNonPartnerMallBuyBody();
        summary = Text::Trim(_mallItemsList);
        if (summary.empty())
            summary = "Mall Buy-For-Me";
        merchant = Text::Trim(_mallStoreName);
        if (merchant.empty())
            merchant = _mallStoreLocLabel;
    }

    BuildBuyDropoffCard();
    BuildParcelSizeRow();
    BuildDeliveryWindowRow();
    BuildAssetSelectorRow();
    BuildRateLine();
    MakeFullCta(T("Order Jastip  -  ", "Pesan Jastip  -  ") + FormatShortPrice(_currentQuote), MintAccent, NavyInk,
                [this, summary, merchant, lines = std::move(cart.Lines), subtotal = cart.SubtotalKusdUnits] {
                    PlaceBuyOrder(summary, merchant, lines, subtotal);
                });
}

void PibboCommerceHubModal::PlaceBuyOrder(const std::string& summary, const std::string& merchant,
                                          const std::vector<JastipCartLineInput>& lines, std::int64_t subtotalKusdUnits)
{
    const bool partnerMode = _storeMode == JastipStoreMode::PartnerPibboShop;
    const auto refuse = [this](const std::string& message) {
        PibboSfx::PlayError();
        SetToast(message, true);
    };
    std::optional<JastipPartnerDto> store;
    if (partnerMode)
    {
        const std::vector<JastipPartnerDto> stores = GetPartnerStores();
        if (const JastipPartnerDto* selected = GetSelectedPartner(stores))
            store = *selected;
        if (!store)
            return refuse(T("No partner store available.", "Toko mitra belum tersedia."));
        if (!store->IsOpen)
            return refuse(T("This store is closed. Switch store.", "Toko sedang tutup. Ganti toko."));
        if (lines.empty())
            return refuse(T("Add at least 1 item to your cart.", "Tambahkan minimal 1 item ke keranjang."));
    }
    else if (Text::IsBlank(_mallStoreName))
        return refuse(T("Enter store name first.", "Isi nama toko terlebih dahulu."));
    else if (Text::IsBlank(_mallItemsList))
        return refuse(T("Enter items to buy first.", "Isi daftar barang yang dibeli."));

    const PibboRidePoint drop = _destPoint ? *_destPoint : CurrentPickupPoint();
    double storeLat = _mallStoreLat;
    double storeLon = _mallStoreLon;
    if (store)
    {
        storeLat = store->Lat != 0 ? store->Lat : _mallStoreLat;
        storeLon = store->Lon != 0 ? store->Lon : _mallStoreLon;
    }
    const int distanceM = OrderDistanceM(
        double(float(PibboCommerceEngine::HaversineKm(storeLat, storeLon, drop.Lat, drop.Lon) * BuyRoadMetresPerKm)));
    const std::string buyNote = Text::Trim(_buyOrderNote);
    const std::string dropText = Text::Trim(_dropNoteText);
    const std::string dropNote = buyNote.empty() ? dropText : dropText.empty() ? buyNote : buyNote + " | " + dropText;
    const std::string dropLabel = JastipDropLabel();

    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (!JastipLive() || !engine)
        return LockDemoOrder(merchant, dropLabel, summary, merchant, JastipServiceKind::BuyForMe, summary);

    const PibboVehicleType vehicle =
        PibboCommerceEngine::DimensionRequiresCar(_dimension) ? PibboVehicleType::Mobil : _vehicle;
    const std::int64_t ceiling =
        _currentQuote ? _currentQuote->ItemCeilingKusdUnits : std::max(MinBuyCeilingUnits, subtotalKusdUnits);
    SetLoading(T("Creating Jastip order...", "Membuat order Jastip..."));
    engine->CreateLiveJastipOrder(store ? store->Id : std::string(), merchant, dropLabel, summary, vehicle, distanceM,
                                  ceiling, storeLat, storeLon, drop.Lat, drop.Lon,
                                  _currentQuote ? _currentQuote->DeliveryFeeKusdUnits : DefaultDeliveryFeeUnits,
                                  _currentQuote ? _currentQuote->JastipServiceFeeKusdUnits : DefaultServiceFeeUnits,
                                  PaymentAssetName(_token), store ? std::optional(lines) : std::nullopt, dropNote,
                                  Guarded([this, drop, dropLabel](bool ok, const std::string& message) {
                                      AfterLiveJastipCreate(ok, message, drop, dropLabel);
                                  }));
}

// Mall mode

void PibboCommerceHubModal::BuildNonPartnerMallBuyBody()
{
    Node& warn = MakeRoundedPanel(*_bodyParent, "MallWarning", MallWarnFill, {22, 22, 16, 16}, 0);
    MakeBlockText(warn, "Warn",
                  T("Non-partner: helper advances cash at cashier; max $25 ($100 after 3 trips)",
                    "Non-mitra: kurir talangi tunai di kasir; maks $25 ($100 setelah 3 trip)"),
                  36, _nunito, MallWarnInk, 96, Align::Left);

    InputField& storeName =
        MakeTallInput(*_bodyParent, "MallStoreIn", _mallStoreName,
                      T("Store name (e.g. Grand Mall Bakery)...", "Nama toko (mis. Bakery Mall)..."), TouchMin, true);
    KeepText(storeName, _mallStoreName);

    Node& location = MakeRoundedPanel(*_bodyParent, "MallLocation", SoftRowBg, {22, 22, 18, 18}, 12);
    MakeBlockText(location, "Caption", T("STORE LOCATION (MALL / MARKET)", "LOKASI TOKO (MALL / PASAR)"), 36, _fredoka,
                  StoreCaptionInk, 48, Align::Left);
    MakeBlockText(location, "Label", _mallStoreLocLabel, 38, _nunito, NavyInk, 52, Align::Left);
    Node& buttons = MakeHRow(location, "MallLocButtons", TouchMin, GapMin, true);
    MakeFlexBtn(buttons, "CycleMallBtn", T("Cycle Mall", "Ganti Mall"), SunnyGold, NavyInk, BodyFontSize, TouchMin,
                [this] {
                    PibboSfx::PlayTap();
                    const auto& presets = PibboCommerceEngine::BatamDestinations();
                    _mallStorePresetIdx = (_mallStorePresetIdx + 1) % int(presets.size());
                    const PibboLocationPreset& preset = presets[std::size_t(_mallStorePresetIdx)];
                    _mallStoreLat = preset.Lat;
                    _mallStoreLon = preset.Lon;
                    _mallStoreLocLabel = preset.Name;
                    RebuildAll();
                });
    MakeFlexBtn(buttons, "PickMallBtn", T("Pick on Map", "Pilih Peta"), SkyPrimary, NavyInk, BodyFontSize, TouchMin,
                [this] {
                    PibboSfx::PlayTap();
                    OpenMallStoreMapPicker();
                });

    InputField& items =
        MakeTallInput(*_bodyParent, "MallItemsIn", _mallItemsList,
                      T("Items to buy (e.g. 2x Matcha Cake)...", "Daftar barang yang dibeli..."), TouchMin, true);
    KeepText(items, _mallItemsList);

    Node& budget = MakeRoundedPanel(*_bodyParent, "BudgetCard", BudgetFill, {22, 22, 18, 18}, 12);
    Node& budgetRow = MakeHRow(budget, "BudgetRow", TouchMin, GapMin, false);
    InputField& budgetIn =
        MakeTallInput(budgetRow, "BudgetIn", _budgetInputText, "Budget KUSD (e.g. 8.00)", TouchMin, true);
    budgetIn.OnEndEdit.Subscribe(this, [this](const std::string& text) {
        _budgetInputText = Text::Trim(text);
        const std::optional<double> kusd = ParseDouble(Text::Replace(_budgetInputText, ",", "."));
        if (kusd && *kusd >= MinBudgetKusd)
        {
            _nonPartnerEstKusdUnits = std::min(MaxBudgetUnits, RoundToInt64(*kusd * KusdUnitsPerKusd));
            _budgetInputText = BudgetText(_nonPartnerEstKusdUnits);
        }
        RebuildAll();
    });
    const auto step = [this](std::int64_t delta) {
        return [this, delta] {
            PibboSfx::PlayTap();
            _nonPartnerEstKusdUnits = std::clamp(_nonPartnerEstKusdUnits + delta, MinBudgetUnits, MaxBudgetUnits);
            _budgetInputText = BudgetText(_nonPartnerEstKusdUnits);
            RebuildAll();
        };
    };
    MakeFixedBtn(budgetRow, "BudgetMinus", "-2", Color::White, NavyInk, 42, TouchMin, TouchMin, step(-BudgetStepUnits));
    MakeFixedBtn(budgetRow, "BudgetPlus", "+2", SunnyGold, NavyInk, 42, TouchMin, TouchMin, step(BudgetStepUnits));
    const std::int64_t ceiling = _currentQuote ? _currentQuote->ItemCeilingKusdUnits : 0;
    std::string note = T("Max Ceiling (+10%): ", "Batas Maks (+10%): ") + PibboCommerceEngine::FormatKusd(ceiling);
    if (ceiling > NewHelperCeilingUnits)
        note += T(" (> $25 requires 3+ trips)", " (> $25 perlu 3+ trip)");
    MakeBlockText(budget, "Ceiling", note, 36, _nunito, CeilingInk, 96, Align::Left);
}

void PibboCommerceHubModal::OpenMallStoreMapPicker()
{
    const PibboRidePoint start(_mallStoreLat, _mallStoreLon, _mallStoreLocLabel, PibboRidePointSource::Map);
    const std::string title = T("Choose Store Location", "Pilih Lokasi Toko");
    const auto onPicked = Guarded([this](const PibboRidePoint& point) {
        _mallStoreLat = point.Lat;
        _mallStoreLon = point.Lon;
        _mallStoreLocLabel =
            Text::IsBlank(point.Label) ? Format("Store ({0:F4}, {1:F4})", point.Lat, point.Lon) : point.Label;
        RecomputeQuote();
        RebuildAll();
    });
    const auto onClosed = Guarded([this] { GetNode().SetActive(true); });
    const std::optional<PibboRidePoint> other = _destPoint;
    GetNode().SetActive(false);
    PibboRideWorldPicker::Open(
        title, start, onPicked,
        [title, start, other, onPicked, onClosed] {
            PibboRideMapPicker::Open(title, start, other, nullptr, onPicked, onClosed);
        },
        onClosed);
}

// Shared rows

void PibboCommerceHubModal::BuildBuyDropoffCard()
{
    Node& card = MakeRoundedPanel(*_bodyParent, "BuyDropoffCard", SoftRowBg, {22, 22, 18, 18}, 12);
    MakeBlockText(card, "Caption", T("DELIVERY DESTINATION", "ALAMAT ANTAR"), 36, _fredoka, CoralPop, 48, Align::Left);
    Node& row = MakeHRow(card, "DropRow", TouchMin, GapMin, false);
    InputField& dest =
        MakeTallInput(row, "DropIn", _destText, T("Drop-off address...", "Alamat antar..."), TouchMin, true);
    KeepText(dest, _destText);
    // The map picker plays its own sound.
    MakeFixedBtn(
        row, "DropMapBtn", T("Map", "Peta"), SkyPrimary, NavyInk, 36, SideButtonWidth, TouchMin,
        [this] { OpenMapPicker(false); }, TilePlush);
    MakeFixedBtn(
        row, "DropPresetBtn", T("Preset", "Pilih"), SunnyGold, NavyInk, 36, SideButtonWidth, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            NextPreset();
        },
        TilePlush);
    InputField& note = MakeTallInput(
        card, "DropNoteIn", _dropNoteText,
        T("Drop note (e.g. Gate 2 / Lobby)...", "Catatan antar (mis. Gerbang 2 / Lobi)..."), TouchMin, true);
    KeepText(note, _dropNoteText);
}

void PibboCommerceHubModal::BuildParcelSizeRow()
{
    Node& row = MakeHRow(*_bodyParent, "ParcelSizeRow", TouchMin, GapMin, true);
    static constexpr std::array<JastipDimensionClass, 4> Sizes{
        JastipDimensionClass::Small_S, JastipDimensionClass::Medium_M, JastipDimensionClass::Large_L,
        JastipDimensionClass::Jumbo_XL};
    for (const JastipDimensionClass size : Sizes)
    {
        const bool car = PibboCommerceEngine::DimensionRequiresCar(size);
        const Color fill = _dimension != size ? SoftRowBg : car ? SunnyGold : MintAccent;
        const std::string code = PibboCommerceEngine::GetDimensionShortCode(size);
        MakeFlexBtn(row, "Size_" + code, code, fill, NavyInk, 36, TouchMin, [this, size, car] {
            PibboSfx::PlayTap();
            _dimension = size;
            if (car)
                _vehicle = PibboVehicleType::Mobil;
            RebuildAll();
        });
    }
}

void PibboCommerceHubModal::BuildDeliveryWindowRow()
{
    Node& row = MakeHRow(*_bodyParent, "DeliveryWindowRow", TouchMin, GapMin, true);
    const auto choose = [this](JastipDeliveryWindow window) {
        return [this, window] {
            PibboSfx::PlayTap();
            _window = window;
            RebuildAll();
        };
    };
    const bool express = _window == JastipDeliveryWindow::ExpressNow;
    MakeFlexBtn(row, "ExpressBtn", T("Express Now", "Kilat Sekarang"), express ? SkyPrimary : SoftRowBg, NavyInk,
                TabFontSize, TouchMin, choose(JastipDeliveryWindow::ExpressNow));
    MakeFlexBtn(row, "SaverBtn", T("Saver (-18%)", "Hemat (-18%)"), express ? SoftRowBg : SunnyGold, NavyInk,
                TabFontSize, TouchMin, choose(JastipDeliveryWindow::ScheduledSaver));
}
} // namespace ZuviQuest::UI
