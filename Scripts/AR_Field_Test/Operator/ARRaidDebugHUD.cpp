/*
 * Draws the operator panel of the AR field test and turns button presses into calls on the anchor
 * manager, surface placement, telemetry recorder and wizard. OnGui moves the origin to the top
 * left of the safe area and scales from pixels to layout units, then DrawPanel picks what to show
 * from the state of those components and the _showDetails switch. Nothing about a test run is
 * stored here, so each pass follows whatever state the other components report.
 * IsPointerOverControls repeats the same conversion for a screen pixel, so its edges and
 * rectangles have to move together with the drawing code.
 */
#include "Scripts/AR_Field_Test/Operator/ARRaidDebugHUD.h"

#include "Engine/Core/Profiler.h"
#include "Engine/Core/Scope.h"
#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

#include <cmath>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// The frame rate is averaged over at least this long, so the displayed number stays readable and a
// single slow frame does not dominate it.
constexpr float FpsWindowSeconds = 0.5f;
constexpr float ButtonHeight = 43;
// The control panel starts at height - 228, so this height ends it 8 units above the bottom of the
// safe area. The lowest button, in DrawStartControls, ends at 162 + 46 = 208 and still fits.
constexpr float PanelHeight = 220;
// Lower end of the top block with details open. The warning box is the lowest item there and ends
// at 178 + 60 = 238.
constexpr float DetailTopEdge = 240;
// Lower end of the top block with details closed, where the warning box ends at 96 + 60 = 156.
constexpr float CompactTopEdge = 156;
// Reaches up to the capture status label: the button row sits at height - 280 and its label 28
// units higher, at height - 308. Moving that row in OperatorControlRowY means changing this value
// too.
constexpr float BottomEdge = 308;
constexpr Color WarningTint{1, 0.75f, 0.35f, 1};
constexpr Color Shadow{0, 0, 0, 0.65f};
} // namespace

// Pixels per layout unit. A screen 2.5 times UnitPixels wide gives 2.5; a narrower screen than
// UnitPixels stays at 1, so text never shrinks and the layout gets fewer units instead.
float ARRaidDebugHUD::PanelScale(float screenWidth)
{
    return std::max(1.f, screenWidth / UnitPixels);
}

Rect ARRaidDebugHUD::DetailRect(float width)
{
    return {width - 95, 14, 77, 28};
}

// Compact, the row ends at height - 71, 10 units above the button from ControlsRect. Otherwise it
// ends at height - 237, 9 units above the control panel that starts at height - 228.
float ARRaidDebugHUD::OperatorControlRowY(float height, bool compact)
{
    return compact ? height - 114 : height - 280;
}

// Left of two equal columns: 46 is two margins of 18 plus a gap of 10. With width 400 a column is
// 177 wide, so this one spans 18 to 195 and GuideRect spans 205 to 382.
Rect ARRaidDebugHUD::CaptureRect(bool compact, float width, float height)
{
    return {18, OperatorControlRowY(height, compact), (width - 46) / 2, ButtonHeight};
}

Rect ARRaidDebugHUD::GuideRect(bool compact, float width, float height)
{
    return {(width - 46) / 2 + 28, OperatorControlRowY(height, compact), (width - 46) / 2, ButtonHeight};
}

Rect ARRaidDebugHUD::ControlsRect(float height)
{
    return {18, height - 61, 120, ButtonHeight};
}

// Screen pixels count upwards from the bottom, layout units downwards from the top of the safe
// area, so y is flipped as well as scaled. With a safe area at Y 100 and 2000 high and scale 2,
// pixel y 2100 becomes 0 and pixel y 1100 becomes 500. This has to stay the inverse of the
// transform set in OnGui.
Vec2 ARRaidDebugHUD::ScreenPointToGui(Vec2 pixel, const Rect& safeArea, float scale)
{
    return {(pixel.x - safeArea.X) / scale, (safeArea.Y + safeArea.Height - pixel.y) / scale};
}

// Tests the very rectangles the compact layout draws its buttons with. A button added to that
// layout needs its rectangle here as well, or a touch on it also counts as a touch on the scene.
bool ARRaidDebugHUD::IsCompactControlPoint(Vec2 point, float width, float height)
{
    return DetailRect(width).Contains(point) || CaptureRect(true, width, height).Contains(point) ||
           GuideRect(true, width, height).Contains(point) || ControlsRect(height).Contains(point);
}

