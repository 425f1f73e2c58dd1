/*
 * Builds the start page from the engine's active order and the ride progress held by
 * PibboRideLive. PibboParcelFlow decides whether the order is shown and supplies its step, code
 * and updates, while the code here lays them out. Taps leave the page by writing the target into
 * the shared hub state and rebuilding, or through the hub's OpenService. Times are unix seconds,
 * measured against Now().
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Home.h"
#include "Engine/Core/Format.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The home view: the order under way or the courier banner, the four services, the latest updates and the player's
// ride progress.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color OrderCardColor{0.88f, 0.97f, 1, 1};
constexpr float TileHeight = 210;
constexpr float TileIconSize = 110;
constexpr int HomeUpdates = 3;
/// How long the newest update counts as live.
constexpr std::int64_t LiveUpdateSeconds = 300;

constexpr auto IconMotor = "PibboGo/Phase4/Icon_PibboRideMotor";
constexpr auto IconCar = "PibboGo/Phase4/Icon_PibboRideCar";
constexpr auto IconBag = "PibboGo/Phase4/Icon_PibboJastipBag";
constexpr auto IconShop = "PibboGo/Icon_Shop";
} // namespace

void PibboCommerceHubModal::HomeView::BuildHomeSection()
{
    const PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    const OrderPtr ord = engine ? engine->ActiveOrder() : nullptr;
    // The pointer may be null here, and the functions in this branch dereference it without a
    // test. ShowOnHome therefore has to answer false when there is no order.
    if (PibboParcelFlow::ShowOnHome(ord.get(), Now()))
    {
        BuildActiveOrderCard(ord);
        BuildServicesRow();
        BuildRecentUpdates(ord, HomeUpdates);
    }
    else
    {
        _hub.BuildHeroCard(_hub.Body(), PibboCourierHero::Pose::Ready,
                           T("Pibbo is ready to deliver!", "Pibbo siap antar paketmu!"), true);
        BuildServicesRow();
    }
    BuildPlayCard();
}

// Needs a non-null order. The whole card is one button that leads to the order tab of the order's
// service.
void PibboCommerceHubModal::HomeView::BuildActiveOrderCard(const OrderPtr& ord)
{
    const int step = PibboParcelFlow::StepOf(ord.get(), Now());
    const bool parcel = PibboParcelFlow::IsParcel(ord.get());
    const bool inReview = ord->Stage == PibboEscrowStage::DisputeFrozen;

    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "ActiveOrderCard", OrderCardColor, {24, 24, 20, 20}, 14);
    // The service is copied into the handler instead of the order. Both tab fields are set because
    // only one of them matters for the chosen service, and this way the handler need not tell them
    // apart.
    OnClick(card.GetOrAdd<Button>(), [this, service = ord->ServiceType] {
        PibboSfx::PlayTap();
        _state.Home = false;
        _state.Service = service;
        _state.ActiveRideTab = RideTab::Order;
        _state.ActiveJastipTab = JastipTab::Order;
        _hub.RebuildAll();
    });

    Node& top = MakeHRow(card, "Top", 72, 24, false);
    UiLabel& code = _hub.MakeFlexText(top, "Code", PibboParcelFlow::DisplayCode(ord.get()), 44, HeadingFont(), NavyInk,
                                      Align::Left);
    Ui::SetLayout(code, {.flexibleWidth = 1});
    // A frozen dispute hides the step label, whatever step the order had reached. Otherwise step 0
    // is gold and later steps are mint.
    if (inReview)
        _hub.MakePill(top, T("In review", "Ditinjau"), CoralPop, 300);
    else
        _hub.MakePill(top, PibboParcelFlow::StepLabel(step, !parcel), step == 0 ? SunnyGold : MintAccent, 300);

    const std::string created = Clock(ord->CreatedUnix);
    std::string times;
    if (step == PibboParcelFlow::StepDelivered)
    {
        // A delivered order without a recorded delivery time shows the current time as its
        // arrival.
        const std::string arrived = Clock(ord->DeliveredUnix > 0 ? ord->DeliveredUnix : Now());
        times = T("Ordered ", "Dipesan ") + created + T("  •  Arrived ", "  •  Tiba ") + arrived;
    }
    else
    {
        // The estimate counts from the creation of the order, not from now, and takes at least one
        // minute. An order created at 36,000 with 25 minutes gives 36,000 + 1,500 = 37,500; with 0
        // minutes it gives 36,060. The minutes are widened to 64 bits before the multiplication.
        const std::string eta = Clock(ord->CreatedUnix + std::int64_t(std::max(1, ord->EtaMinutes)) * 60);
        times = T("Ordered ", "Dipesan ") + created + T("  •  Arrives ~", "  •  Tiba ~") + eta;
    }
    _hub.MakeBlockText(card, "Times", times, 36, BodyFont(), SlateInk, 56, Align::Left);
    _hub.MakeBlockText(card, "Route", ord->OriginName + "  >  " + ord->DestinationName, 36, BodyFont(), SlateInk, 56,
                       Align::Left);
    _hub.BuildProgressLine(card, step, inReview, !parcel, ord->OrderId);
}

void PibboCommerceHubModal::HomeView::BuildServicesRow()
{
    _hub.MakeBlockText(_hub.Body(), "ServicesTitle", T("Services", "Layanan"), 40, HeadingFont(), NavyInk, 52,
                       Align::Left);
    Node& row = MakeHRow(_hub.Body(), "Services", TileHeight, 24, true);
    // Ride tiles fix the vehicle and pass Send merely to fill the tab argument.
    const auto ride = [this](PibboVehicleType vehicle) {
        return [this, vehicle] { _hub.OpenService(PibboServiceType::Ride, vehicle, JastipTab::Send); };
    };
    // Jastip tiles fix the tab and hand on the vehicle in the hub state, read at the time of the
    // tap and not when the row is built.
    const auto jastip = [this](JastipTab tab) {
        return [this, tab] { _hub.OpenService(PibboServiceType::Jastip, _state.Vehicle, tab); };
    };
    AddServiceButton(row, "PibboRide", IconMotor, SkyPrimary, ride(PibboVehicleType::Motor));
    AddServiceButton(row, T("PibboCar", "PibboMobil"), IconCar, SkyPrimary, ride(PibboVehicleType::Mobil));
    AddServiceButton(row, "PibboSend", IconBag, MintAccent, jastip(JastipTab::Send));
    AddServiceButton(row, "Jastip", IconShop, SunnyGold, jastip(JastipTab::Buy));
}

void PibboCommerceHubModal::HomeView::AddServiceButton(Node& row, const std::string& label, std::string_view icon,
                                                       Color bg, std::function<void()> open)
{
    // The node name contains the translated label, so it differs by language: Svc_PibboCar or
    // Svc_PibboMobil. Do not look a tile up by a fixed name.
    const LabelledButton tile = _hub.MakeFlexBtn(
        row, "Svc_" + label, label, bg, NavyInk, 36, TileHeight,
        [open = std::move(open)] {
            PibboSfx::PlayTap();
            open();
        },
        TilePlush);
    if (UiLabel* text = tile.label)
    {
        // The label is confined to the first 0.34 of the tile height, about 71 of 210. The icon is
        // centred at 0.66, about 139, and with its size of 110 spans roughly 84 to 194, so the two
        // do not overlap. Check this again when changing TileHeight or TileIconSize.
        Ui::RectOf(*text).Place(Ui::Span({0, 0}, {1, 0.34f}, {4, 6}, {-4, 0}));
        text->SetSingleLine();
    }
    Ui::Icon(tile.button, "Icon", PibboAssets::LoadSprite(icon),
             Ui::At({0.5f, 0.66f}, {0, 0}, {TileIconSize, TileIconSize}));
}

// Shows at most max rows and adds nothing when there are no updates. Five updates with a max of 3
// give three rows and the button for the rest; exactly three give no button.
void PibboCommerceHubModal::HomeView::BuildRecentUpdates(const OrderPtr& ord, int max)
{
    const std::int64_t now = Now();
    const std::vector<PibboOrderUpdate> updates = PibboParcelFlow::Updates(ord.get(), now);
    if (updates.empty())
        return;
    Node& panel = _hub.MakeRoundedPanel(_hub.Body(), "RecentUpdates", SoftRowBg, {24, 24, 18, 18}, 16);
    _hub.MakeBlockText(panel, "Title", T("Recent updates", "Kabar terbaru"), 40, HeadingFont(), NavyInk, 56,
                       Align::Left);
    const bool open = ord->Stage != PibboEscrowStage::Completed && ord->Stage != PibboEscrowStage::DisputeFrozen;
    // Only the first row can be live, and only while the order is neither completed nor in
    // dispute. An age of 299 seconds still counts, 300 does not. The index test comes first, so
    // the other rows skip the age check.
    for (int i = 0; i < std::min<int>(max, int(updates.size())); ++i)
        AddUpdateRow(panel, updates[std::size_t(i)], i == 0 && open && now - updates[0].AtUnix() < LiveUpdateSeconds);
    if (int(updates.size()) > max)
        _hub.MakeFlexBtn(
            panel, "AllUpdates", T("See all", "Lihat semua"), SkyPrimary, NavyInk, TabFontSize, TouchMin,
            [this, ord] {
                PibboSfx::PlayTap();
                ShowAllUpdatesSheet(ord);
            },
            TilePlush);
}

void PibboCommerceHubModal::HomeView::AddUpdateRow(Node& parent, const PibboOrderUpdate& update, bool live)
{
    Node& row = MakeHRow(parent, "Update", 104, 24, false);
    UiLabel& time = _hub.MakeFlexText(row, "Time", Clock(update.AtUnix()), 36, HeadingFont(), SlateInk, Align::Left);
    // The fixed width lines the texts up in one column across rows; the text takes the remaining
    // space.
    Ui::SetLayout(time, {.width = 120});
    UiLabel& text = _hub.MakeFlexText(row, "Text", PibboLocale::T(update.TextEn(), update.TextId()), 36, BodyFont(),
                                      NavyInk, Align::Left);
    Ui::SetLayout(text, {.flexibleWidth = 1});
    if (live)
        _hub.MakePill(row, "Live", MintAccent, 130);
}

void PibboCommerceHubModal::HomeView::ShowAllUpdatesSheet(const OrderPtr& ord)
{
    Node& card = _hub.OpenSheet("UpdatesSheet");
    _hub.MakeBlockText(card, "Title", T("All updates", "Semua kabar"), 40, HeadingFont(), NavyInk, 52, Align::Center);
    // The updates are computed again for the current time, so the sheet can differ from the panel
    // it was opened from. Rows here carry no live mark.
    for (const PibboOrderUpdate& update : PibboParcelFlow::Updates(ord.get(), Now()))
        AddUpdateRow(card, update, false);
    _hub.AddSheetClose(card);
}

void PibboCommerceHubModal::HomeView::BuildPlayCard()
{
    const PibboRideLive* live = _state.PlayLive.Get();
    // No card appears until there is a live ride object with a progress answer.
    if (!live || !live->LastPlay())
        return;
    const RidePlayResponse& play = *live->LastPlay();
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "PlayCard", PlayCardFill, {24, 24, 18, 18}, 10);
    _hub.MakeBlockText(card, "Title", T("Your progress", "Progres kamu"), 40, HeadingFont(), NavyInk, 52, Align::Left);
    // Trips as rider and as driver are added: 4 and 3 show as 7 trips.
    _hub.MakeBlockText(card, "Trips",
                       Format(T("{0} trips  •  {1}-day streak", "{0} trip  •  streak {1} hari"),
                              play.RidesAsRider + play.RidesAsDriver, play.StreakDays),
                       36, HeadingFont(), NavyInk, 56, Align::Left);
    _hub.MakeBlockText(card, "Xp",
                       Format(T("XP today: {0}/{1}", "XP hari ini: {0}/{1}"), play.XpToday, play.XpDailyCap), 36,
                       BodyFont(), SlateInk, 56, Align::Left);
}
} // namespace ZuviQuest::UI
