/*
 * Keeps a folding card filled with the nearest points and loot. Init borrows the host's card and
 * texts, Build adds the widgets, and from then on OnUpdate drives everything while the card is
 * shown: a press outside folds it, the height steps towards its target, and a timed Refresh
 * gathers entries and matches them to rows by id. The selected id decides which row is open, and
 * with it the row heights, the card height and the camera focus. Changes to selection or folding
 * end in Resize, which sets the target height, and ApplyFold, which derives the card's look from
 * the current height.
 */
#include "Scripts/UI/Hud/ExploreNearbyList.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/WorldLootMarker.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"
#include "Scripts/UI/Hud/HudFold.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float TextSize = 36;
// Leaves room for the empty text, whose box ends 260 below the card's top.
constexpr float EmptyCardHeight = 272;
constexpr float ListBottomGap = 16;
constexpr float CardRadius = 28;
constexpr Color FoldedPill{0.84f, 0.96f, 0.92f, 1};
constexpr int MinPointPts = 20;
constexpr int MinPointXp = 40;
constexpr int DistanceStep = 5;
constexpr std::array<std::string_view, 8> CompassPoints = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

/// A placement by edges from the card's top-left corner: `left` and `right` in from the sides, `top` and `bottom`
/// down from the top.
Placement FromTop(float left, float right, float top, float bottom)
{
    // Offsets from the top edge are negated because y grows upwards: top 16 and bottom 76 give
    // offsets of -76 and -16, a band 60 high.
    return Ui::Span({0, 1}, {1, 1}, {left, -bottom}, {-right, -top});
}

/// A flat rounded button with a label in `labelStyle` for the caller to write.
LabelledButton FlatButton(Node& parent, std::string name, Color fill, int radius, float labelInset,
                          const TextStyle& labelStyle, const Placement& place)
{
    return PlushButton(parent, std::move(name), {}, fill,
                       {.radius = radius,
                        .outline = 0,
                        .lip = 0,
                        .bounce = false,
                        .labelInset = labelInset,
                        .labelStyle = labelStyle,
                        .emptyLabel = true},
                       place);
}
} // namespace

std::string ExploreNearbyList::FormatDistance(float meters)
{
    if (meters >= 1000)
        return FormatNumber(meters / 1000, "0.0") + " km";
    // Rounds in units of the step: 12 m is 2.4 steps, so 2 and "10 m"; 0 m is raised to "5 m", and
    // 998 m reads "1000 m" because the kilometre test came first.
    const double steps = RoundHalfEven(static_cast<double>(meters) / DistanceStep);
    return fmt::format("{} m",
                       std::max(static_cast<long long>(steps) * DistanceStep, static_cast<long long>(DistanceStep)));
}

std::string ExploreNearbyList::CompassDirection(Vec3 from, Vec3 to)
{
    // With x as the first argument and z as the second, the angle is 0 at north and grows
    // clockwise, so east is 90. Height plays no part.
    double degrees = glm::degrees(std::atan2(static_cast<double>(to.x - from.x), static_cast<double>(to.z - from.z)));
    if (degrees < 0)
        degrees += 360;
    // Each name covers 45 degrees around its direction. 350 / 45 rounds to 8, which the remainder
    // turns back into 0, "N"; without it the index would run past the table.
    const auto index = static_cast<long long>(RoundHalfEven(degrees / 45)) % 8;
    return std::string(CompassPoints[static_cast<std::size_t>(index)]);
}

std::string ExploreNearbyList::PointRewardText(float rewardZuvi, int rewardXp)
{
    // Rounding comes before the minimum: 32.5 gives 32, while a reward of 0 and 0 reads as +20 PTS
    // and +40 XP.
    const auto pts = std::max(static_cast<long long>(RoundHalfEven(rewardZuvi)), static_cast<long long>(MinPointPts));
    return fmt::format("PibboStop  •  +{} PTS  +{} XP", pts, std::max(rewardXp, MinPointXp));
}

