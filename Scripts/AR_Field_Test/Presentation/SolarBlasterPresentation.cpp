/*
 * Shows a weapon in the camera view and fires it while a finger is held on the screen. Each update
 * first asks CanShowWeapon; if that fails, the model, the held finger and the effects are dropped.
 * Otherwise it polls touches, which may call TryFire, and then draws recoil and effects from the
 * last shot. TryFire casts a ray from the screen centre and passes a hit to the monster. The
 * anchor manager supplies the conditions and any presentation that receives hits; OnGui draws the
 * reticle and hint under the same test.
 */
#include "Scripts/AR_Field_Test/Presentation/SolarBlasterPresentation.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Profiler.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Operator/ARRaidDebugHUD.h"
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"

#include <cmath>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr Vec2 RestViewport{0.8f, 0.22f};
constexpr float RestDepthMeters = 0.6f;
constexpr float ViewScale = 0.65f;
constexpr float RefitFieldOfViewDegrees = 0.1f;
constexpr float RefitAspect = 0.001f;
constexpr float KickFallPerSecond = 6;
constexpr float FlashSeconds = 0.075f;
constexpr float ImpactSeconds = 0.16f;
constexpr float HitReticleSeconds = 0.18f;
constexpr float GuiUnitPixels = 480;
constexpr Color HitColour{1, 0.65f, 0.15f, 1};
constexpr Color OutsideColour{1, 0.77f, 0.37f, 1};
} // namespace

void SolarBlasterPresentation::Configure(const References& references)
{
    _view = references.View;
    _muzzle = references.Muzzle;
    _flash = references.Flash;
    _impact = references.Impact;
    _beam = references.Beam;
    _cloth = references.Cloth;
    _anchor = references.Anchor;
    _camera = references.Eye;
    _target = references.Target;
}

Camera* SolarBlasterPresentation::Eye() const
{
    return _camera ? _camera.Get() : MainCamera();
}

ARFieldTestWizard* SolarBlasterPresentation::Wizard() const
{
    FindIfMissing(_wizard);
    return _wizard.Get();
}

ARRaidDebugHUD* SolarBlasterPresentation::Hud()
{
    FindIfMissing(_hud);
    return _hud.Get();
}

void SolarBlasterPresentation::OnStart()
{
    FindIfMissing(_anchor);
    if (_view)
    {
        _restPosition = _view->LocalPosition();
        _restRotation = _view->LocalRotation();
    }
    // With a camera present this replaces the rest position read above; the rotation is kept.
    FitViewport();
    ClearEffects();
}

void SolarBlasterPresentation::OnEnable()
{
    Input& input = Input::Get();
    // Tracking is shared through Input::Get(), so it is noted whether this component turned it on;
    // OnDisable then leaves alone what another user enabled.
    if (!_ownsTouchSupport && !input.IsTouchTrackingEnabled())
    {
        input.SetTouchTrackingEnabled(true);
        _ownsTouchSupport = true;
    }
}

void SolarBlasterPresentation::OnDisable()
{
    _heldTouchId = -1;
    ClearEffects();
    if (!_ownsTouchSupport)
        return;
    Input::Get().SetTouchTrackingEnabled(false);
    _ownsTouchSupport = false;
}

void SolarBlasterPresentation::OnPause(bool paused)
{
    _paused = paused;
    if (!paused)
        return;
    // Forgetting the finger means that firing after a pause needs a new touch.
    _heldTouchId = -1;
    ClearEffects();
}

// True implies that the anchor exists, which CanFire and DrawFireHint rely on when they use it
// unchecked.
bool SolarBlasterPresentation::CanShowWeapon() const
{
    return !_paused && _anchor && _anchor->IsPresentationReliable() && !_anchor->IsPlacementBusy() &&
           _anchor->PortalState() == PortalArrivalState::Stable && _anchor->IsVisualPreview();
}

bool SolarBlasterPresentation::IsInputBlocked() const
{
    const ARFieldTestWizard* wizard = Wizard();
    return wizard && wizard->IsOpen;
}

