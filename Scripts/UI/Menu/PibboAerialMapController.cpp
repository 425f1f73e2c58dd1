/*
 * Opens, runs and closes the aerial map overlay, at most one of which is active at a time. Open
 * clears the way with the modal coordinator, builds a root layer and calls Init, which hides the
 * HUD, puts the camera in aerial mode and builds the controls and markers. OnUpdate then turns
 * touch, drag and wheel input into camera moves, rescans the places at intervals and reprojects
 * the markers. CloseActive, or the node's destruction, ends aerial mode and shows again just the
 * HUD pieces this overlay hid.
 */
#include "Scripts/UI/Menu/PibboAerialMapController.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Effects.h"
#include "Engine/Ui/PointerRouter.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
// Zoom distance per pixel of change in finger spacing, so 40 pixels give 10.
constexpr float PinchZoomPerPixel = 0.25f;
constexpr float WheelZoomStep = 14;
constexpr float WheelThreshold = 0.01f;
// Squared to match the dot product it is compared with; it stands for a move of 0.1 pixels.
constexpr float PanThresholdSquared = 0.01f; ///< Pixels squared.
constexpr float ButtonZoomStep = 26;
constexpr float ButtonRadius = 28;
constexpr float ButtonOutline = 3.5f;
constexpr float MinLabelSize = 28;
constexpr float LabelSizeBonus = 5;
constexpr Vec2 ControlSize{92, 92};

// Holds the reference to the one active overlay, shared by the static methods.
struct Place
{
    Ref<PibboAerialMapController> Active;
};

Ref<PibboAerialMapController>& ActiveOverlay()
{
    return Static<Place>().Active;
}

/// Hides a piece that is showing and says whether it did.
bool HideIfShown(Node* piece)
{
    // Tests the piece's own flag, so one that was already switched off is not claimed and stays
    // off when the overlay closes.
    if (!piece || !piece->IsActiveSelf())
        return false;
    piece->SetActive(false);
    return true;
}

void ShowIfHidden(bool hid, Node* piece)
{
    if (hid && piece)
        piece->SetActive(true);
}
} // namespace

// Reads as null once the overlay has been destroyed, even if the reference was never reset.
PibboAerialMapController* PibboAerialMapController::Active()
{
    return ActiveOverlay().IsAlive() ? ActiveOverlay().Get() : nullptr;
}

bool PibboAerialMapController::IsOpen()
{
    return Active() != nullptr;
}

void PibboAerialMapController::Open()
{
    // The callback lets the coordinator close this map through the same path as the back button.
    PibboModalCoordinator::PrepareExclusiveOpen(ModalId, [] { CloseActive(); });
    // Emptying the shared reference first keeps the old overlay's OnDestroy from reporting this
    // modal as closed while the new one is open.
    if (const Ref<PibboAerialMapController> old = std::exchange(ActiveOverlay(), nullptr); old.IsAlive())
        old->TearDown();
    Canvas* overlay = PibboModalCoordinator::FindOverlayCanvas();
    if (!overlay)
    {
        // Takes back the opening announced above, or the coordinator would go on counting a map
        // that never appeared.
        PibboModalCoordinator::NotifyClosed(ModalId);
        return;
    }
    Node& root = Ui::Layer(*overlay, "PibboAerialMapOverlay", SortingOrder);
    root.SetAsLastSibling();
    auto& controller = root.Add<PibboAerialMapController>();
    // Both assignments must precede Init: ComputeTopSafeInset measures _rootRt while the controls
    // are built, and a tap or callback finds the overlay through the shared reference.
    controller._rootRt = &root;
    ActiveOverlay() = &controller;
    controller.Init();
}

// Can be called with no overlay open; the coordinator is told in either case.
void PibboAerialMapController::CloseActive()
{
    if (const Ref<PibboAerialMapController> active = std::exchange(ActiveOverlay(), nullptr); active.IsAlive())
        active->TearDown();
    PibboModalCoordinator::NotifyClosed(ModalId);
}

void PibboAerialMapController::TearDown()
{
    // At once, not when the node is freed at the end of the frame: by then a new overlay may have taken the camera
    // and the HUD.
    if (_camFollow)
        _camFollow->ExitAerialMode();
    // With both references empty, the OnDestroy that follows later leaves the camera and the HUD
    // alone.
    _camFollow = nullptr;
    RestoreChrome();
    _hudPanels = nullptr;
    GetNode().Destroy();
}

