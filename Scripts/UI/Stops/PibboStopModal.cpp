/*
 * Builds and refreshes the stop card: a fixed header and footer around a scrolling body that holds
 * the aura strip, the spin card, the daily card and the relic stall. Show opens the screen, stores
 * the stop's data and only then calls BuildUI, because the builders read those fields. The
 * builders keep references to their widgets, and the Refresh methods write into them: first at the
 * end of BuildUI, later from OnUpdate's tick or after a purchase. Points and owned counts are read
 * afresh from PibboCareSystem each time, so the card keeps no balance of its own.
 */
#include "Scripts/UI/Stops/PibboStopModal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/ScrollView.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Stops/StopCardLayout.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float BackdropTargetAlpha = 0.68f;
constexpr Color AuraActiveFill{0.82f, 0.98f, 0.91f, 1};
constexpr Color AuraActiveOutline{0.10f, 0.68f, 0.52f, 1};
constexpr float InfoButtonSize = 84;
constexpr float StallHeaderH = 54;
// Item id and top edge within the relic group. Rows are RelicRowH (192) high with a Gap of 24, so
// the second starts at 72 + 192 + 24 = 288 and ends at 480, which is RelicGroupH. Another row
// needs a taller group.
constexpr std::array RelicIds{std::pair{"batam_sunset", 72.0f}, std::pair{"starlight_elixir", 288.0f}};

// The 2 minutes and 45 m are written out in both languages, so they must be edited by hand when
// SpinCooldownSeconds or MaxSpinDistanceMeters changes.
std::string InfoBody()
{
    return T("• PibboStops are lantern monuments at real-world landmarks.",
             "• PibboStop adalah monumen lentera di titik-titik dunia nyata.") +
           "\n\n" +
           T("• Spin PibboSpin for free every 2 minutes (within 45 m) to get XP and 1 random Pibbo Food.",
             "• Putar PibboSpin gratis setiap 2 menit (jarak maks 45 m) untuk dapat XP dan 1 Pibbo Food acak.") +
           "\n\n" +
           T("• Daily PTS: check in at a verified ZuviPoint once per day. PTS are confirmed by the server.",
             "• PTS Harian: check-in di ZuviPoint terverifikasi sekali sehari. PTS dikonfirmasi oleh server.") +
           "\n\n" +
           T("• +25% Social Aura XP activates when another explorer is nearby.",
             "• Aura Sosial +25% XP aktif jika ada explorer lain di dekatmu.") +
           "\n\n" +
           T("• Rare relics below are Pibbo Food for every Pibbo character.",
             "• Koleksi langka di bawah adalah Pibbo Food untuk semua karakter Pibbo.");
}

/// The band at the top of the screen that a notch covers, in canvas units of a root `rootHeight` high.
float ComputeSafeTopInset(float rootHeight)
{
    const float screenHeight = float(Screen::Height());
    if (screenHeight <= 0)
        return 0;
    // Screen y grows upwards, so the covered band lies above the safe area's maximum. With a
    // screen 2400 pixels high, a safe top at 2280 and a root 2000 units high, the band is 120
    // pixels and the inset 120 * 2000 / 2400 = 100 units.
    const float band = screenHeight - Screen::SafeArea().Max().y;
    return band > 0 ? band * rootHeight / screenHeight : 0;
}

SpritePtr LoadRelicSprite(std::string_view itemId)
{
    return PibboAssets::LoadSprite(itemId == "starlight_elixir" ? "PibboGo/Phase3/Icon_EvolutionStar"
                                                                : "PibboGo/Phase3/Icon_PibboStop",
                                   "PibboGo/Icon_Bag");
}

// Without a care system this gives 0, so the balance reads zero instead of the card failing to
// build.
int CarePoints()
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    return care ? care->Points() : 0;
}

std::string BalanceText()
{
    return Format(T("Balance: {0:N0} PTS", "Saldo: {0:N0} PTS"), CarePoints());
}