bool SolarBlasterPresentation::CanFire() const
{
    if (IsInputBlocked() || !CanShowWeapon() || !_anchor->IsPlayerInsideArena())
        return false;
    if (const ARRaidDebugHUD* hud = _hud.Get() ? _hud.Get() : FindFirst<ARRaidDebugHUD>())
        if (hud->AreControlsExpanded())
            return false;
    const IARDiagnosticPresentation* presentation = _anchor->DiagnosticPresentation();
    // Without a diagnostic presentation firing stays allowed, and FloatingMonsterPresentation
    // itself ignores hits when it is not in combat.
    return !presentation || presentation->IsAlive();
}

void SolarBlasterPresentation::FitViewport()
{
    const Camera* eye = Eye();
    if (!eye)
        return;
    _lastFieldOfView = eye->FieldOfView;
    _lastAspect = eye->Aspect();
    const Vec3 world = eye->ViewportToWorldPoint({RestViewport.x, RestViewport.y, RestDepthMeters});
    _restPosition = GetNode().InverseTransformPoint(world);
    // The model keeps its on-screen size at any field of view.
    const float scale = ViewScale * std::tan(glm::radians(_lastFieldOfView) / 2) / std::tan(glm::radians(30.f));
    // At 60 degrees the tangents cancel and the scale is 0.65; at 90 degrees it is 0.65 * 1 /
    // 0.577, about 1.13.
    if (_view)
        _view->SetLocalScale(scale);
}

void SolarBlasterPresentation::ClearEffects()
{
    if (_beam)
        _beam->SetEnabled(false);
    if (_flash)
        _flash->SetActive(false);
    if (_impact)
        _impact->SetActive(false);
}

void SolarBlasterPresentation::OnUpdate()
{
    if (!CanShowWeapon())
    {
        if (_view)
            _view->SetActive(false);
        _kick = 0;
        _heldTouchId = -1;
        ClearEffects();
        return;
    }
    if (_view)
        _view->SetActive(true);
    // Changes below the thresholds are ignored, so the fit is not recomputed each frame.
    if (const Camera* eye = Eye(); eye && (std::abs(eye->FieldOfView - _lastFieldOfView) > RefitFieldOfViewDegrees ||
                                           std::abs(eye->Aspect() - _lastAspect) > RefitAspect))
        FitViewport();
    _time += Time::UnscaledDelta();
    // Polling comes before the recoil and effects, so a shot is visible in the frame that fires
    // it.
    PollHeldFire();
    // The recoil is gone 1/6 s after a shot.
    _kick = std::max(0.f, _kick - KickFallPerSecond * Time::UnscaledDelta());
    AnimateView();
    ShowEffects();
}

void SolarBlasterPresentation::AnimateView()
{
    const float t = _time;
    // At full kick the model sits 2.2 cm back and is pitched by 6 degrees; the sines add a slow
    // idle sway.
    if (_view)
        _view
            ->SetLocalPosition(_restPosition +
                               Vec3{0.0015f * std::sin(1.3f * t), 0.002f * std::sin(1.8f * t), -0.022f * _kick})
            .SetLocalRotation(_restRotation * Euler(-6 * _kick, 0.35f * std::sin(t), 1.2f * _kick));
    // The terms span 6 to 54 at rest and reach 99 at full kick, within the clamp.
    if (_cloth && _cloth->BlendShapeCount() > 0)
        _cloth->SetBlendShapeWeight(0, std::clamp(30 + 24 * std::sin(2.4f * t) + 45 * _kick, 0.f, 100.f));
}

void SolarBlasterPresentation::ShowEffects()
{
    const float since = Time::Unscaled() - _shotTime;
    const bool flashing = since < FlashSeconds;
    // While the weapon is shown, effects end by elapsed time: beam and flash after 0.075 s, the
    // impact after 0.16 s and only for a hit.
    if (_beam)
        _beam->SetEnabled(flashing);
    if (_flash)
    {
        _flash->SetActive(flashing);
        _flash->SetLocalScale(0.045f - 0.037f * Clamp01(since / FlashSeconds));
    }
    if (_impact)
    {
        _impact->SetActive(since < ImpactSeconds && LastShotHit);
        _impact->SetLocalScale(0.02f + 0.09f * Clamp01(since / ImpactSeconds));
    }
}