void ARRaidDebugHUD::FindPeers()
{
    FindIfMissing(_anchor);
    FindIfMissing(_tracking);
    FindIfMissing(_surface);
    FindIfMissing(_recorder);
    if (!_wizard)
        _wizard = GetNode().Get<ARFieldTestWizard>();
    // The wizard is the one peer created on demand, on this same node. The other peers may stay
    // null, which is why the drawing code checks them before use.
    if (!_wizard)
        _wizard = &GetNode().Add<ARFieldTestWizard>();
}

void ARRaidDebugHUD::OnStart()
{
    FindPeers();
}

void ARRaidDebugHUD::OnUpdate()
{
    ++_frames;
    // Unscaled time keeps the rate right when game time is slowed or stopped.
    _seconds += Time::UnscaledDelta();
    if (_seconds < FpsWindowSeconds)
        return;
    // Divides by the time really elapsed, not by the nominal window, because the last frame
    // overshoots it: 16 frames in 0.52 s give about 30.8.
    _fps = static_cast<float>(_frames) / _seconds;
    _frames = 0;
    _seconds = 0;
}

// The small layout is for a test that is running and fully placed, with details closed. Without an
// anchor manager the answer is false.
bool ARRaidDebugHUD::IsCompact() const
{
    return _anchor && _anchor->IsValidationActive() && !_anchor->IsPlacementBusy() && !_showDetails;
}

// Tells whether a screen pixel belongs to the panel rather than to the scene. In the compact
// layout only the buttons count; otherwise whole bands at the top and bottom do, including the
// gaps between their buttons.
bool ARRaidDebugHUD::IsPointerOverControls(Vec2 pixel) const
{
    const Rect safe = Screen::SafeArea();
    // Pixels outside the safe area count as controls, so the strips beside a notch or system bar
    // are not taken as scene input.
    if (!safe.Contains(pixel))
        return true;
    const float scale = PanelScale(static_cast<float>(Screen::Width()));
    const Vec2 point = ScreenPointToGui(pixel, safe, scale);
    const float width = safe.Width / scale, height = safe.Height / scale;
    if (IsCompact())
        return IsCompactControlPoint(point, width, height);
    // With a height of 700 and details open, only y from 240 up to, but not including, 392 is left
    // to the scene.
    return point.y < (_showDetails ? DetailTopEdge : CompactTopEdge) || point.y >= height - BottomEdge;
}

void ARRaidDebugHUD::OnGui(Gui& gui)
{
    if (!_anchor)
        return;
    ProfilerScope sample("ZuviQuest.AR.HudGUI");
    const Affine2 matrix = gui.Matrix;
    const Color tint = gui.Tint;
    const bool enabled = gui.Enabled;
    // The matrix, tint and enabled flag belong to the shared Gui, so they are put back on every
    // exit from this scope; anything drawn afterwards would otherwise inherit the panel's offset
    // and scale.
    const ScopeExit restore([&] {
        gui.Matrix = matrix;
        gui.Tint = tint;
        gui.Enabled = enabled;
    });
    const Rect safe = Screen::SafeArea();
    const float scale = PanelScale(static_cast<float>(Screen::Width()));
    // The safe area's Y is measured from the bottom, while the GUI starts at the top. A 2400 pixel
    // screen with a safe area at Y 60 and 2240 high gives a top offset of 100 pixels. The offset
    // comes before the scale because it is in pixels.
    gui.Translate({safe.X, static_cast<float>(Screen::Height()) - safe.Y - safe.Height});
    gui.Scale(scale);
    DrawPanel(gui, safe.Width / scale, safe.Height / scale);
}