int VisibleExplorers()
{
    const PibboNearbySocialSystem* radar = PibboNearbySocialSystem::Instance();
    return radar ? radar->VisibleNearbyCount() : 0;
}
} // namespace

void PibboStopModal::Show(std::string stopName, bool isHub, std::optional<Vec3> worldPosition,
                          std::optional<std::string> zuviPointId)
{
    PibboStopModal* card = Open();
    if (!card)
        return;
    // Trimming only decides whether the name is blank; any other name is stored with its spaces as
    // given.
    card->_stopName = Text::Trim(stopName).empty() ? DefaultStopName : std::move(stopName);
    card->_isHub = isHub;
    card->_stopWorldPos = worldPosition;
    card->_zuviPointId = std::move(zuviPointId);
    card->BuildUI();
}

std::string PibboStopModal::RelicStats(std::string_view description)
{
    constexpr std::string_view Separator = " • ";
    const std::size_t separator = description.find(Separator);
    // Cuts at the first separator only: "A • B • C" gives "B • C". A description without one is
    // returned whole, trimmed.
    return Text::Trim(separator == std::string_view::npos ? description
                                                          : description.substr(separator + Separator.size()));
}

void PibboStopModal::BuildUI()
{
    AddScrim(DeepScrim);
    // While the root has no height of its own, the screen's pixel height stands in, and the inset
    // is then in pixels too.
    const float rootHeight = Ui::RectOf(*this).Height() > 0 ? Ui::RectOf(*this).Height() : float(Screen::Height());
    const float safeTop = ComputeSafeTopInset(rootHeight);
    // A root of 2200 units with an inset of 100 leaves 2200 - 100 - 24 - 160 = 1916, and the body
    // gets 1916 - 286 - 104 = 1526 of it. On a very low root the minimum of 990 wins over the
    // reserve at the bottom.
    const float cardHeight = Clamp(rootHeight - safeTop - CardTopGap - CardBottomReserve, CardMinH, CardDesignH);

    Node& card = Panel(*this, "StopCard", {.color = CreamCard, .radius = 44, .outline = 4.5f},
                       Ui::Pinned(Anchor::Top, {0, -(safeTop + CardTopGap)}, {CardW, cardHeight}))
                     .GetNode();
    // Must precede AnimateIn, which moves the card registered here.
    SetCard(card);
    _card = card;
    _header = Ui::Box(card, "Header", StopCard::At(0, 0, CardW, HeaderH));
    _body = Ui::Box(card, "Body", StopCard::At(0, HeaderH, CardW, cardHeight - HeaderH - FooterH));
    _footer = Ui::Box(card, "Footer", StopCard::At(0, cardHeight - FooterH, CardW, FooterH));
    BuildHeader(*_header);
    BuildBody(*_body);
    BuildFooter(*_footer);

    // These fill widgets that the builders have just made, so they cannot run earlier. The first
    // tick is then due a full interval later.
    RefreshSpinState();
    RefreshDailyCard(true);
    RefreshRelicRows();
    _nextTick = Time::UnscaledPrecise() + RefreshSeconds;
    AnimateIn(BackdropTargetAlpha);
}