void PibboAerialMapController::Init()
{
    _camFollow = FindFirst<CameraFollow>();
    // Prefers the camera on the follow component's own node, as that is the one aerial mode moves;
    // the main camera is the fallback.
    Camera* onFollow = _camFollow ? _camFollow->GetNode().Get<Camera>() : nullptr;
    _mainCam = onFollow ? onFollow : Camera::Main();
    _hudPanels = FindFirst<MapHudPanels>();
    HideChrome();
    if (_camFollow)
        _camFollow->EnterAerialMode();
    // Must come before the markers, since it creates the layer without which SpawnMarker returns
    // at once.
    BuildOverlayUI();
    RebuildPoiMarkers();
}

// Remembers for each piece whether this call hid it, so RestoreChrome doesn't show one that was
// off before.
void PibboAerialMapController::HideChrome()
{
    MapHudPanels* panels = _hudPanels.Get();
    if (!panels)
        return;
    _hidIdentity = HideIfShown(panels->Identity.Get());
    _hidWallet = HideIfShown(panels->Wallet.Get());
    _hidLocation = HideIfShown(panels->LocationStrip.Get());
    _hidDock = HideIfShown(panels->Dock.Get());
    _hidDriverChip = HideIfShown(panels->DriverChipRt());
    _hidTrackerPill = HideIfShown(panels->TrackerPillRt());
    // Runs after the pieces are switched, so the layout sees which are left.
    panels->ApplyTopHudLayout();
}

void PibboAerialMapController::RestoreChrome()
{
    MapHudPanels* panels = _hudPanels.Get();
    if (!panels)
        return;
    // Exchanging each flag for false makes a second call harmless: it has nothing left to show.
    ShowIfHidden(std::exchange(_hidIdentity, false), panels->Identity.Get());
    ShowIfHidden(std::exchange(_hidWallet, false), panels->Wallet.Get());
    ShowIfHidden(std::exchange(_hidLocation, false), panels->LocationStrip.Get());
    ShowIfHidden(std::exchange(_hidDock, false), panels->Dock.Get());
    ShowIfHidden(std::exchange(_hidDriverChip, false), panels->DriverChipRt());
    ShowIfHidden(std::exchange(_hidTrackerPill, false), panels->TrackerPillRt());
    panels->ApplyTopHudLayout();
}

// Covers a node destroyed without TearDown. After TearDown the camera and panel references are
// empty, so the first two steps do nothing.
void PibboAerialMapController::OnDestroy()
{
    if (_camFollow)
        _camFollow->ExitAerialMode();
    RestoreChrome();
    // Only the overlay that is still registered may report the closing; a replaced one must not
    // clear its successor.
    if (ActiveOverlay().Get() == this)
    {
        ActiveOverlay() = nullptr;
        PibboModalCoordinator::NotifyClosed(ModalId);
    }
}

// Converts the strip above the safe area from pixels to layout units. On a 2400 pixel screen with
// a safe area from 60 to 2300 the strip is 100 pixels; with a root 1920 high that is 80 units.
// Unknown sizes give 0.
float PibboAerialMapController::ComputeTopSafeInset() const
{
    const float screenHeight = static_cast<float>(Screen::Height());
    const float rootHeight = _rootRt ? Ui::RectOf(*_rootRt).Height() : 0;
    if (screenHeight <= 0 || rootHeight <= 0)
        return 0;
    const Rect safe = Screen::SafeArea();
    const float band = screenHeight - (safe.Y + safe.Height);
    return band > 0 ? band * (rootHeight / screenHeight) : 0;
}

void PibboAerialMapController::AddOutline(Ui::NodeArg node, Color color, float pixels)
{
    Ui::SetOutline(node, color, pixels);
}

// Stretches the label over its parent; the two offsets pull in the lower left and upper right
// corners.
UiLabel& PibboAerialMapController::CreateLabel(Ui::NodeArg parent, std::string name, std::string text, float fontSize,
                                               bool heading, Color color, Align alignment, Vec2 offsetMin,
                                               Vec2 offsetMax)
{
    return Ui::Label(parent, std::move(name), std::move(text), LabelStyle(fontSize, heading, color, alignment),
                     Ui::Span({0, 0}, {1, 1}, offsetMin, offsetMax));
}