bool SolarBlasterPresentation::TouchCounts(const PointerState& touch, ARRaidDebugHUD* hud) const
{
    const Rect safe = Screen::SafeArea();
    if (!safe.Contains(touch.Position))
        return false;
    // The start position is tested too, so a drag that began on the controls does not fire after
    // leaving them.
    return !hud || (!hud->IsPointerOverControls(touch.Position) && !hud->IsPointerOverControls(touch.StartPosition));
}

// Follows one finger at a time. It is taken up at its Began phase and dropped when it ends, leaves
// the safe area or moves onto the controls; a finger already down is not adopted and has to touch
// again.
void SolarBlasterPresentation::PollHeldFire()
{
    if (IsInputBlocked())
    {
        _heldTouchId = -1;
        return;
    }
    const Input& input = Input::Get();
    if (!input.IsTouchTrackingEnabled())
        return;
    ARRaidDebugHUD* hud = Hud();
    bool heldSeen = false;
    for (const PointerState& touch : input.Touches())
    {
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled)
            continue;
        if (!TouchCounts(touch, hud))
        {
            if (touch.Id == _heldTouchId)
                _heldTouchId = -1;
            continue;
        }
        if (_heldTouchId == -1 && touch.Phase == TouchPhase::Began)
            _heldTouchId = touch.Id;
        heldSeen = heldSeen || touch.Id == _heldTouchId;
    }
    if (heldSeen)
        TryFire();
    else
        _heldTouchId = -1;
}

bool SolarBlasterPresentation::IsMonsterHit(const RaycastHit& hit) const
{
    const Collider* collider = hit.Collider.Get();
    if (!collider)
        return false;
    // A diagnostic presentation decides alone; otherwise the collider must belong to the target
    // node or one of its descendants. With no target the walk ends in false.
    if (const IARDiagnosticPresentation* presentation = _anchor ? _anchor->DiagnosticPresentation() : nullptr)
        return presentation->OwnsHitCollider(*collider);
    for (const Node* node = &collider->GetNode(); node; node = node->Parent())
        if (node == _target.Get())
            return true;
    return false;
}

bool SolarBlasterPresentation::TryFire()
{
    const float now = Time::Unscaled();
    if (!CanFire() || now < _nextShot)
        return false;
    // Counted from this shot's time and with a lower limit, so a ShotInterval of zero still leaves
    // MinimumShotIntervalSeconds between shots.
    _nextShot = now + std::max(ShotInterval, MinimumShotIntervalSeconds);
    _shotTime = now;
    _kick = 1;
    ++ShotsFired;
    LastShotHit = false;

    const Camera* eye = Eye();
    const Ray ray = eye ? eye->ViewportPointToRay({0.5f, 0.5f}) : Ray{};
    // A miss keeps this end point, so the beam runs the full range.
    Vec3 end = ray.Origin + ray.Direction * RangeMeters;
    float best = RangeMeters;
    _hits = Physics::RaycastAll(ray, {.MaxDistance = RangeMeters, .HitsTriggers = false});
    if (_hits.size() > HitBufferSize)
        _hits.resize(HitBufferSize);
    // Only hits on the monster count, so a wall in front of it does not stop the shot.
    for (const RaycastHit& hit : _hits)
        if (IsMonsterHit(hit) && hit.Distance < best)
        {
            // Lowering the limit makes later hits count only if nearer, so this search needs no
            // sorted hits.
            best = hit.Distance;
            end = hit.Point;
            LastShotHit = true;
        }
    if (LastShotHit)
    {
        ++TargetHits;
        DeliverHit();
    }
    if (_beam)
    {
        _beam->Points = {_muzzle ? _muzzle->Position() : ray.Origin, end};
        _beam->SetEnabled(true);
    }
    if (_impact)
        _impact->SetPosition(end).SetActive(LastShotHit);
    if (_flash)
        _flash->SetActive(true);
    Log::Message("[SolarBlaster] Shot {}, targetHit={}, range={}m", ShotsFired, LastShotHit ? "True" : "False",
                 FormatNumber(best, "F2"));
    return true;
}

