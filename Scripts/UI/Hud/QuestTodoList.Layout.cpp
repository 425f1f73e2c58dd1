// The quest card's widgets: card, header, rows and claim button, the row states, and the fold between header and open.
#include "Scripts/UI/Hud/QuestTodoList.h"
#include "Engine/Core/Format.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Clone.h"
#include "Engine/Ui/ScrollView.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/QuestClaimManager.h"
#include "Scripts/UI/Hud/HudFold.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color Accent{0.92f, 0.34f, 0.40f, 1};
constexpr Color Done{0.08f, 0.68f, 0.54f, 1};
constexpr Color Muted = NavyInk;
constexpr Color StruckTitle{0.26f, 0.42f, 0.44f, 1};
constexpr Color BoxHole{0.03f, 0.12f, 0.13f, 1};
constexpr Color FoldedPill{0.99f, 0.90f, 0.91f, 1};

// Offsets from an anchor grow to the right and upwards, so a negative y lies below a top anchor,
// here and in the pinned placements below.
constexpr Vec2 CardPosition{36, -244};
constexpr float CardOutline = 3;
constexpr float BodyInset = 12;
constexpr float FoldBottomMargin = 14;
constexpr float EmptyOpenHeight = 156;
constexpr float ScrollSensitivity = 40;

// A closed row is 104 high, an open one 200, and an open one with a claim button 264.
// ApplyRowStates and Resize both take the height from here, so the rows and the card that holds
// them stay in step.
float RowHeightOf(bool open, bool claimable)
{
    using Q = QuestTodoList;
    return open ? Q::RowHeight + Q::ExpandedExtra + (claimable ? Q::ClaimExtra : 0) : Q::RowHeight;
}

UiImage& RoundedImage(Node& parent, std::string name, int radius, Color color, const Placement& place, bool hit = false)
{
    return Ui::Image(parent, std::move(name), {.sprite = UiSprites::Rounded(radius), .color = color, .hit = hit},
                     place);
}

UiImage& Square(Node& parent, std::string name, Vec2 topLeft, float side, int radius, Color color)
{
    return RoundedImage(parent, std::move(name), radius, color, Ui::Pinned(Anchor::TopLeft, topLeft, {side, side}));
}
/// A flat rounded button with a centred label in `labelStyle` that fills it.
LabelledButton FlatButton(Node& parent, std::string name, std::string label, Color fill, int radius,
                          const TextStyle& labelStyle, const Placement& place)
{
    return PlushButton(
        parent, std::move(name), std::move(label), fill,
        {.radius = radius, .outline = 0, .lip = 0, .bounce = false, .labelInset = 0, .labelStyle = labelStyle}, place);
}
} // namespace

TextStyle QuestTodoList::CopyStyle(float size, Color color, bool bold, Align align, bool wrap) const
{
    // Needs `_panels` and its objective text, which Init checks before it builds the card.
    // Starting from that text's style keeps its font, and each field set below overrides what the
    // HUD chose for the original.
    TextStyle style = _panels->ObjectiveDetail->Style();
    style.autoSizeMin = 0;
    style.size = size;
    style.bold = bold;
    style.align = align;
    style.wrap = wrap;
    style.ellipsis = true;
    style.richText = false;
    style.outlineWidth = 0;
    style.strikeThrough = false;
    style.color = color;
    return style;
}

UiLabel& QuestTodoList::CopyText(Node& parent, std::string name, float size, Color color, bool bold, Align align,
                                 bool wrap)
{
    Node& copy = Clone(_panels->ObjectiveDetail->GetNode(), parent);
    copy.SetName(std::move(name));
    // The clone may come from a label that is hidden at this moment, so it is switched on
    // explicitly.
    copy.SetActive(true);
    UiLabel& label = *copy.Get<UiLabel>();
    label.SetStyle(CopyStyle(size, color, bold, align, wrap));
    // Labels lie on top of the buttons they describe, so they must let taps through to the row or
    // the header.
    label.IsHitTarget = false;
    return label;
}