void ARRaidDebugHUD::DrawPanel(Gui& gui, float width, float height)
{
    const bool compact = IsCompact();
    if (!compact)
    {
        gui.Box({8, 8, width - 16, _showDetails ? 164.f : 83.f});
        gui.Label({18, 14, width - 120, 23}, "ZuviQuest | Uji AR", _titleStyle);
    }
    if (gui.Button(DetailRect(width), _showDetails ? "Ringkas" : "Detail", _buttonStyle))
        _showDetails = !_showDetails;
    if (!compact)
        gui.Label({18, 45, width - 36, 42}, StatusLine(), _labelStyle);
    DrawMonsterLine(gui, compact, width);

    // An open wizard replaces the details, warning, evidence row and control panel. While a
    // surface is being selected the aiming reticle is still drawn here, since
    // DrawSelectionControls is not reached.
    if (_wizard && _wizard->IsOpen)
    {
        if (_surface && _surface->IsSelecting())
            DrawReticle(gui, {width / 2, height / 2}, 20,
                        _surface->CanSelectCenter() ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
        _wizard->Draw(width, height, _buttonStyle, _labelStyle);
        return;
    }
    if (_showDetails)
        DrawDetails(gui, width);
    DrawWarning(gui, width);
    DrawEvidenceRow(gui, compact, width, height);
    // Asks the same questions as IsCompact, but after the Detail button has been handled, so a
    // press there already decides which of the two is drawn in this pass.
    if (!_anchor->IsValidationActive() || _anchor->IsPlacementBusy() || _showDetails)
        DrawControlPanel(gui, width, height);
    else if (gui.Button(ControlsRect(height), "Kontrol AR", _buttonStyle))
        _showDetails = true;
}

// The first matching state wins: selecting a surface, then placing, then a running test, then
// idle. While selecting, the step comes from the candidate: none is step 1, one held is step 2,
// one held with the area confirmed clear is step 3.
std::string ARRaidDebugHUD::StatusLine() const
{
    if (_surface && _surface->IsSelecting())
    {
        if (_surface->HasCandidate() && _surface->AreaConfirmedClear())
            return "Langkah 3/3: tekan Konfirmasi.";
        if (_surface->HasCandidate())
            return "Langkah 2/3: periksa area, centang kotak di bawah.";
        return "Langkah 1/3: arahkan tengah layar, lalu Pilih titik.";
    }
    if (_anchor->IsPlacementBusy())
        return std::string("Menyiapkan ") + ModeName(_anchor->ActiveMode) + ": " +
               PortalArrivalStateName(_anchor->PortalState());
    if (_anchor->IsValidationActive())
        return (_anchor->IsVisualPreview()
                    ? std::string("Visual | Portal: ") + PortalArrivalStateName(_anchor->PortalState())
                    : std::string("Pengukuran tetap (tanpa tembakan)")) +
               " | " + _anchor->CurrentTestLabel;
    return _anchor->CanPlace() ? "Siap. Pilih pengukuran atau pratinjau visual."
                               : "Gerakkan HP perlahan untuk tracking.";
}

void ARRaidDebugHUD::DrawMonsterLine(Gui& gui, bool compact, float width) const
{
    const IARDiagnosticPresentation* presentation = _anchor->DiagnosticPresentation();
    // The line appears only in the movement test, and only while the presentation is reliable and
    // exists, so no stale health is shown during a tracking loss.
    if (_anchor->CurrentTestLabel != "Movement" || !_anchor->IsPresentationReliable() || !presentation)
        return;
    if (compact)
    {
        const std::string text = Format("M2   HP {0}/{1}", presentation->Health(), presentation->MaxHealth());
        // Works on a copy, so the shadow colour does not leak into the title style. The dark text
        // is offset by one unit to keep the white text legible on the camera image, as the compact
        // layout has no box behind it.
        TextStyle style = _titleStyle;
        style.color = Shadow;
        gui.Label({19, 20, width - 125, 31}, text, style);
        style.color = Color::White;
        gui.Label({18, 19, width - 125, 31}, text, style);
        return;
    }
    const EncounterSpace* arena = _anchor->Arena();
    gui.Box({18, _showDetails ? 177.f : 94.f, width - 36, 31},
            Format("M2 | HP {0}/{1} | {2}", presentation->Health(), presentation->MaxHealth(),
                   arena ? ArenaMonsterStateName(arena->MonsterState) : ""),
            _labelStyle);
}

void ARRaidDebugHUD::DrawDetails(Gui& gui, float width) const
{
    const auto anchorTracking = _anchor->ActiveAnchorTrackingState();
    // The viewport height is a fraction of the screen and is shown as a percentage, so 0.25 reads
    // 25%. An absent anchor tracking state reads None.
    const std::string text =
        Format("FPS {0} | Kamera {1} | Anchor {2}\n", CultureNumber(_fps, "F1"),
               _tracking ? TrackingStateName(_tracking->CurrentState()) : "",
               anchorTracking ? TrackingName(*anchorTracking) : "None") +
        Format("Jarak pose monster {0} m | Tinggi layar {1}\n", CultureNumber(_anchor->CurrentDistanceToCamera(), "F2"),
               CultureNumber(_anchor->TargetViewportHeight() * 100, "F0") + "%") +
        Format("Gerak kamera {0} m | Delta arena {1} m\n", CultureNumber(_anchor->PhysicalCameraTranslation(), "F2"),
               CultureNumber(_anchor->TargetPositionDelta(), "F3")) +
        Format("Skala arena {0} | Rasio perspektif {1}", CultureNumber(_anchor->TargetWorldScale().x, "F2"),
               CultureNumber(_anchor->TargetApparentScaleRatio(), "F2"));
    gui.Label({18, 88, width - 36, 74}, text, _labelStyle);
}

void ARRaidDebugHUD::DrawWarning(Gui& gui, float width) const
{
    if (!_anchor->IsPresentationSuppressed() && _anchor->LastError.empty())
        return;
    const Color tint = gui.Tint;
    gui.Tint = WarningTint;
    gui.Box({8, _showDetails ? 178.f : 96.f, width - 16, 60});
    // The tint goes back before the label is drawn, so only the box takes the warning colour. When
    // there is an error text it replaces the general message about held presentation.
    gui.Tint = tint;
    gui.Label({18, _showDetails ? 185.f : 103.f, width - 36, 50},
              _anchor->LastError.empty()
                  ? "Tampilan ditahan: tracking atau keselamatan belum siap. Arahkan perlahan ke area semula."
                  : _anchor->LastError,
              _labelStyle);
}

void ARRaidDebugHUD::DrawEvidenceRow(Gui& gui, bool compact, float width, float height)
{
    const float row = OperatorControlRowY(height, compact);
    const bool busy = _recorder && _recorder->IsOperatorCaptureBusy;
    // The enabled argument carries the null check for the call below as well as the busy check.
    // Blocking presses during a capture matters because the recorder counts an ignored press as a
    // failed capture.
    if (gui.Button(CaptureRect(compact, width, height), busy ? "Menyimpan bukti..." : "Kirim titik uji", _buttonStyle,
                   _recorder && !busy))
        _recorder->CaptureOperatorPoint();
    if (gui.Button(GuideRect(compact, width, height), "Panduan uji", _buttonStyle) && _wizard)
        _wizard->Open();
    if (_recorder)
        gui.Label({18, row - 28, width - 36, 27}, _recorder->OperatorCaptureStatus, _labelStyle);
}

void ARRaidDebugHUD::DrawControlPanel(Gui& gui, float width, float height)
{
    const float top = height - 228;
    gui.Box({8, top, width - 16, PanelHeight});
    // Order matters: selection comes before the placement states, and the movement test before the
    // general running test, because both of the latter satisfy IsValidationActive.
    if (_surface && _surface->IsSelecting())
        DrawSelectionControls(gui, width, top);
    else if (_anchor->IsPlacementBusy())
    {
        gui.Label(
            {18, top + 12, width - 36, 70},
            "Menunggu anchor dan tracking.\nPengukuran: target tetap. Visual: portal lalu monster.\nJika tracking "
            "terputus, presentasi ditahan.",
            _labelStyle);
        if (gui.Button({18, top + 119, width - 36, 42}, "Batalkan", _buttonStyle))
            _anchor->StopEncounter();
    }
    else if (_anchor->IsValidationActive() && _anchor->CurrentTestLabel == "Movement")
        DrawMovementControls(gui, width, top);
    else if (_anchor->IsValidationActive())
        DrawRunningTestControls(gui, width, top);
    else
        DrawStartControls(gui, width, top);
}

// Expects _surface to be set, which DrawControlPanel checks. The buttons follow the selection
// steps: pick or release a point, confirm the area is clear, then confirm placement. The last two
// stay disabled until a candidate exists, and placement also needs the area confirmed.
void ARRaidDebugHUD::DrawSelectionControls(Gui& gui, float width, float top)
{
    ARSurfacePlacementController& surface = *_surface;
    const float column = (width - 46) / 2, right = column + 28;
    gui.Label({18, top + 8, width - 36, 75}, surface.Status() + "\n" + surface.ScanStatus(), _labelStyle);
    if (surface.HasCandidate())
    {
        const std::string release =
            Format("Lepas titik ({0} dtk)", CultureNumber(std::max(0.f, surface.CandidateSecondsRemaining()), "F0"));
        if (gui.Button({18, top + 86, column, 38}, release, _buttonStyle))
            surface.ReleaseCandidate();
    }
    else if (gui.Button({18, top + 86, column, 38}, "Pilih titik tengah", _buttonStyle,
                        _anchor->CanPlace() && surface.CanSelectCenter()))
        surface.SelectCenter();
    if (gui.Button({right, top + 86, column, 38}, "Batalkan", _buttonStyle))
        surface.CancelSelection();
    const std::string toggle =
        std::string(surface.AreaConfirmedClear() ? "[X] " : "[  ] ") + "Area fisik bebas orang / halangan";
    if (gui.Button({18, top + 129, width - 36, 38}, toggle, _buttonStyle, surface.HasCandidate()))
        surface.SetAreaConfirmedClear(!surface.AreaConfirmedClear());
    const char* confirm = !surface.IsReferenceSelection()    ? "Konfirmasi portal"
                          : surface.AttachReferenceToPlane() ? "Konfirmasi B (tempel lantai)"
                                                             : "Konfirmasi A (anchor bebas)";
    if (gui.Button({18, top + 172, width - 36, 38}, confirm, _buttonStyle,
                   surface.HasCandidate() && surface.AreaConfirmedClear()))
        surface.Confirm();

    const Rect safe = Screen::SafeArea();
    const float scale = PanelScale(static_cast<float>(Screen::Width()));
    const Vec2 centre = ScreenPointToGui({safe.X + safe.Width / 2, safe.Y + safe.Height / 2}, safe, scale);
    if (!surface.HasCandidate())
    {
        // Before a point is held the reticle is yellow where a selection is possible and red where
        // it is not. Once a point is held it turns green.
        DrawReticle(gui, centre, 34, surface.CanSelectCenter() ? Color{1, 0.85f, 0.1f, 1} : Color{1, 0.25f, 0.25f, 1});
        return;
    }
    constexpr Color held{0.2f, 1, 0.35f, 1};
    DrawReticle(gui, centre, 26, held);
    const Camera* eye = MainCamera();
    if (!eye)
        return;
    const Vec3 viewport = eye->WorldToViewportPoint(surface.CandidateGroundPosition());
    // Skips a held point that is behind the camera or off the screen; a point behind the camera
    // would otherwise project to a misleading place in front of it.
    if (viewport.z <= 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return;
    // Viewport fractions cover the whole screen, not the safe area, so they are scaled by the full
    // screen size first and ScreenPointToGui then removes the inset.
    const Vec2 pixel{viewport.x * static_cast<float>(Screen::Width()),
                     viewport.y * static_cast<float>(Screen::Height())};
    DrawReticle(gui, ScreenPointToGui(pixel, safe, scale), 18, held);
}

void ARRaidDebugHUD::DrawMovementControls(Gui& gui, float width, float top)
{
    const float column = (width - 46) / 2, right = column + 28;
    // One check enables all five movement buttons. Closing the portal has no such condition, so
    // the operator can end the test even while the monster cannot move. The distances in the
    // labels are fixed text and are not passed to the calls.
    const bool canMove = _anchor->CanMoveMonster();
    if (gui.Button({18, top + 10, column, 39}, "Kiri 0,5 m", _buttonStyle, canMove))
        _anchor->DodgeLeft();
    if (gui.Button({right, top + 10, column, 39}, "Kanan 0,5 m", _buttonStyle, canMove))
        _anchor->DodgeRight();
    if (gui.Button({18, top + 55, column, 39}, "Maju 0,5 m", _buttonStyle, canMove))
        _anchor->MoveForward();
    if (gui.Button({right, top + 55, column, 39}, "Mundur 0,5 m", _buttonStyle, canMove))
        _anchor->MoveBack();
    if (gui.Button({18, top + 100, column, 39}, "Kembali ke pusat", _buttonStyle, canMove))
        _anchor->ResetMonsterToCenter();
    if (gui.Button({right, top + 100, column, 39}, "Tutup portal", _buttonStyle))
        _anchor->StopEncounter();
    const EncounterSpace* arena = _anchor->Arena();
    gui.Label({18, top + 144, width - 36, 42},
              std::string("Arena radius 20 m | ") + (arena ? ArenaMonsterStateName(arena->MonsterState) : "") +
                  "\nDi luar arena: tembakan nonaktif.",
              _labelStyle);
}

void ARRaidDebugHUD::DrawRunningTestControls(Gui& gui, float width, float top)
{
    const float column = (width - 46) / 2, right = column + 28;
    const bool reference = _anchor->IsSurfaceReference();
    const std::string text =
        reference
            ? std::string(_anchor->IsReferencePlaneAttached ? "Mode B tempel lantai. " : "Mode A anchor bebas. ") +
                  "Bola 8 cm: alas bola harus menyentuh tanda fisik; bayangan gelap di bawahnya harus rata di "
                  "permukaan."
            : "Portal ditempatkan. Geser HP perlahan 0,5 m untuk melihat perubahan sudut dan ukuran.";
    gui.Label({18, top + 10, width - 36, 52}, text, _labelStyle);
    // The movement test is offered only for a visual preview that is currently reliable, so a
    // fixed measurement or a reference ball cannot switch to it from here.
    if (gui.Button({18, top + 68, column, 42}, "Uji gerak monster", _buttonStyle,
                   _anchor->IsVisualPreview() && _anchor->IsPresentationReliable()))
        _anchor->EnableMovementTest();
    if (gui.Button({right, top + 68, column, 42}, "Tempatkan ulang 2 m", _buttonStyle, _anchor->CanPlace()))
        _anchor->StartIndoorPerspectiveTest(2);
    if (gui.Button({18, top + 119, width - 36, 42}, reference ? "Hentikan uji referensi" : "Tutup portal",
                   _buttonStyle))
        _anchor->StopEncounter();
}

void ARRaidDebugHUD::DrawStartControls(Gui& gui, float width, float top)
{
    const float column = (width - 46) / 2, right = column + 28;
    const bool canPlace = _anchor->CanPlace();
    // Includes the null check on _surface that the three selection buttons rely on. The distance
    // and arena buttons go straight to the anchor manager and need only canPlace.
    const bool canSelect = canPlace && _surface;
    if (gui.Button({18, top + 10, column, 46}, "A: Bola (anchor bebas)", _buttonStyle, canSelect))
        _surface->BeginReferenceSelection();
    if (gui.Button({right, top + 10, column, 46}, "B: Bola (tempel lantai)", _buttonStyle, canSelect))
        _surface->BeginPlaneAttachedReferenceSelection();
    // Three buttons with two gaps of 6 inside margins of 18 take 48 units off the width. At width
    // 390 each is 114 wide and they start at 18, 138 and 258, ending at 372.
    const float third = (width - 48) / 3;
    const int distances[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i)
        if (gui.Button({18 + static_cast<float>(i) * (third + 6), top + 65, third, 38},
                       Format("Uji {0} m", distances[i]), _buttonStyle, canPlace))
            _anchor->StartDistanceValidation(static_cast<float>(distances[i]));
    if (gui.Button({18, top + 112, column, 43}, "Target tetap (2 m)", _buttonStyle, canPlace))
        _anchor->StartIndoorPerspectiveTest(2);
    if (gui.Button({right, top + 112, column, 43}, "Main arena (10 m)", _buttonStyle, canPlace))
        _anchor->StartCombatPreview(10);
    if (gui.Button({18, top + 162, width - 36, 46}, "Portal di permukaan", _buttonStyle, canSelect))
        _surface->BeginSelection();
}

// Draws four arms and an 8 unit centre square. With half 34 each arm is 28 long and stops 6 units
// from the centre. A half of 6 or less would leave no arm length.
void ARRaidDebugHUD::DrawReticle(Gui& gui, Vec2 centre, float half, Color colour)
{
    const float cx = centre.x, cy = centre.y;
    const Rect bars[] = {{cx - half, cy - 2, half - 6, 4},
                         {cx + 6, cy - 2, half - 6, 4},
                         {cx - 2, cy - half, 4, half - 6},
                         {cx - 2, cy + 6, 4, half - 6},
                         {cx - 4, cy - 4, 8, 8}};
    // The dark rims, 2 units wider on each side, go down first and the colour on top, which keeps
    // the mark visible over bright and dark camera images.
    for (const Rect& bar : bars)
        gui.Fill({bar.X - 2, bar.Y - 2, bar.Width + 4, bar.Height + 4}, {0, 0, 0, 0.85f});
    for (const Rect& bar : bars)
        gui.Fill(bar, colour);
}
} // namespace ZuviQuest::ARRaid::Phase0