TextStyle PibboAerialMapController::LabelStyle(float fontSize, bool heading, Color color, Align alignment)
{
    TextStyle style =
        Ellipsis(heading ? HeadingStyle(fontSize, color, alignment) : BodyStyle(fontSize, color, alignment));
    // Enlarges the requested size by 5 with a floor of 28: 21 becomes 28 and 34 becomes 39.
    style.size = std::max(fontSize + LabelSizeBonus, MinLabelSize);
    style.bold = true;
    return style;
}

// Overwrites the label settings in the given look and keeps the rest, such as radius and outline.
ButtonOptions PibboAerialMapController::CaptionedLook(float fontSize, Color textColor, ButtonOptions look)
{
    look.labelName = "Lbl";
    look.labelInset = 0;
    look.labelStyle = LabelStyle(fontSize, true, textColor, Align::Center);
    return look;
}

LabelledButton PibboAerialMapController::CreateButton(Ui::NodeArg parent, std::string name, const ButtonSpec& look)
{
    // A stretched button is sized by its anchors alone and ignores position and size; the others
    // are centred on position.
    const Placement place = look.stretch
                                ? Ui::Span(look.anchorMin, look.anchorMax)
                                : Placement{look.anchorMin, look.anchorMax, Anchor::Center, look.position, look.size};
    const LabelledButton button =
        PlushButton(parent, std::move(name), look.label, look.background,
                    CaptionedLook(look.fontSize, look.textColor,
                                  {.radius = static_cast<int>(ButtonRadius), .outline = ButtonOutline, .lip = 0}),
                    Ui::Floating(place));
    // A button without an action is still created, just with no click handler.
    if (look.action)
        OnClick(button, look.action);
    return button;
}

void PibboAerialMapController::BuildOverlayUI()
{
    Node& root = GetNode();
    _markerLayer = &Ui::Box(root, "ProjectedMarkers");
    // Pushes the back button and the chips down by the same amount, clear of a notch.
    const float inset = ComputeTopSafeInset();

    CreateButton(root, "BackToPibboBtn",
                 {.label = "<",
                  .action = [] { CloseActive(); },
                  .background = CoralPop,
                  .textColor = Color::White,
                  .fontSize = 48,
                  .anchorMin = Anchor::TopLeft,
                  .anchorMax = Anchor::TopLeft,
                  .position = {72, -66 - inset},
                  .size = ControlSize});

    // Starts at 134 because the back button, 92 wide and centred on 72, ends at 118. The row is 84
    // high, from 24 to 108 below the inset.
    Node& chips = Ui::Row(root, "FilterChipsRow", {.spacing = 10, .expandWidth = true, .expandHeight = true},
                          Ui::Span({0, 1}, {1, 1}, {134, -108 - inset}, {-26, -24 - inset}, {0.5f, 1}));
    AddFilterChip(chips, FilterKind::All, T("All", "Semua"));
    AddFilterChip(chips, FilterKind::Stops, "Stops");
    AddFilterChip(chips, FilterKind::Loot, "Loot");
    AddFilterChip(chips, FilterKind::Ride, "Ride");
    AddFilterChip(chips, FilterKind::Players, T("Friends", "Teman"));
    // Needs all chips registered, so it comes after the last of them.
    UpdateFilterChipVisuals();

    // Stacks the controls along the right edge. Their heights lie 110 apart, which leaves 18
    // between buttons of 92.
    const auto rightButton = [&](std::string name, std::string label, Color background, float y, float fontSize,
                                 std::function<void()> action) {
        return CreateButton(root, std::move(name),
                            {.label = std::move(label),
                             .action = std::move(action),
                             .background = background,
                             .textColor = NavyInk,
                             .fontSize = fontSize,
                             .anchorMin = Anchor::Right,
                             .anchorMax = Anchor::Right,
                             .position = {-66, y},
                             .size = ControlSize});
    };
    const LabelledButton tilt = rightButton("TiltBtn", "3D", CreamCard, 168, 32, [this] {
        if (!_camFollow)
            return;
        _camFollow->ToggleAerialTilt();
        // Reads the mode back from the camera after the toggle, so the caption can't drift from
        // the actual view.
        if (_tiltBtnLabel)
            _tiltBtnLabel->SetText(_camFollow->IsAerialTopDown() ? "2D" : "3D");
    });
    _tiltBtnLabel = tilt.label;
    // A negative amount zooms in, here as for the wheel and the pinch.
    rightButton("ZoomInBtn", "+", CreamCard, 58, 44, [this] {
        if (_camFollow)
            _camFollow->ZoomAerial(-ButtonZoomStep);
    });
    rightButton("ZoomOutBtn", "-", CreamCard, -52, 46, [this] {
        if (_camFollow)
            _camFollow->ZoomAerial(ButtonZoomStep);
    });
    rightButton("RecenterBtn", "GPS", MintAccent, -162, 28, [this] {
        if (!_camFollow)
            return;
        _camFollow->RecenterAerial();
        // The view has left the selected place, so its card and highlight go too.
        HidePoiCard();
    });

    BuildPoiPreviewCard();
}

