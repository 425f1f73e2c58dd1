/*
 * Opens, sizes, slides and closes the one bottom sheet of the map HUD, a single set of nodes that
 * is refilled for each panel. Begin clears the old content and starts the slide; Row and Action
 * then fill the sheet. ApplySheetLayout works out the resting place and the greatest height, and
 * FitSheetToContent later shrinks the card to its rows. Both ways of closing end in
 * CloseImmediate, which hides the nodes, clears the open flag and tells the coordinator.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/UI/Hud/ExploreNearbyList.h"
#include "Scripts/UI/Hud/GpsIndicator.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr std::string_view SheetModalId = "hud_sheet";
constexpr Color FrameColor{1, 0.985f, 0.95f, 0.99f};
constexpr Color BackdropColor{0.06f, 0.11f, 0.19f, 0.56f};
constexpr ControlColors ActionColors{.Normal = {0.37f, 0.96f, 0.79f, 1},
                                     .Highlighted = {0.55f, 1, 0.88f, 1},
                                     .Pressed = {0.25f, 0.75f, 0.62f, 1},
                                     .Disabled = {0.3f, 0.4f, 0.4f, 1}};
constexpr float MinSheetHeight = 560;
constexpr float SheetHeightShare = 0.72f;
constexpr float ListInsetsTotal = 412; // the list's 196 and 200 insets, and 16 more
constexpr float OpenSeconds = 0.26f;
constexpr float CloseSeconds = 0.18f;
// Equals the toast capsule's height in the toast code; ApplySheetLayout keeps this room free above
// the sheet, so change the two together.
constexpr float ToastSlot = 88;

struct SheetOpenFlag
{
    bool IsOpen = false;
};

// One flag for all instances, since IsAnyPanelOpen is static. Only CloseImmediate clears it, so it
// stays true during the closing slide.
bool& AnyPanelOpen()
{
    return Static<SheetOpenFlag>().IsOpen;
}
} // namespace

bool MapHudPanels::IsAnyPanelOpen()
{
    return AnyPanelOpen();
}

bool MapHudPanels::IsOpen() const
{
    return ModalRoot && ModalRoot->IsActiveSelf();
}

void MapHudPanels::StyleSheet()
{
    if (ModalFrame)
    {
        UiImage& frame = ModalFrame->GetOrAdd<UiImage>();
        frame.SetSprite(UiSprites::Rounded(40, true));
        frame.SetColor(FrameColor);
        if (CloseButton)
        {
            Ui::RectOf(*CloseButton).Place(Ui::Pinned(Anchor::TopRight, {-24, -24}, {144, 144}));
            if (auto* image = CloseButton->GetNode().Get<UiImage>())
                image->SetColor(CoralPop);
        }
        if (CloseLabel)
        {
            CloseLabel->SetFontSize(48);
            CloseLabel->SetAlign(Align::Center);
        }
        if (Divider)
            Divider->Rect().SetPosition({0, -184});
    }
    if (ModalBackdrop)
        ModalBackdrop->GetNode().GetOrAdd<UiImage>().SetColor(BackdropColor);
    if (PanelTitle)
    {
        // On a 1080 wide root the card is 1016 wide: the title ends at 46 + 774 = 820, short of
        // the close button at 1016 - 24 - 144 = 848.
        UiRect::Of(PanelTitle->GetNode()).Place(Ui::Pinned(Anchor::TopLeft, {46, -36}, {774, 74}));
        PanelTitle->SetFontSize(60);
        PanelTitle->SetSingleLine();
    }
    if (PanelSubtitle)
    {
        UiRect::Of(PanelSubtitle->GetNode()).Place(Ui::Pinned(Anchor::TopLeft, {46, -118}, {774, 50}));
        PanelSubtitle->SetFontSize(36);
        PanelSubtitle->SetSingleLine();
    }
    if (Scroll)
        UiRect::Of(Scroll->GetNode()).Place(Ui::Fill(Insets(38, 38, 200, 196)));
    if (Rows)
        if (auto* stack = Rows->Get<StackLayout>())
            stack->Edit().spacing = 25;
    if (ActionButton)
    {
        Node& button = ActionButton->GetNode();
        UiRect::Of(button).Place(Ui::Pinned(Anchor::Bottom, {0, 24}, {884, 144}));
        UiImage& image = button.GetOrAdd<UiImage>();
        image.SetSprite(UiSprites::Rounded(30));
        image.SetColor(Color::White);
        ActionButton->SetTargetGraphic(&image);
        ActionButton->SetColors(ActionColors);
    }
    if (ActionLabel)
    {
        ActionLabel->SetColor(ActionInk);
        ActionLabel->SetBold(true);
        ActionLabel->SetFontSize(48);
        ActionLabel->SetSingleLine();
    }
}

// Rows, action and scroll position of the last sheet are gone afterwards, so Row and Action have
// to be called after this.
void MapHudPanels::Begin(std::string panel, const std::string& title, const std::string& subtitle)
{
    // Comes before _panel and the open flag are set, because a CloseImmediate run from inside this
    // call would wipe both.
    PibboModalCoordinator::PrepareExclusiveOpen(std::string(SheetModalId),
                                                Guarded([this] { CloseImmediateExternal(); }));
    ReleaseBillboard();
    _panel = std::move(panel);
    ++_requestVersion;
    if (PanelTitle)
        PanelTitle->SetText(title);
    SetSubtitle(subtitle);

    if (Rows)
        for (Node* child : Rows->Children())
            if (!RowTemplate || child != &RowTemplate->GetNode())
            {
                // Deactivated first, so the old rows are gone from this very frame.
                child->SetActive(false);
                child->Destroy();
            }

    if (ActionButton)
    {
        ActionButton->GetNode().SetActive(false);
        ActionButton->SetInteractable(true);
    }
    if (Scroll)
        Scroll->GetNode().SetActive(true);
    if (MapPreviewRoot)
        MapPreviewRoot->SetActive(false);
    _action = nullptr;

    // Read before the root is activated below, since IsOpen looks at that very state. A sheet
    // still sliding does not count and slides in again from below.
    const bool wasFullyOpen = IsOpen() && _modalGroup && _modalGroup->Alpha() > 0.9f && !_isAnimating;
    if (ModalRoot)
    {
        ModalRoot->SetActive(true);
        ModalRoot->SetAsLastSibling();
    }
    if (_toastCapsuleRt)
        _toastCapsuleRt->SetAsLastSibling();
    else if (Toast)
        Toast->GetNode().SetAsLastSibling();

    AnyPanelOpen() = true;
    if (_explore)
        _explore->Release();
    SetHudLayers();
    // Has to run before the slide starts: AnimateModal takes its end point and travel from
    // _sheetRest and _sheetHeight.
    ApplySheetLayout(TopInset(), BottomInset());
    if (Scroll)
        Scroll->ScrollToTop();

    _modalTween.Stop();
    _isAnimating = false;
    if (wasFullyOpen && ModalFrame)
    {
        UiRect::Of(*ModalFrame).SetPosition(_sheetRest);
        _modalGroup->SetAlpha(1);
        _modalGroup->SetBlocksInput(true);
        _modalGroup->SetInteractable(true);
    }
    else if (ModalRoot)
        _modalTween = Start(AnimateModal(true));
}

// Clones the template, which OnAwake left inactive, so the copy must be switched on. Returns null
// without Rows, a template or a HudPanelRow on the copy. The next Begin destroys the row, so do
// not keep the pointer.
HudPanelRow* MapHudPanels::Row(const std::string& title, const std::string& detail, const std::string& value,
                               const SpritePtr& icon)
{
    if (!Rows || !RowTemplate)
        return nullptr;
    Node& copy = Clone(RowTemplate->GetNode(), *Rows);
    copy.SetName("Row");
    copy.SetActive(true);
    HudPanelRow* row = copy.Get<HudPanelRow>();
    if (row)
        row->Bind(title, detail, value, icon);
    return row;
}

void MapHudPanels::Action(const std::string& label, std::function<void()> callback)
{
    if (!ActionButton)
        return;
    if (ActionLabel)
        ActionLabel->SetText(label);
    _action = std::move(callback);
    ActionButton->GetNode().SetActive(true);
}

void MapHudPanels::RunAction()
{
    // Copied first: the callback usually begins another sheet, which clears `_action`.
    if (const std::function<void()> action = _action)
        action();
}

// Height follows the rows within 560 and _sheetMaxHeight: rows of 300 give 300 + 412 = 712, rows
// of 100 give 560. With the scroll view hidden the sheet takes its full height. The layout is
// forced first so that rows added or removed since the last pass are measured, and changes under
// one unit are ignored.
void MapHudPanels::FitSheetToContent()
{
    if (!ModalFrame || !Rows || _sheetMaxHeight <= 0)
        return;
    float target = _sheetMaxHeight;
    if (Scroll && Scroll->GetNode().IsActiveSelf())
    {
        UiRect& rows = UiRect::Of(*Rows);
        rows.LayoutNow();
        target = Clamp(rows.Height() + ListInsetsTotal, MinSheetHeight, _sheetMaxHeight);
    }
    if (std::abs(target - _sheetHeight) >= 1)
    {
        _sheetHeight = target;
        UiRect::Of(*ModalFrame).SetHeight(target);
    }
}

// With a root 1920 high, no insets, no dock and the top stack ending at 356, the sheet rests at 46
// and the top limit is 356 + 88 + 24 = 468. That leaves 1406, so the height is 0.72 * 1920 =
// 1382.4. It never falls below 560, even where less room is left.
void MapHudPanels::ApplySheetLayout(float topInset, float bottomInset)
{
    if (!ModalFrame || !LayoutRoot)
        return;
    const float rootHeight = UiRect::Of(*LayoutRoot).Height();
    float bottom = bottomInset + 36;
    if (Dock && Dock->IsActive())
    {
        // Screen boxes are in pixels, so the dock's top is divided by pixels per layout unit: 110
        // px at a scale of 0.5 is 220 units.
        const float dockTop = UiRect::Of(*Dock).ScreenBox().Max.y - UiRect::Of(*LayoutRoot).ScreenBox().Min.y;
        const float scale = UiRect::Of(*LayoutRoot).ScreenBox().Size().y / std::max(rootHeight, 1.0f);
        if (dockTop / scale > 0)
            bottom = dockTop / scale;
    }
    _sheetRest = {0, bottom + 10};
    const float topLimit = std::max(topInset + 240, _lastBelowHudY + ToastSlot + 24);
    const float available = std::max(rootHeight - (bottom + 10) - topLimit, MinSheetHeight);
    float height = std::max(SheetHeightShare * rootHeight, MinSheetHeight);
    height = std::min(height, available);
    _sheetHeight = _sheetMaxHeight = height;

    UiRect& frame = UiRect::Of(*ModalFrame);
    // While a slide runs the card keeps its current position, so a layout pass does not make it
    // jump to the end.
    const Vec2 position = _isAnimating ? frame.Position() : _sheetRest;
    // Stretched across the root less 32 on each side. The pivot is at the bottom, so
    // FitSheetToContent moves only the top edge.
    frame.Place({.AnchorMin = {0, 0},
                 .AnchorMax = {1, 0},
                 .Pivot = Anchor::Bottom,
                 .Position = position,
                 .SizeDelta = {-64, height}});
    ModalFrame->SetLocalScale(1);
    if (ModalBackdrop)
        Ui::RectOf(*ModalBackdrop).Place(Ui::Span({0, 0}, {1, 1}, {0, bottom}, {0, 0}));
}

// Pixels turned into layout units: on a 2400 px screen with the safe area from 60 to 2280, the 120
// px above it become 96 units on a root 1920 high. The safe area is measured from the bottom,
// which is why BottomInset can use its Y directly.
float MapHudPanels::TopInset() const
{
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0 || !LayoutRoot)
        return 0;
    const Rect safe = Screen::SafeArea();
    return std::max(screen.y - (safe.Y + safe.Height), 0.0f) * (UiRect::Of(*LayoutRoot).Height() / screen.y);
}

float MapHudPanels::BottomInset() const
{
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0 || screen.y <= 0 || !LayoutRoot)
        return 0;
    return std::max(Screen::SafeArea().Y, 0.0f) * (UiRect::Of(*LayoutRoot).Height() / screen.y);
}

Routine<> MapHudPanels::AnimateModal(bool opening)
{
    if (!ModalFrame || !_modalGroup)
        co_return;
    _isAnimating = true;
    const float duration = opening ? OpenSeconds : CloseSeconds;
    const float travel = std::max(0.4f * _sheetHeight, 160.0f);
    const Vec2 hidden = _sheetRest - Vec2(0, travel);
    UiRect& frame = UiRect::Of(*ModalFrame);
    // Closing starts from the present position and alpha, so closing a half-open sheet does not
    // jump.
    const Vec2 fromPosition = opening ? hidden : frame.Position();
    const Vec2 toPosition = opening ? _sheetRest : hidden;
    const float fromAlpha = opening ? 0 : _modalGroup->Alpha();
    const float toAlpha = opening ? 1 : 0;
    _modalGroup->SetBlocksInput(opening);
    _modalGroup->SetInteractable(opening);
    float elapsed = 0;
    while (elapsed < duration)
    {
        elapsed += Time::UnscaledDelta();
        const float t = Clamp(elapsed / duration, 0.0f, 1.0f);
        // Opening slows towards its end and closing speeds up: at half time they have covered
        // 0.875 and 0.25 of the way.
        const float eased = opening ? 1 - (1 - t) * (1 - t) * (1 - t) : t * t;
        _modalGroup->SetAlpha(fromAlpha + (toAlpha - fromAlpha) * eased);
        UiRect::Of(*ModalFrame).SetPosition(fromPosition + (toPosition - fromPosition) * eased);
        if (t >= 1)
            break;
        co_await NextFrame();
    }
    _modalGroup->SetAlpha(toAlpha);
    UiRect::Of(*ModalFrame).SetPosition(toPosition);
    _isAnimating = false;
    // Emptied before CloseImmediate, which calls Stop on this handle while the routine is still
    // running.
    _modalTween = {};
    if (!opening)
        CloseImmediate();
}

// The panel name and version change at once, not after the slide, so late results no longer match
// a sheet that is on its way out.
void MapHudPanels::Close()
{
    ReleaseBillboard();
    _panel.clear();
    ++_requestVersion;
    if (!IsOpen())
    {
        CloseImmediate();
        return;
    }
    _modalTween.Stop();
    _modalTween = Start(AnimateModal(false));
}

void MapHudPanels::CloseImmediateExternal()
{
    CloseImmediate();
}

void MapHudPanels::CloseImmediate()
{
    ReleaseBillboard();
    _modalTween.Stop();
    _isAnimating = false;
    if (MapPreviewRoot)
        MapPreviewRoot->SetActive(false);
    if (ModalRoot)
        ModalRoot->SetActive(false);
    _panel.clear();
    AnyPanelOpen() = false;
    SetHudLayers();
    PibboModalCoordinator::NotifyClosed(SheetModalId);
}

void MapHudPanels::SetExternalModalSuppression(bool)
{
    SetHudLayers();
    ApplyTopHudLayout();
}

void MapHudPanels::OpenWorldMap()
{
    // Closed without a slide, so the sheet has already reported itself closed when the map opens.
    CloseImmediate();
    PibboAerialMapController::Open();
}

void MapHudPanels::ReleaseBillboard()
{
    _billboardId.clear();
    if (_billboardPreview)
        _billboardPreview->SetTexture(nullptr);
    if (_billboardPreviewRoot)
        _billboardPreviewRoot->SetActive(false);
}

void MapHudPanels::SetSubtitle(const std::string& subtitle) const
{
    if (PanelSubtitle)
        PanelSubtitle->SetText(subtitle);
}

void MapHudPanels::SetActionInteractable(bool interactable) const
{
    if (ActionButton)
        ActionButton->SetInteractable(interactable);
}

// For work that finishes later and must not write into another sheet. The version catches the same
// panel opened again; the name catches CloseImmediate, which clears _panel but leaves the version
// alone.
bool MapHudPanels::IsShowing(std::string_view panel, int version) const
{
    return _requestVersion == version && _panel == panel;
}

void MapHudPanels::RefreshStatus()
{
    if (LocationText)
        LocationText->SetText(GpsIndicator::LabelFor(GPSLocationService::Instance()));
}
} // namespace ZuviQuest::UI