// Builds the widgets once, then fills and sizes them through Refresh. Init guards against a second
// call, which would add a second card to the layout root.
void QuestTodoList::BuildCard()
{
    // Only a stored 1 opens the card. With nothing stored it starts folded, whatever the member's
    // initial value says.
    _expanded = Prefs::GetInt(ExpandedPrefKey, 0) == 1;
    UiImage& cardImage = RoundedImage(*_panels->LayoutRoot, "QuestTodo", 30, HudRowFill,
                                      Ui::Pinned(Anchor::TopLeft, CardPosition, {CardWidth, HeaderHeight}), true);
    Node& card = cardImage.GetNode();
    Ui::SetOutline(card, NavyInk, CardOutline);
    _card = card;
    _cardImage = cardImage;
    _title = CopyText(card, "Title", 28, Accent, true, Align::Left, false);
    Ui::RectOf(*_title).Place(Ui::TopBand(50, 14, 22, 432));
    _summary = CopyText(card, "Summary", 23, NavyInk, true, Align::Right, false);
    Ui::RectOf(*_summary).Place(Ui::TopBand(50, 14, 232, 132));

    Button& headerHit = Ui::HitArea(card, "HeaderHit", Ui::TopBand(HeaderHeight));
    OnClick(headerHit, [this] { Toggle(); });
    _headerHit = headerHit.GetNode();
    const LabelledButton pill =
        FlatButton(card, "QuestTogglePill", "X", CoralPop, 24, CopyStyle(22, Color::White, true, Align::Center, false),
                   Ui::Pinned(Anchor::TopRight, {-14, -14}, {114, 50}));
    OnClick(pill, [this] { Toggle(); });
    _closePillObj = pill.button.GetNode();
    _closePill = *pill.button.GetNode().Get<UiImage>();
    _closePillLabel = pill.label;

    _emptyText = CopyText(card, "Empty", 25, Muted, false, Align::TopLeft, true);
    Ui::RectOf(*_emptyText).Place(Ui::TopBand(60, 74, 22, 22));
    ScrollView& scroll = Ui::Scroll(card, "QuestScroll", {.spacing = RowGap, .sensitivity = ScrollSensitivity},
                                    Ui::Fill({BodyInset, BodyInset, HeaderHeight, BodyInset}));
    _scroll = scroll;
    _bodyGroup = scroll.GetNode().Add<AlphaGroup>();
    _content = scroll.Content();
    _content->SetName("Rows");

    // The scroll view was added after the header's hit area, so the hit area is raised above it,
    // and then the pill above both. Swapping these two lines would put the hit area over the pill.
    _headerHit->SetAsLastSibling();
    _closePillObj->SetAsLastSibling();
    // Must be set before Refresh, because ApplyFold does nothing until the card counts as built.
    _built = true;
    // Applies a suppression that was asked for before there was a card to hide.
    SetSuppressed(_suppressed);
    Refresh();
    // Refresh only sets the target when the card is visible, which would leave an expanded card to
    // unfold from the header height. Copying the target makes it appear at its final size, and the
    // ApplyFold after it puts that size on screen.
    _height = _targetHeight;
    ApplyFold();
}

// Makes the widgets for one entry in their closed state. Texts, colours and the final height come
// later, from BindRow and ApplyRowStates, so that new and reused rows go through the same steps.
QuestTodoList::RowView QuestTodoList::BuildRow(const Entry& entry)
{
    RowView row{.Id = entry.Id, .Data = entry};
    Button& button = Ui::Button(*_content, "Quest_" + entry.Id, {.sprite = UiSprites::Rounded(24), .color = HudRowFill},
                                {.minHeight = RowHeight, .preferredHeight = RowHeight});
    Node& rect = button.GetNode();
    // The handler holds the id by value and looks the row up when tapped. A pointer to the RowView
    // would not do, since Refresh moves the views into a new list each time.
    OnClick(button, [this, id = entry.Id] { OnRowTapped(id); });
    row.Rect = rect;
    row.Layout = rect.Get<LayoutElement>();
    row.Background = rect.Get<UiImage>();
    // Ring, hole and fill are nested around one centre, (36, -42): sides of 40, 32 and 24, each
    // starting 4 further in than the one before. A change to one position or size needs the others
    // to follow.
    row.BoxRing = Square(rect, "BoxRing", {16, -22}, 40, 20, Color::White.WithAlpha(0.85f));
    Square(rect, "BoxHole", {20, -26}, 32, 16, BoxHole);
    row.BoxFill = Square(rect, "BoxFill", {24, -30}, 24, 14, Done);
    row.Title = CopyText(rect, "Title", 30, NavyInk, true, Align::Left, false);
    Ui::RectOf(*row.Title).Place(Ui::TopBand(44, 10, 70, 175));
    row.Progress = CopyText(rect, "Progress", 26, Accent, true, Align::Right, false);
    Ui::RectOf(*row.Progress).Place(Ui::Pinned(Anchor::TopRight, {-18, -10}, {165, 44}));
    row.Sub = CopyText(rect, "Sub", 24, DetailInk, true, Align::TopLeft, false);
    Ui::RectOf(*row.Sub).Place(Ui::TopBand(36, 56, 70, 18));
    row.Extra = CopyText(rect, "Extra", 25, NavyInk, false, Align::TopLeft, true);
    Ui::RectOf(*row.Extra).Place(Ui::TopBand(88, 102, 22, 22));
    row.Extra->GetNode().SetActive(false);

    // Pinned to the bottom, so it moves down as the row grows. Its height of 48 and its offset of
    // 12 take 60 of the 64 that ClaimExtra adds.
    const LabelledButton claim =
        FlatButton(rect, "Claim", "Claim reward", Done, 22, CopyStyle(24, ActionInk, true, Align::Center, false),
                   Ui::Pinned(Anchor::BottomRight, {-16, 12}, {250, 48}));
    OnClick(claim, [this, id = entry.Id] { OnClaimTapped(id); });
    row.ClaimButton = claim.button.GetNode();
    row.ClaimControl = claim.button;
    row.ClaimLabel = claim.label;
    claim.button.GetNode().SetActive(false);
    return row;
}