// Building

void ExploreNearbyList::Init(MapHudPanels& panels)
{
    _panels = &panels;
    // Leaving here keeps _built false, which stops OnUpdate, CollapseImmediate and ApplyFold from
    // touching widgets that do not exist.
    if (!panels.Objective.IsAlive() || !panels.ObjectiveTitle.IsAlive() || !panels.ObjectiveDetail.IsAlive())
        return;
    _card = &Ui::RectOf(*panels.Objective);
    _titleText = panels.ObjectiveTitle;
    _emptyText = panels.ObjectiveDetail;
    Build();
    ZuviPointCheckinManager::Ensure();
}

TextStyle ExploreNearbyList::CopyStyle(float size, bool bold, Color color, Align align, bool wrap) const
{
    // Starts from the empty text's style to share its font, so _emptyText has to be set before any
    // label or caption is made.
    TextStyle style = _emptyText->Style();
    style.size = std::max(size, MinFontSize);
    style.bold = bold;
    style.color = color;
    style.align = align;
    style.wrap = wrap;
    style.ellipsis = true;
    style.maxLines = wrap ? 0 : 1;
    style.richText = false;
    style.outlineWidth = 0;
    style.autoSizeMin = 0;
    return style;
}

TextStyle ExploreNearbyList::CaptionStyle() const
{
    return CopyStyle(TextSize, true, Accent, Align::Center, false);
}

UiLabel& ExploreNearbyList::CopyText(Node& parent, std::string name, float size, bool bold, Color color, Align align,
                                     bool wrap, const Placement& place) const
{
    return Ui::Label(parent, std::move(name), "", CopyStyle(size, bold, color, align, wrap), place);
}

void ExploreNearbyList::Build()
{
    // With nothing stored the card starts folded.
    _collapsed = Prefs::GetInt(CollapsedPrefKey, 1) == 1;
    Node& card = _card->GetNode();
    _cardImage = card.Get<UiImage>() ? card.Get<UiImage>() : &card.Add<UiImage>();
    _cardImage->SetSprite(nullptr);
    _cardImage->SetColor(Color::Clear);
    // Presses on the card are left to the header, the pill and the rows.
    if (auto* ownButton = card.Get<Button>())
        ownButton->SetEnabled(false);
    // The size is read before the pivot moves and written back after it. With the pivot at the
    // bottom left, later height changes move the top edge and leave the bottom one in place.
    const Vec2 size = _card->Size();
    _card->SetPivot(Anchor::BottomLeft);
    _card->SetSizeDelta(size);
    if (UiImage* icon = _panels ? _panels->ObjectiveIcon.Get() : nullptr)
        icon->Rect().Place(Ui::Pinned(Anchor::TopLeft, {20, -52}, {56, 56}));

    TextStyle title = _titleText->Style();
    title.size = TextSize;
    title.wrap = false;
    title.ellipsis = true;
    title.maxLines = 1;
    title.align = Align::Left;
    title.outlineWidth = 0;
    title.autoSizeMin = 0;
    _titleText->SetStyle(title);
    // The right inset of 208 keeps the title clear of the fold pill, which reaches 184 in from the
    // right edge (172 wide, 12 from the side).
    Ui::RectOf(*_titleText).Place(FromTop(88, 208, 16, 76));

    TextStyle empty = _emptyText->Style();
    empty.size = TextSize;
    empty.color = Muted;
    empty.wrap = true;
    empty.align = Align::TopLeft;
    _emptyText->SetStyle(empty);
    Ui::RectOf(*_emptyText).Place(FromTop(24, 24, 168, 260));

    BuildHeader(*_card);
    ScrollView& scroll =
        Ui::Scroll(card, "NearbyScroll", {.spacing = RowGap, .sensitivity = 40}, Ui::Fill({14, 14, HeaderHeight, 14}));
    _scroll = &scroll;
    _content = &scroll.Content();
    _content->SetName("Rows");
    _bodyGroup = &scroll.GetNode().Add<AlphaGroup>();
    // The scroll view was added after the header's widgets, so they are moved back to the end to
    // lie above it. The pill goes last, above the header's hit area, and takes its own presses.
    _headerHit->GetNode().SetAsLastSibling();
    _closePillObj->SetAsLastSibling();

    // Set before Refresh because Resize calls ApplyFold once this is true, and by now every widget
    // ApplyFold uses exists. Copying the target height afterwards makes the card start at its
    // final size instead of animating to it.
    _built = true;
    Refresh();
    _height = _targetHeight;
    ApplyFold();
}