void PibboStopModal::BuildHeader(Node& header)
{
    Ui::Icon(header, "StopIcon", PibboAssets::LoadSprite("PibboGo/Phase3/Icon_PibboStop", "PibboGo/Icon_Shop"),
             StopCard::At(Pad, Pad, 144, 144));
    StopCard::Text(header, "Tag",
                   _isHub ? T("PIBBOHUB MONUMENT", "MONUMEN PIBBOHUB") : T("PIBBOSTOP LANTERN", "LENTERA PIBBOSTOP"),
                   SingleLine(HeadingStyle(MinFont, MintInk, Align::Left)), StopCard::At(204, Pad, 432, 144));
    // Centres the 84-unit button in a 144-unit slot: the inset is 30, which puts it level with the
    // stop icon and the close button.
    const float inset = (144 - InfoButtonSize) / 2;
    PibboInfoPopup::CreateCircleButton(header, "StopInfoBtn", T("WHAT IS A PIBBOSTOP?", "APA ITU PIBBOSTOP?"),
                                       InfoBody(),
                                       StopCard::At(660 + inset, Pad + inset, InfoButtonSize, InfoButtonSize));
    OnClick(PlushButton(header, "CloseBtn", "X", CoralPop, {.textColor = Color::White, .fontSize = 44, .radius = 40},
                        Ui::Floating(StopCard::At(828, Pad, 144, 144))),
            [this] { Close(); });
    StopCard::Text(header, "Title", _stopName, SingleLine(HeadingStyle(48)), StopCard::At(Pad, 204, InnerW, 62));
}

// The sections stand at fixed offsets, not in a column: the strip ends at 8 + 96 = 104, the spin
// card starts 24 below at 128, and the daily card at 128 + 624 + 24 = 776. A change to one height
// means moving all that follows.
void PibboStopModal::BuildBody(Node& body)
{
    ScrollView& scroll = Ui::Scroll(body, "Scroll", {.sensitivity = 40, .column = false});
    scroll.HasInertia = true;
    Node& content = scroll.Content();
    _content = Ui::RectOf(content);
    BuildAuraStrip(content);
    BuildSpinCard(content);
    BuildDailyCard(content);
    BuildRelicGroup(content);
}

void PibboStopModal::BuildAuraStrip(Node& content)
{
    // Read once: the aura's effect on a spin is decided when the wheel stops.
    const int explorers = VisibleExplorers();
    const bool active = explorers > 0;
    UiImage& strip = Panel(content, "SocialAura",
                           {.color = active ? AuraActiveFill : SoftRowBg,
                            .outline = 2.5f,
                            .outlineColor = active ? AuraActiveOutline : MistOutline,
                            .hit = false},
                           StopCard::At(Pad, BodyTopPad, InnerW, AuraH));
    const std::string text =
        active ? Format(T("SOCIAL AURA +25% XP ACTIVE • {0} nearby", "AURA SOSIAL +25% XP AKTIF • {0} di dekatmu"),
                        explorers)
               : T("Social Aura +25% XP when explorers are near", "Aura Sosial +25% XP saat ada explorer dekat");
    StopCard::Text(strip, "Text", text, SingleLine(HeadingStyle(MinFont, NavyInk, Align::Center)), Ui::Fill({24, 0}));
}

void PibboStopModal::BuildRelicGroup(Node& content)
{
    // Leaves room for the daily card at its full height: 776 + 386 + 24 = 1186.
    Node& group = Ui::Box(content, "RelicGroup", StopCard::At(0, DailyCardY + DailyFullH + Gap, CardW, RelicGroupH));
    _relicGroup = Ui::RectOf(group);
    StopCard::Text(group, "StallHeader", T("RARE PIBBOSTOP RELICS", "KOLEKSI LANGKA PIBBOSTOP"), HeadingStyle(40),
                   StopCard::At(Pad, 0, InnerW, StallHeaderH));
    for (const auto& [itemId, y] : RelicIds)
        BuildRelicRow(group, itemId, y);
}