// Writes what depends on the entry alone. Both outcomes of each condition are written, because a
// reused row may still carry the look of its previous state, such as a struck title. What depends
// on the selection or a running claim belongs to ApplyRowStates.
void QuestTodoList::BindRow(RowView& row) const
{
    const Entry& entry = row.Data;
    row.Title->SetText(entry.Title);
    row.Title->SetColor(entry.Complete ? StruckTitle : NavyInk);
    row.Title->SetStrikeThrough(entry.Complete);
    row.Sub->SetText(entry.Sub);
    row.Progress->SetText(entry.Progress);
    row.Progress->SetColor(entry.Complete ? Done : Accent);
    row.Extra->SetText(entry.Extra);
    row.BoxFill->GetNode().SetActive(entry.Complete);
}

void QuestTodoList::ApplyHeader()
{
    // Cleared first, so that the hint from an earlier empty list doesn't outlast it. Only the
    // branch without care quests and without rows fills it again.
    _emptyText->SetText("");
    PibboCareSystem* care = PibboCareSystem::Instance();
    if (care)
    {
        const int claimable = care->CountClaimableQuests();
        // The counts come from the care system and not from the rows, since the rows are cut to
        // MaxItems.
        _title->SetText(
            Format("QUESTS  {0}/{1}", care->CountCompletedQuests(), int(PibboCareSystem::DailyQuests.size())));
        _title->SetColor(claimable > 0 ? Done : Accent);
        // Reached for its title only when nothing can be claimed. The rows are sorted with claimed
        // ones last, so this is the first quest still in progress.
        const auto open = std::ranges::find_if(_rows, [](const RowView& row) { return !row.Data.Claimed; });
        _summary->SetText(claimable > 0 ? Format(T("{0} Ready to CLAIM! (Tap)", "{0} Siap KLAIM! (Ketuk)"), claimable)
                          : open != _rows.end() ? open->Data.Title
                                                : T("All Complete!", "Semua Selesai!"));
        return;
    }
    _title->SetColor(Accent);
    if (_rows.empty())
    {
        _title->SetText("QUESTS");
        _summary->SetText("");
        _emptyText->SetText("No quests loaded yet.");
        return;
    }
    const auto complete = std::ranges::count_if(_rows, [](const RowView& row) { return row.Data.Complete; });
    _title->SetText(Format("QUESTS  {0}/{1}", int(complete), int(_rows.size())));
    // Here the test is Complete and not Claimed, so a finished server quest that still waits for
    // its claim is passed over in favour of one with work left.
    const auto open = std::ranges::find_if(_rows, [](const RowView& row) { return !row.Data.Complete; });
    _summary->SetText(open != _rows.end() ? open->Data.Title : "All done");
}

// Updates what depends on the selected row and on claims in progress. Call it after a change to
// `_selectedId` or to the rows, and follow it with Resize or ApplyFold, because it changes row
// heights but not the card's.
void QuestTodoList::ApplyRowStates()
{
    QuestClaimManager* claims = QuestClaimManager::Instance();
    for (RowView& row : _rows)
    {
        const bool open = _selectedId == row.Id;
        const bool offersClaim = open && row.Data.Claimable;
        row.Background->SetColor(open ? HudRowSelected : HudRowFill);
        row.Extra->GetNode().SetActive(open);
        row.ClaimButton->SetActive(offersClaim);
        // Care rows have no quest date and cached rows have no template id, so neither has an
        // attempt and both keep the default label.
        const auto attempt = claims && row.Data.TemplateId && row.Data.QuestDate
                                 ? claims->State(*row.Data.TemplateId, *row.Data.QuestDate)
                                 : nullptr;
        const bool busy = attempt && attempt->Busy;
        row.ClaimControl->SetInteractable(!busy);
        // A running request comes before a pending profile, so "Refresh balance" appears only once
        // the button can be pressed again.
        row.ClaimLabel->SetText(busy                                 ? "Please wait..."
                                : attempt && attempt->ProfilePending ? "Refresh balance"
                                                                     : "Claim reward");
        const float height = RowHeightOf(open, row.Data.Claimable);
        row.Layout->Merge({.minHeight = height, .preferredHeight = height});
    }
}