void ExploreNearbyList::BuildHeader(UiRect& card)
{
    _summary = &CopyText(card.GetNode(), "Summary", TextSize, false, Color::White, Align::Left, false,
                         FromTop(88, 208, 82, 144));
    _headerHit = &Ui::HitArea(card, "HeaderHit", Ui::TopBand(HeaderHeight));
    _headerHit->SetTinting(false);
    // Header and pill do the same thing, so a press must reach just one of them; two toggles would
    // cancel out.
    _headerHit->OnClick.Subscribe(this, [this] {
        PibboSfx::PlayTap();
        SetCollapsed(!_collapsed);
    });
    const LabelledButton pill = FlatButton(card.GetNode(), "ExploreTogglePill", SoftRowBg, 28, 0, CaptionStyle(),
                                           Ui::Pinned(Anchor::TopRight, {-12, -8}, {172, 144}));
    pill.button.OnClick.Subscribe(this, [this] {
        PibboSfx::PlayTap();
        SetCollapsed(!_collapsed);
    });
    _closePillObj = &pill.button.GetNode();
    _closePillLabel = pill.label;
}

// Entries

Node* ExploreNearbyList::Player() const
{
    // The camera's target is preferred; the movement component is the fallback when there is no
    // follow camera or it has no target.
    if (const auto* camera = FindFirst<CameraFollow>(); camera && camera->Target())
        return camera->Target();
    const auto* movement = FindFirst<PlayerMovement>();
    return movement ? &movement->GetNode() : nullptr;
}