void PibboAerialMapController::OnUpdate()
{
    HandleAerialGestures();
    // A rebuild under a held finger would take away the marker it is about to tap.
    if (Time::Unscaled() >= _nextPoiScan && !Input::Get().Pointer().IsPressed)
    {
        // A scan that falls due during a press waits for the release, and the interval counts from
        // the scan itself.
        _nextPoiScan = Time::Unscaled() + PoiScanSeconds;
        RebuildPoiMarkers();
    }
    // Runs last, so markers just rebuilt leave their initial centred position within the same
    // update.
    ProjectMarkersToScreen();
}

void PibboAerialMapController::HandleAerialGestures()
{
    // The helpers below use the camera without checking it again, so they depend on this test.
    if (!_camFollow)
        return;
    // Two fingers take over the whole update; otherwise the first one would pan the map during the
    // zoom.
    if (HandlePinch())
        return;
    HandleDrag();
    HandleWheel();
}

bool PibboAerialMapController::HandlePinch()
{
    const Input& input = Input::Get();
    const auto touches = input.Touches();
    if (!input.HasTouchscreen() || touches.size() < 2 || !touches[0].IsPressed || !touches[1].IsPressed)
        return false;
    const Vec2 a = touches[0].Position;
    const Vec2 b = touches[1].Position;
    // Subtracting the deltas gives the previous finger positions. Spreading from 200 to 240 pixels
    // yields (200 - 240) * 0.25 = -10, which zooms in.
    const float before = Distance(a - touches[0].Delta, b - touches[1].Delta);
    _camFollow->ZoomAerial((before - Distance(a, b)) * PinchZoomPerPixel);
    // Stops the finger that stays down from panning with an outdated _lastPointer; a new press is
    // needed first.
    _panning = false;
    return true;
}

void PibboAerialMapController::HandleDrag()
{
    const PointerState& pointer = Input::Get().Pointer();
    if (pointer.WasPressed)
    {
        _lastPointer = pointer.Position;
        // Decided once at the press, so a drag that begins on a control never pans, even after it
        // leaves the control.
        _panning = !IsOverAerialUiControl(pointer.Position);
        if (_panning)
            DragStep(pointer.Position);
    }
    else if (pointer.WasReleased)
        _panning = false;
    else if (_panning)
        DragStep(pointer.Position);
}

void PibboAerialMapController::DragStep(Vec2 position)
{
    // Covers a tap whose press and release fall in the same update: the press branch wins there
    // and leaves _panning set.
    if (!Input::Get().Pointer().IsPressed)
        return;
    const Vec2 delta = position - _lastPointer;
    // Updated even if the move is too small to pan, so tiny moves are dropped rather than added
    // up.
    _lastPointer = position;
    if (glm::dot(delta, delta) > PanThresholdSquared)
        _camFollow->PanAerial(delta);
}

void PibboAerialMapController::HandleWheel()
{
    const float scroll = Input::Get().Wheel().y;
    // Uses just the direction, so a fast spin within one update zooms by the same 14 as a slow
    // one.
    if (std::abs(scroll) > WheelThreshold)
        _camFollow->ZoomAerial(scroll > 0 ? -WheelZoomStep : WheelZoomStep);
}

bool PibboAerialMapController::IsOverAerialUiControl(Vec2 screenPoint) const
{
    for (const Ref<Node>& hit : PointerRouter::AllAt(screenPoint))
        if (hit && (hit->Get<Button>() || hit->GetInParents<Button>() ||
                    hit->Name().find("PoiPreviewCard") != std::string::npos))
            return true;
    return false;
}
} // namespace ZuviQuest::UI