void QuestTodoList::Resize()
{
    float rows = 0;
    for (const RowView& row : _rows)
        rows += RowHeightOf(_selectedId == row.Id, row.Data.Claimable);
    // Three closed rows give 3 * 104 + 2 * 12 = 336, plus header and margin 428. With one of them
    // open and claimable the sum is 496, which is capped at 360, so the card stops at 452 and the
    // rest scrolls. The empty case is split off first, as `size() - 1` would wrap around on an
    // empty list.
    _openHeight = _rows.empty() ? EmptyOpenHeight
                                : std::min(rows + float(_rows.size() - 1) * RowGap, MaxViewportHeight) + HeaderHeight +
                                      FoldBottomMargin;
    _targetHeight = _expanded ? _openHeight : HeaderHeight;
    // A hidden card gets no animation steps from OnUpdate, so it takes its new height at once.
    if (!_built || !_card || !_card->IsActive())
        _height = _targetHeight;
    ApplyFold();
}

void QuestTodoList::AnimateFold()
{
    // The small tolerance ends the animation, and with it the repeated layout of the top HUD, once
    // the height is close enough.
    if (std::abs(_height - _targetHeight) > 0.01f)
    {
        _height = HudFold::Step(_height, _targetHeight);
        ApplyFold();
    }
}

// Derives all that the fold changes from the current height, so it can run at any point of the
// animation. Sizes and fades follow `_height`, while the pill's look and the body's input follow
// `_expanded` and so switch as soon as the fold begins.
void QuestTodoList::ApplyFold()
{
    if (!_built)
        return;
    _height = std::max(_height, HeaderHeight);
    Ui::RectOf(*_card).SetSize({CardWidth, _height});
    // Runs after the card has its new size, because this layout is what places the card among the
    // top HUD's parts.
    if (_card->IsActive() && _panels)
        _panels->ApplyTopHudLayout();
    const float openness = HudFold::Openness(_height, HeaderHeight, _openHeight);
    // The body stays invisible for the first quarter of the way and then fades in: openness 0.25
    // gives 0, 0.5 gives about 0.33 and 1 gives 1. Below about 0.01 it is switched off altogether.
    const float bodyAlpha = std::clamp((openness - 0.25f) / 0.75f, 0.0f, 1.0f);
    _scroll->GetNode().SetActive(!_rows.empty() && bodyAlpha > 0.01f);
    _emptyText->GetNode().SetActive(_rows.empty() && bodyAlpha > 0.01f);
    _bodyGroup->SetAlpha(bodyAlpha);
    _bodyGroup->SetBlocksInput(_expanded);
    _emptyText->SetAlpha(bodyAlpha);
    _summary->SetColor(Muted.WithAlpha(1 - openness));
    _summary->GetNode().SetActive(1 - openness > 0.01f);
    _closePill->SetColor(_expanded ? CoralPop : FoldedPill);
    _closePillLabel->SetText(_expanded ? T("X CLOSE", "X TUTUP") : T("OPEN", "BUKA"));
    _closePillLabel->SetColor(_expanded ? Color::White : Accent);
    // The background goes from an alpha of 0.97 when open to 0.96 when folded.
    _cardImage->SetColor(HudRowFill.WithAlpha(0.97f - 0.01f * std::clamp(1 - openness, 0.0f, 1.0f)));
}

void QuestTodoList::Toggle()
{
    PibboSfx::PlayTap();
    _expanded = !_expanded;
    Prefs::SetInt(ExpandedPrefKey, _expanded ? 1 : 0);
    // Folding forgets the open row, so the card unfolds again with all rows closed. This must come
    // before the two calls below, which both read the selection.
    if (!_expanded)
        _selectedId.reset();
    ApplyRowStates();
    Resize();
}

void QuestTodoList::CollapseImmediate()
{
    if (!_built)
        return;
    _expanded = false;
    _selectedId.reset();
    // Setting both heights leaves AnimateFold nothing to do. The preference keeps its value, so a
    // card built later still starts as the player last left it.
    _height = _targetHeight = HeaderHeight;
    ApplyRowStates();
    ApplyFold();
}

void QuestTodoList::SetSuppressed(bool suppressed)
{
    // Stored even when there is no card yet, for BuildCard to apply. A hidden card also stops
    // refreshing and polling, because OnUpdate returns early for it.
    _suppressed = suppressed;
    if (_card)
        _card->SetActive(!suppressed);
}
} // namespace ZuviQuest::UI