float ExploreNearbyList::DistanceBetween(Vec3 a, Vec3 b) const
{
    // Geographic distance needs an initialised map to convert positions. Until then the flat
    // distance in world units stands for metres, with height ignored.
    if (const MapManager* map = MapManager::Instance(); map && map->IsMapInitialized())
        return MapManager::GetDistanceInMeters(map->WorldPositionToGeoPosition(a), map->WorldPositionToGeoPosition(b));
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

std::vector<ExploreNearbyList::Entry> ExploreNearbyList::Gather() const
{
    const Node* player = Player();
    const Vec3 from = player ? player->Position() : Vec3(0);
    const MapHudPanels* panels = _panels.Get();
    std::vector<Entry> entries;
    for (const LiveZuviPointInfo* point : FindAll<LiveZuviPointInfo>())
    {
        const Vec3 at = point->GetNode().Position();
        // Without a player every distance is 0, so nothing is filtered out and the sort keeps the
        // order in which things were found.
        const float meters = player ? DistanceBetween(from, at) : 0;
        if (meters > NearbyMaxMeters)
            continue;
        const std::string& name = point->GetNode().Name();
        entries.push_back(
            {.Id = "zp:" + (point->Id.empty() ? name : point->Id),
             .Title = point->DisplayName.empty() ? name : point->DisplayName,
             .Sub = PointRewardText(point->RewardZuvi, point->RewardXp),
             .Extra = point->Description.empty()
                          ? T("Approach this PibboStop to claim rewards!", "Dekati PibboStop ini untuk ambil hadiah!")
                          : point->Description,
             .PointId = point->Id,
             .Meters = meters,
             .HasWorld = true,
             .World = at,
             .Icon = panels ? (panels->LandmarkIcon ? panels->LandmarkIcon : panels->LocationIcon) : nullptr});
    }
    for (const WorldLootMarker* loot : FindAll<WorldLootMarker>())
    {
        const Vec3 at = loot->GetNode().Position();
        const float meters = player ? DistanceBetween(from, at) : 0;
        if (meters > NearbyMaxMeters)
            continue;
        const bool chest = loot->IsChest();
        entries.push_back({.Id = "loot:" + loot->SpawnId(),
                           .Title = chest ? T("Treasure chest", "Peti harta") : T("Gift drop", "Kotak hadiah"),
                           .Sub = T("Loot  |  free to claim", "Loot  |  klaim gratis"),
                           .Extra = T("Walk up to it and tap to claim.", "Dekati lalu ketuk untuk klaim."),
                           .Meters = meters,
                           .HasWorld = true,
                           .World = at,
                           .Icon = panels ? (chest ? panels->TreasureChestIcon : panels->GiftBoxIcon) : nullptr});
    }
    // Stable, so entries at equal distance do not trade places because of the sort. Cutting to
    // MaxItems has to follow it, or nearer things could be dropped.
    std::ranges::stable_sort(entries, {}, &Entry::Meters);
    if (entries.size() > MaxItems)
        entries.resize(MaxItems);
    return entries;
}

void ExploreNearbyList::Refresh()
{
    // Rows are reused by id rather than rebuilt, which keeps their widgets and the open row across
    // refreshes.
    _entries = Gather();
    const auto listed = [this](const std::string& id) {
        return std::ranges::find(_entries, id, &Entry::Id) != _entries.end();
    };
    // Nodes are destroyed before their rows are erased, since the row holds the reference needed
    // to reach them. The erase also drops rows whose node has already gone, so CreateRow can make
    // them anew.
    for (auto row = _rows.rbegin(); row != _rows.rend(); ++row)
        if (!listed(row->Id) && row->Rect.IsAlive())
            row->Rect->GetNode().Destroy();
    std::erase_if(_rows, [&](const RowView& row) { return !listed(row.Id) || !row.Rect.IsAlive(); });
    // The open row's entry has left the list. Release is not needed for this, as the calls at the
    // end of this method update the row states and the size.
    if (_selectedId && !listed(*_selectedId))
    {
        _selectedId.reset();
        if (CameraFollow* camera = Camera())
            camera->ClearFocus();
    }

    std::vector<RowView> ordered;
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        const Entry& entry = _entries[i];
        // The row is a copy, but its references point to the same widgets. The sibling index
        // follows the entry order, so the nearest row comes first on screen as well as in _rows.
        auto existing = std::ranges::find(_rows, entry.Id, &RowView::Id);
        RowView row = existing != _rows.end() ? *existing : CreateRow(entry);
        row.Data = entry;
        row.Rect->GetNode().SetSiblingIndex(static_cast<int>(i));
        Bind(row);
        ordered.push_back(row);
    }
    _rows = std::move(ordered);
    ApplyHeader();
    ApplyRowStates();
    Resize();
}