void SolarBlasterPresentation::DeliverHit()
{
    // At most one receiver gets the hit, the diagnostic presentation taking precedence.
    if (IARDiagnosticPresentation* presentation = _anchor ? _anchor->DiagnosticPresentation() : nullptr)
        presentation->ReceiveDiagnosticHit();
    else if (FloatingMonsterPresentation* monster =
                 _target ? _target->GetInChildren<FloatingMonsterPresentation>(Inactive::Include) : nullptr)
        monster->ReceiveHit();
}

void SolarBlasterPresentation::OnGui(Gui& gui)
{
    if (!CanShowWeapon())
        return;
    ProfilerScope sample("ZuviQuest.AR.FireGUI");
    const Color previous = gui.Tint;
    const float b = static_cast<float>(Screen::Width()) / GuiUnitPixels;
    DrawReticle(gui, b);
    DrawFireHint(gui, b);
    gui.Tint = previous;
}

void SolarBlasterPresentation::DrawReticle(Gui& gui, float b) const
{
    const float cx = static_cast<float>(Screen::Width()) / 2, cy = static_cast<float>(Screen::Height()) / 2;
    // With b = 1, at a width of 480 pixels, each arm is 7 long and starts 5 from the centre; the
    // last entry is a 2 x 2 dot.
    const Rect bars[] = {{cx - 12 * b, cy - b, 7 * b, 2 * b},
                         {cx + 5 * b, cy - b, 7 * b, 2 * b},
                         {cx - b, cy - 12 * b, 2 * b, 7 * b},
                         {cx - b, cy + 5 * b, 2 * b, 7 * b},
                         {cx - b, cy - b, 2 * b, 2 * b}};
    const bool hitShown = LastShotHit && Time::Unscaled() - _shotTime < HitReticleSeconds;
    for (const Rect& bar : bars)
    {
        // The dark border, b wider on every side, is filled first so that the bar covers its
        // middle.
        gui.Fill({bar.X - b, bar.Y - b, bar.Width + 2 * b, bar.Height + 2 * b}, {0, 0, 0, 0.75f});
        gui.Fill(bar, hitShown ? HitColour : Color::White);
    }
}

void SolarBlasterPresentation::DrawFireHint(Gui& gui, float b) const
{
    // The hint hides in cases where CanFire refuses, except outside the arena, where its text and
    // colour give the reason.
    if (IsInputBlocked())
        return;
    if (const ARRaidDebugHUD* hud = _hud.Get() ? _hud.Get() : FindFirst<ARRaidDebugHUD>();
        hud && hud->AreControlsExpanded())
        return;
    if (const IARDiagnosticPresentation* presentation = _anchor->DiagnosticPresentation();
        presentation && !presentation->IsAlive())
        return;
    const Rect safe = Screen::SafeArea();
    const float height = static_cast<float>(Screen::Height());
    // The Y term flips the safe area's origin: for b = 1 the box begins 178 pixels above its lower
    // edge and is 26 high.
    const Rect box{safe.X + 18 * b, height - safe.Y - 178 * b, safe.Width - 36 * b, 26 * b};
    const bool inside = _anchor->IsPlayerInsideArena();
    TextStyle style{.size = static_cast<float>(RoundHalfEven(13 * b)), .align = Align::Center, .wrap = false};
    const std::string_view text = inside ? "Ketuk layar untuk menembak" : "Di luar arena - tembakan nonaktif";
    style.color = {0, 0, 0, 0.65f};
    gui.Label({box.X + b, box.Y + b, box.Width, box.Height}, text, style);
    style.color = inside ? Color::White : OutsideColour;
    gui.Label(box, text, style);
}
} // namespace ZuviQuest::ARRaid::Phase0