void PibboStopModal::BuildRelicRow(Node& group, std::string_view itemId, float y)
{
    // An id that the shop does not know gets no row, and its place stays empty because the other
    // row's position is fixed.
    const PibboCareSystem::ShopItemDef* item = PibboCareSystem::TryGetItem(itemId);
    if (!item)
        return;
    UiImage& row = Panel(group, "Stall_" + std::string(itemId),
                         {.color = SoftRowBg, .radius = 28, .outline = 2.5f, .outlineColor = SoftBorder},
                         StopCard::At(Pad, y, InnerW, RelicRowH));
    Ui::Icon(row, "ItemIcon", LoadRelicSprite(itemId), StopCard::At(24, 36, 120, 120));
    UiLabel& title =
        StopCard::Text(row, "Title", item->Name, SingleLine(HeadingStyle(40)), StopCard::At(168, 36, 504, 54));
    StopCard::Text(row, "Stats", RelicStats(item->Description), SingleLine(BodyStyle(MinFont, StoneInk)),
                   StopCard::At(168, 102, 504, 54));
    Button& buy = StopCard::Button(row, "BuyBtn", Format("{0} PTS", item->CostPts), MintAccent, MinFont,
                                   StopCard::At(696, 24, 216, 144));
    // The handler owns a copy of the id, since the view passed in need not outlive this call.
    OnClick(buy, [this, id = std::string(itemId)] { OnBuyClicked(id); });
    _relicRows.push_back({std::string(itemId), title, buy});
}

void PibboStopModal::BuildFooter(Node& footer)
{
    _footerText =
        StopCard::Text(footer, "PtsFooter", BalanceText(), SingleLine(HeadingStyle(40, SeaInk, Align::Center)),
                       StopCard::At(Pad, 24, InnerW, 56));
}

// Switches the contents while the card's own panel stays active. Sections that are not built yet
// are skipped.
void PibboStopModal::SetCardSectionsVisible(bool visible)
{
    for (const Ref<Node>& section : {_header, _body, _footer})
        if (section)
            section->SetActive(visible);
}

void PibboStopModal::RefreshRelicRows()
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    const int points = CarePoints();
    for (const RelicRow& row : _relicRows)
    {
        const PibboCareSystem::ShopItemDef* item = PibboCareSystem::TryGetItem(row.ItemId);
        if (!item)
            continue;
        const int owned = care ? care->GetQuantity(row.ItemId) : 0;
        // Built from the item's name each time, so a count replaces the earlier one instead of
        // being appended to it.
        if (row.Title)
            row.Title->SetText(owned > 0 ? Format("{0} (x{1})", item->Name, owned) : item->Name);
        // Only the colour changes; the button still takes clicks, and BuyItem decides. Points
        // equal to the price count as enough: 500 points against a cost of 500 stays mint.
        if (row.BuyButton)
            SetButtonColor(*row.BuyButton, points < item->CostPts ? SoftRowBg : MintAccent);
    }
    RefreshFooter();
}

void PibboStopModal::RefreshFooter()
{
    if (_footerText)
        _footerText->SetText(BalanceText());
}

void PibboStopModal::OnBuyClicked(const std::string& itemId)
{
    PibboCareSystem* care = PibboCareSystem::Instance();
    // BuyItem reports whether the purchase went through; the refresh after it updates the owned
    // count, the button colours and the balance together.
    if (care && care->BuyItem(itemId))
    {
        PibboSfx::PlayCoin();
        RefreshRelicRows();
        return;
    }
    // Whatever the reason, the stall only ever says this.
    PibboSfx::PlayError();
    // With no HUD panels in the world, the error sound is the only feedback.
    if (FindFirst<MapHudPanels>())
        MapHudPanels::Notify(T("Not enough PTS", "PTS belum cukup"));
}

void PibboStopModal::OnUpdate()
{
    // Unscaled time keeps the refreshes coming when the game's time scale is slowed or zero.
    const double now = Time::UnscaledPrecise();
    if (now < _nextTick)
        return;
    // Counted from now, not from the missed deadline, so a long frame causes one refresh and no
    // burst. A tick due at 10.25 that runs at 10.40 sets the next to 10.65.
    _nextTick = now + RefreshSeconds;
    // During a spin the periodic refresh leaves the spin card alone; the daily card and the
    // balance still update.
    if (!_spinning)
        RefreshSpinState();
    RefreshDailyCard(false);
    RefreshFooter();
}
} // namespace ZuviQuest::UI