ExploreNearbyList::RowView ExploreNearbyList::CreateRow(const Entry& entry)
{
    RowView row{.Id = entry.Id, .Data = entry};
    Button& button = Ui::Button(*_content, "Nearby_" + entry.Id,
                                {.sprite = UiSprites::Rounded(24), .color = HudRowFill}, {.height = RowHeight});
    button.SetColors({.Normal = Color::White, .Highlighted = {1.1f, 1.1f, 1.1f, 1}, .Pressed = {0.85f, 0.9f, 0.9f, 1}});
    // Captures the id by value: row objects are copied and moved at each refresh, so a pointer to
    // one would not last.
    button.OnClick.Subscribe(this, [this, id = entry.Id] { ToggleRow(id); });
    Node& node = button.GetNode();
    row.Rect = &Ui::RectOf(node);
    row.Background = node.Get<UiImage>();
    row.Icon = &Ui::Icon(node, "Icon", entry.Icon, Ui::Pinned(Anchor::TopLeft, {16, -44}, {56, 56}));
    // Title and Sub end at 126, inside the closed height of 144. Extra spans 148 to 240 and needs
    // the 248 of an open row. The check-in button takes 160 from the bottom, within the 168 that
    // CheckinExtra adds, so it starts below Extra.
    row.Title = &CopyText(node, "Title", TextSize, true, NavyInk, Align::Left, false, FromTop(88, 220, 16, 68));
    row.Distance = &CopyText(node, "Distance", TextSize, true, Accent, Align::Right, false,
                             Ui::Pinned(Anchor::TopRight, {-18, -16}, {190, 52}));
    row.Sub = &CopyText(node, "Sub", TextSize, false, Muted, Align::Left, false, FromTop(88, 24, 74, 126));
    row.Extra = &CopyText(node, "Extra", TextSize, false, NavyInk, Align::TopLeft, true, FromTop(24, 24, 148, 240));
    const LabelledButton checkin = FlatButton(node, "Checkin", HudRowSelected, 24, 12, CaptionStyle(),
                                              Ui::Pinned(Anchor::BottomRight, {-24, 16}, {380, 144}));
    row.Checkin = &checkin.button;
    row.Checkin->OnClick.Subscribe(this, [this, id = entry.Id] { PressCheckin(id); });
    row.CheckinLabel = checkin.label;
    return row;
}

void ExploreNearbyList::Bind(RowView& row) const
{
    const Entry& entry = row.Data;
    row.Title->SetText(entry.Title);
    row.Sub->SetText(entry.Sub);
    row.Distance->SetText(entry.HasWorld ? FormatDistance(entry.Meters) : "");
    row.Icon->SetSprite(entry.Icon);
    row.Icon->SetEnabled(entry.Icon != nullptr);
    const Node* player = Player();
    const std::string compass = player ? CompassDirection(player->Position(), entry.World) : "";
    row.Extra->SetText(entry.HasWorld ? compass + "  |  " + entry.Extra : entry.Extra);
    // The defaults are written on every call, so texts and the disabled state from an earlier
    // attempt do not linger once the manager has none for this point.
    row.Checkin->SetInteractable(true);
    row.CheckinLabel->SetText(T("Open PibboStop", "Buka PibboStop"));

    ZuviPointCheckinManager* checkins = ZuviPointCheckinManager::Instance();
    // Loot has no PointId and keeps the default texts, as does a point without an attempt.
    const auto attempt = checkins && !entry.PointId.empty() ? checkins->State(entry.PointId) : nullptr;
    if (!attempt)
        return;
    // An attempt's message replaces the direction and hint, and the button stays disabled while it
    // is busy.
    row.Extra->SetText(attempt->Message);
    row.Checkin->SetInteractable(!attempt->Busy);
    row.CheckinLabel->SetText(attempt->Busy ? T("Please wait...", "Mohon tunggu...")
                                            : T("Open PibboStop", "Buka PibboStop"));
    // A reward from the attempt replaces the estimate in Sub, without the minimums PointRewardText
    // applies.
    if (!attempt->Reward.Zuvi.empty() || attempt->Reward.Xp != 0)
        row.Sub->SetText(fmt::format("PibboStop  •  +{} PTS  +{} XP", attempt->Reward.Zuvi, attempt->Reward.Xp));
}

void ExploreNearbyList::ApplyRowStates()
{
    for (RowView& row : _rows)
    {
        // With nothing selected the optional equals no id, so all rows come out closed.
        const bool open = _selectedId == row.Id;
        row.Background->SetColor(open ? HudRowSelected : HudRowFill);
        row.Extra->GetNode().SetActive(open);
        row.Checkin->GetNode().SetActive(open && !row.Data.PointId.empty());
        // Uses the same HeightOf as Resize, so the rows' layout and the card's height agree.
        Ui::SetLayout(*row.Rect, {.height = HeightOf(row)});
    }
}

