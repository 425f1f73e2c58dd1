/*
 * Builds a switch from a clear hit area, a centred track and a knob, and animates it through one
 * progress value. A change stores the new state at once and turns updates on. The updates step the
 * progress, turn its eased value into colour and position, and switch themselves off once the
 * target is reached.
 */
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"

#include "Engine/Core/Numbers.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color TrackOn{0.24f, 0.89f, 0.72f, 1};
constexpr Color TrackOff{0.79f, 0.84f, 0.90f, 1};
constexpr Color TrackOutline{0.13f, 0.2f, 0.29f, 0.88f};
constexpr Color KnobShadow{0.1f, 0.18f, 0.28f, 0.28f};
constexpr Vec2 MinTrackSize{124, 66};
constexpr float KnobInset = 6;
constexpr float SwingsPerSecond = 6.5f;
constexpr float SnapDistance = 0.002f;
} // namespace

PibboToggleSwitch& PibboToggleSwitch::Create(Ui::NodeArg parent, std::string name, bool initialState, Changed onChanged,
                                             Placement place)
{
    // The track is measured before the touch minimum widens the root, so the hit area can grow
    // without stretching the visible switch.
    const Vec2 track = glm::max(place.SizeDelta, MinTrackSize);
    const float knob = track.y - 2 * KnobInset;
    place.SizeDelta = glm::max(place.SizeDelta, Vec2(MinTouchSize));
    Node& root = Ui::Image(parent, std::move(name), {.color = Color::Clear}, place).GetNode();

    auto& toggle = root.Add<PibboToggleSwitch>();
    toggle._trackImg =
        Panel(root, "Track",
              {.radius = int(RoundHalfEven(track.y / 2)), .outline = 2.5f, .outlineColor = TrackOutline, .hit = false},
              Ui::Centered(track));
    toggle._knobRt =
        Panel(toggle._trackImg, "Knob", {.color = Color::White, .radius = int(RoundHalfEven(knob / 2)), .hit = false},
              Ui::Centered({knob, knob}))
            .Rect();
    Ui::SetShadow(toggle._knobRt, KnobShadow, {0, -3});

    toggle._onChanged = std::move(onChanged);
    toggle._isOn = initialState;
    toggle._t = initialState ? 1 : 0;
    // For a track of 128 by 68 the knob is 56 wide and travels (128 - 56) / 2 - 6 = 30 either way,
    // which leaves the inset of 6 at both ends.
    toggle._travelHalf = (track.x - knob) / 2 - KnobInset;
    toggle.ApplyVisual(toggle._t);
    return toggle;
}

void PibboToggleSwitch::SetValue(bool on, bool notify)
{
    _isOn = on;
    SetUpdating(true);
    // The callback comes last because it may destroy the switch: touch no member after it. With
    // notify set, it also runs when the value is unchanged.
    if (notify && _onChanged)
        _onChanged(on);
}

void PibboToggleSwitch::OnPointerClick(const PointerEvent&)
{
    PibboSfx::PlayTap();
    SetValue(!_isOn, true);
}

void PibboToggleSwitch::OnUpdate()
{
    const float target = _isOn ? 1 : 0;
    if (_t == target)
        return SetUpdating(false);
    // The snap makes the progress exactly equal to the target, which the comparison that stops the
    // updates relies on.
    _t =
        std::abs(_t - target) < SnapDistance ? target : StepToward(_t, target, SwingsPerSecond * Time::UnscaledDelta());
    ApplyVisual(PibboSpringMotion::EaseSilk(_t));
}

void PibboToggleSwitch::ApplyVisual(float eased)
{
    _trackImg->SetColor(Lerp(TrackOff, TrackOn, eased));
    _knobRt->SetPosition({Lerp(-_travelHalf, _travelHalf, eased), 0});
}
} // namespace ZuviQuest::UI
