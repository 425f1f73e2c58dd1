/*
 * Places the top of the HUD below the safe inset and gives its texts their map styling.
 * ApplyTopHudLayout works downwards from the identity block and the right-hand column to the
 * tracker pill, quest card and objective, carrying the next free offset in one running value that
 * ends up in _lastBelowHudY. Registering a widget repeats that pass, while ApplyLayout also lays
 * out the sheet and hides the layers the map does not show. The styling runs once.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Hud/QuestTodoList.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float EdgeGap = 36;
constexpr float StackGap = 24;
// The parts add up to this block: the bars start at 176 and are 244 wide, giving 420, and the
// level badge starts 180 down and is 52 high, giving 232. Change them together.
constexpr Vec2 IdentitySize{420, 232};
constexpr Vec2 AvatarSize{156, 156};
constexpr Vec2 StatBarsSize{244, 156};
constexpr Vec2 LevelBadgeSize{156, 52};
constexpr Vec2 LocationStripSize{244, 52};
constexpr Vec2 WalletSize{564, 156};
constexpr Vec2 DriverChipSize{340, 56};
constexpr float TrackerPillHeight = 144;
constexpr float TrackerPillMaxWidth = 1008;
constexpr float WalletValueMinSize = 56;

// Offsets are measured from the parent's top left corner with y pointing up, so moving down takes
// a negative y. The scale is reset so that the size holds in the parent's units.
void PinTopLeft(Node& node, Vec2 position, Vec2 size)
{
    node.SetLocalScale(1);
    UiRect::Of(node).Place(Ui::Pinned(Anchor::TopLeft, position, size));
}

void PinTopRight(Node& node, Vec2 position, Vec2 size)
{
    node.SetLocalScale(1);
    UiRect::Of(node).Place(Ui::Pinned(Anchor::TopRight, position, size));
}

// Must come before pinning, because the anchor is relative to the parent. A node already under the
// root is not reparented.
void AdoptUnder(Node& node, Node& root)
{
    if (node.Parent() != &root)
        node.SetParent(&root);
}

// An explicitly registered node wins over the child found by name; the result is null when there
// is neither.
Node* Registered(const Ref<Node>& registered, Node* identity, std::string_view fallbackName)
{
    if (registered)
        return registered.Get();
    return identity ? identity->FindChild(fallbackName) : nullptr;
}

// Matches any part of the name, ignoring case: "GoldBalanceText" counts because it contains
// "balance".
bool IsWalletValueName(std::string_view name)
{
    const std::string lower = Text::ToLower(name);
    for (std::string_view part : {"balance", "zuvi", "amount", "val"})
        if (lower.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

// A null argument keeps the node registered earlier, so callers can register the parts separately.
void MapHudPanels::RegisterTopHudElements(Node* avatarButton, Node* levelBadge, Node* statBars, Node* driverChip)
{
    if (avatarButton)
        _avatarButtonRt = *avatarButton;
    if (levelBadge)
        _lvBadgeRt = *levelBadge;
    if (statBars)
        _statBarsRt = *statBars;
    if (driverChip)
        _driverChipRt = *driverChip;
    ApplyTopHudLayout();
}

// Unlike the other registration, null here clears the pill and frees its space in the layout.
void MapHudPanels::RegisterTrackerPill(Node* pill)
{
    _trackerPillRt = pill;
    ApplyTopHudLayout();
}

float MapHudPanels::ComputeSafeTopInset() const
{
    return TopInset();
}

void MapHudPanels::ApplyTopHudLayout()
{
    if (!LayoutRoot)
        return;
    Node& root = *LayoutRoot;
    const float top = ComputeSafeTopInset() + StackGap;
    const float rootWidth = UiRect::Of(root).Width();
    // A root of 100 units or less is treated as not measured yet, and 1080 stands in for its
    // width.
    const float width = rootWidth > 100 ? rootWidth : 1080;

    if (Identity)
    {
        PinTopLeft(*Identity, {EdgeGap, -top}, IdentitySize);
        if (Node* avatar = Registered(_avatarButtonRt, Identity.Get(), "AvatarButton"))
            PinTopLeft(*avatar, {0, 0}, AvatarSize);
        if (Node* bars = Registered(_statBarsRt, Identity.Get(), "CardlessStatBars"))
            PinTopLeft(*bars, {176, 0}, StatBarsSize);
        if (Node* badge = Registered(_lvBadgeRt, Identity.Get(), "CardlessLvBadge"))
            PinTopLeft(*badge, {0, -180}, LevelBadgeSize);
    }
    // The strip lines up with the stat bars: 212 is the edge gap of 36 plus their offset of 176.
    if (LocationStrip)
        PinTopLeft(*LocationStrip, {212, -(top + 180)}, LocationStripSize);

    // Lower edge of the right-hand column, measured down from the root's top. A hidden wallet or
    // chip is still positioned but takes no room. The chip starts 180 below `top` and is 56 high,
    // hence 236.
    float right = top;
    if (Wallet)
    {
        PinTopRight(*Wallet, {-EdgeGap, -top}, WalletSize);
        if (Wallet->IsActiveSelf())
            right = top + WalletSize.y;
    }
    if (_driverChipRt)
    {
        AdoptUnder(*_driverChipRt, root);
        PinTopRight(*_driverChipRt, {-EdgeGap, -(top + 180)}, DriverChipSize);
        if (_driverChipRt->IsActiveSelf())
            right = top + 236;
    }

    // Takes the lower of the two columns. With `top` at 24 and the chip showing, the right column
    // ends at 260 and the identity block at 256, so the next item starts at 284.
    float below = std::max(right, top + IdentitySize.y) + StackGap;
    // The 72 is the edge gap on both sides: a 1080 root leaves 1008, which is also the pill's
    // maximum width.
    const float freeWidth = std::max(width - 72, 320.0f);
    if (_trackerPillRt)
    {
        Node& pill = *_trackerPillRt;
        AdoptUnder(pill, root);
        pill.SetLocalScale(1);
        UiRect::Of(pill).Place(
            Ui::Pinned(Anchor::Top, {0, -below}, {std::min(freeWidth, TrackerPillMaxWidth), TrackerPillHeight}));
        if (pill.IsActiveSelf())
            below += TrackerPillHeight + StackGap;
    }
    if (Node* card = _quests ? _quests->Card() : nullptr)
    {
        UiRect& rect = UiRect::Of(*card);
        rect.SetPosition({EdgeGap, -below});
        // Before the card has a measured height, its size delta is used instead.
        if (card->IsActive())
            below += (rect.Height() > 1 ? rect.Height() : rect.SizeDelta().y) + StackGap;
    }
    if (Objective && Objective->IsActiveSelf())
    {
        const UiRect& objective = UiRect::Of(*Objective);
        // The objective keeps its own position, so only its lower edge matters: at y -300 with
        // height 120, the content below starts no higher than 444.
        below = std::max(below, objective.Height() - objective.Position().y + StackGap);
    }
    _lastBelowHudY = below;
    PlaceToastCapsule(rootWidth);
}

void MapHudPanels::ApplyLayout()
{
    _lastSize = RootSize();
    for (const Ref<Node>& layer : {Identity, Wallet, LocationStrip, Tools, Dock, Objective})
        if (layer)
            layer->SetLocalScale(1);
    ApplyTopHudLayout();
    ApplySheetLayout(TopInset(), BottomInset());
    SetHudLayers();
}

// Runs at the end of each ApplyLayout, so a layer switched on in between is hidden again by the
// next pass.
void MapHudPanels::SetHudLayers()
{
    for (const Ref<Node>& layer : {Tools, Objective, Dock})
        if (layer)
            layer->SetActive(false);
    // The server quest card stays hidden on the map: the care quests are claimed in the quests sheet.
    if (_quests)
        _quests->SetSuppressed(true);
}

void MapHudPanels::ApplyWorldMapHudPolish()
{
    // The flag is set on the first call, so the scene's widgets must be in place by then.
    if (std::exchange(_hudPolishApplied, true))
        return;
    if (LocationStrip)
    {
        if (auto* button = LocationStrip->Get<Button>())
            button->SetInteractable(false);
        // The strip becomes plain white text over the map: its background turns clear and neither
        // image nor labels take hits.
        if (auto* image = LocationStrip->Get<UiImage>())
        {
            image->SetSprite(nullptr);
            image->SetColor(Color::Clear);
            image->IsHitTarget = false;
        }
        for (UiLabel* text : LocationStrip->GetAllInChildren<UiLabel>(Inactive::Include))
        {
            text->SetFontSize(36);
            text->SetColor(Color::White);
            text->IsHitTarget = false;
        }
    }
    if (Identity)
        for (UiLabel* text : Identity->GetAllInChildren<UiLabel>(Inactive::Include))
        {
            text->SetSingleLine();
            // Sizes are only ever raised to the minimum; larger text keeps its size.
            text->SetFontSize(std::max(text->Style().size, MinFontSize));
        }
    if (Wallet)
        for (UiLabel* text : Wallet->GetAllInChildren<UiLabel>(Inactive::Include))
        {
            const float least = IsWalletValueName(text->GetNode().Name()) ? WalletValueMinSize : MinFontSize;
            text->SetFontSize(std::max(text->Style().size, least));
        }
    if (PanelTitle)
        PanelTitle->SetFontSize(60);
    if (PanelSubtitle)
        PanelSubtitle->SetFontSize(36);
    if (ActionLabel)
        ActionLabel->SetFontSize(48);
    if (Toast)
        EnsureToastCapsule();
}
} // namespace ZuviQuest::UI