float ExploreNearbyList::HeightOf(const RowView& row) const
{
    if (_selectedId != row.Id)
        return RowHeight;
    // Open loot is 144 + 104 = 248 high; an open point with an id adds 168 for its button, 416 in
    // all.
    return RowHeight + ExpandedExtra + (row.Data.PointId.empty() ? 0 : CheckinExtra);
}

void ExploreNearbyList::ApplyHeader()
{
    _titleText->SetText(T("EXPLORE NEARBY", "JELAJAH SEKITAR"));
    _titleText->SetColor(Accent);
    if (_rows.empty())
    {
        _emptyText->SetText(T("Nothing nearby yet. Keep exploring.", "Belum ada lokasi sekitar. Terus jelajahi."));
        _summary->SetText("");
        return;
    }
    // Relies on Refresh having stored the rows nearest first.
    const Entry& first = _rows.front().Data;
    _summary->SetText(first.HasWorld ? first.Title + "   " + FormatDistance(first.Meters) : first.Title);
}

// Interaction

CameraFollow* ExploreNearbyList::Camera()
{
    // Looked up again when the remembered camera is gone; the result may still be null, so callers
    // check it.
    if (!_camera)
        _camera = FindFirst<CameraFollow>();
    return _camera.Get();
}

void ExploreNearbyList::ToggleRow(const std::string& id)
{
    // A press on the open row closes it. One stored id means that opening a row closes the
    // previous one.
    if (_selectedId == id)
    {
        Release();
        return;
    }
    _selectedId = id;
    const auto row = std::ranges::find(_rows, id, &RowView::Id);
    if (CameraFollow* camera = Camera(); camera && row != _rows.end())
    {
        if (row->Data.HasWorld && row->Data.Meters <= FocusMaxMeters)
            camera->FocusOn(row->Data.World, FocusSeconds);
        else
            camera->ClearFocus();
    }
    ApplyRowStates();
    Resize();
}

void ExploreNearbyList::Release()
{
    // With no open row the camera is left alone, and repeated calls do nothing.
    if (!_selectedId)
        return;
    _selectedId.reset();
    if (CameraFollow* camera = Camera())
        camera->ClearFocus();
    ApplyRowStates();
    Resize();
}

void ExploreNearbyList::PressCheckin(const std::string& id)
{
    PibboSfx::PlayTap();
    const auto row = std::ranges::find(_rows, id, &RowView::Id);
    if (row == _rows.end())
        return;
    // A copy, because the iterator would dangle if a call below led to a Refresh that replaces
    // _rows. For the same reason the row is looked up again before Bind shows the new state.
    const Entry entry = row->Data;
    if (!entry.PointId.empty())
        ZuviPointCheckinManager::Ensure().Act(entry.PointId);
    PibboStopModal::Show(entry.Title, entry.Meters <= HubMaxMeters);
    if (const auto again = std::ranges::find(_rows, id, &RowView::Id); again != _rows.end())
        Bind(*again);
}

// Size and folding

void ExploreNearbyList::Resize()
{
    float open = EmptyCardHeight;
    if (!_rows.empty())
    {
        float rows = 0;
        for (const RowView& row : _rows)
            rows += HeightOf(row);
        rows += RowGap * static_cast<float>(_rows.size() - 1);
        // Five closed rows need 5 * 144 + 4 * 24 = 816, capped at 572, so the card opens to 572 +
        // 160 + 16 = 748 and the rest scrolls. A single closed row gives 144 + 160 + 16 = 320.
        open = std::min(rows, MaxViewportHeight) + HeaderHeight + ListBottomGap;
    }
    _openHeight = open;
    _targetHeight = _collapsed ? CollapsedHeight : open;
    // OnUpdate does not animate a hidden card, so the height jumps to its target.
    if (!IsCardShown())
        _height = _targetHeight;
    if (_built)
        ApplyFold();
}

void ExploreNearbyList::SetCollapsed(bool collapsed)
{
    // Set before Release and Resize, since both choose the target height from this flag.
    _collapsed = collapsed;
    Prefs::SetInt(CollapsedPrefKey, collapsed ? 1 : 0);
    // Folding also closes the open row and frees the camera.
    if (collapsed)
        Release();
    Resize();
}

void ExploreNearbyList::CollapseImmediate()
{
    if (!_built)
        return;
    _collapsed = true;
    Release();
    // Release may return early without resizing, so both heights are set here; making them equal
    // leaves OnUpdate nothing to animate.
    _height = _targetHeight = CollapsedHeight;
    ApplyFold();
}

void ExploreNearbyList::ApplyFold()
{
    _height = std::max(_height, CollapsedHeight);
    _card->SetSizeDelta({CardWidth, _height});
    // Everything below follows from the height and the fold flag, so one path draws both moving
    // and settled cards.
    const float openness = HudFold::Openness(_height, CollapsedHeight, _openHeight);
    // The list stays invisible for the first quarter of the opening, then fades in: openness 0.25
    // gives 0, 0.625 gives 0.5 and 1 gives 1.
    const float listAlpha = Clamp01((openness - 0.25f) / 0.75f);
    const bool hasRows = !_rows.empty();
    _scroll->GetNode().SetActive(hasRows && listAlpha > 0.01f);
    _emptyText->GetNode().SetActive(!hasRows && listAlpha > 0.01f);
    _bodyGroup->SetAlpha(listAlpha);
    // Follows the flag rather than the fade, so rows stop responding as soon as folding starts.
    _bodyGroup->SetInteractable(!_collapsed);
    _emptyText->SetAlpha(listAlpha);

    // The summary fades against the list and is gone when the card is fully open.
    const float summaryAlpha = 1 - openness;
    _summary->SetColor(Muted.WithAlpha(summaryAlpha));
    _summary->GetNode().SetActive(summaryAlpha > 0.01f);

    _closePillObj->Get<UiImage>()->SetColor(_collapsed ? FoldedPill : CoralPop);
    _closePillLabel->SetText(_collapsed ? T("OPEN", "BUKA") : T("X CLOSE", "X TUTUP"));
    _closePillLabel->SetColor(_collapsed ? Accent : Color::White);

    _cardImage->SetSprite(UiSprites::Rounded(static_cast<int>(CardRadius)));
    _cardImage->SetColor(HudRowFill.WithAlpha(0.97f - 0.01f * (1 - openness)));
    Ui::SetOutline(*_cardImage, NavyInk, 3);
}

bool ExploreNearbyList::IsCardShown() const
{
    // _built is tested first because the card reference is empty before Init.
    return _built && _card.IsAlive() && _card->GetNode().IsActive() && IsActiveAndEnabled();
}

void ExploreNearbyList::OnUpdate()
{
    // The HUD keeps the objective card's layer off, and the card then waits.
    if (!IsCardShown())
        return;
    const PointerState& pointer = Input::Get().Pointer();
    // Goes through SetCollapsed, so folding by a press outside is remembered too.
    if (!_collapsed && pointer.WasPressed && !_card->ContainsScreenPoint(pointer.Position))
        SetCollapsed(true);
    // The tolerance ends the animation once the height is close enough, sparing ApplyFold on
    // settled frames.
    if (std::abs(_height - _targetHeight) > 1e-4f)
    {
        _height = HudFold::Step(_height, _targetHeight);
        ApplyFold();
    }
    // Unscaled time keeps the list refreshing when game time is slowed or paused.
    if (Time::Unscaled() >= _nextRefresh)
    {
        _nextRefresh = Time::Unscaled() + RefreshInterval;
        Refresh();
    }
}

void ExploreNearbyList::OnDisable()
{
    // Gives the camera back if a row was open. Before Build nothing is selected, so Release
    // returns without touching widgets.
    Release();
}
} // namespace ZuviQuest::UI
