/*
 * Animates a button's scale as a spring: pointer events set a target multiplier and wake the
 * component, and OnUpdate steps towards the target until both distance and speed are negligible,
 * then stops its own updates.
 */
#include "Scripts/UI/Toolkit/PibboButtonBounce.h"

#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/PressSpring.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Vec2 Resting{1, 1};
constexpr Vec2 Squashed{0.97f, 0.935f};
constexpr Vec2 ReleaseKickPerSecond{1.4f, 1.8f};
constexpr float Stiffness = 360;
constexpr float AtRestSquared = 0.000002f;
} // namespace

void PibboButtonBounce::AddOnFirstPress(Button& button)
{
    button.SetFirstPress([](Button& pressed, const PointerEvent& press) {
        Node& node = pressed.GetNode();
        if (node.Get<PibboButtonBounce>())
            return;
        auto& bounce = node.Add<PibboButtonBounce>();
        // Replaces the scale that OnAwake has just read, which could be a passing one from another
        // animation.
        bounce._baseScale = Vec3(1);
        // The component did not exist when this press was sent, so the press is handed on
        // directly.
        bounce.OnPointerDown(press);
    });
}

void PibboButtonBounce::OnAwake()
{
    const Vec3 scale = GetNode().LocalScale();
    // A node that wakes while scaled to almost nothing would otherwise rest invisibly: a uniform
    // 0.01 has a squared length of 0.0003 and falls back to 1.
    _baseScale = LengthSquared(scale) > 0.001f ? scale : Vec3(1);
}

void PibboButtonBounce::OnEnable()
{
    _targetMult = _curMult = Resting;
    _vel = {};
    GetNode().SetLocalScale(_baseScale);
    // At rest it needs no frames; a press wakes it.
    SetUpdating(false);
}

void PibboButtonBounce::OnUpdate()
{
    const float distanceSquared = LengthSquared(_curMult - _targetMult);
    // Speed counts too, because a swinging spring passes through its target at full speed.
    if (distanceSquared >= AtRestSquared || LengthSquared(_vel) >= AtRestSquared)
        StepPressSpring(_curMult, _vel, _targetMult, Stiffness);
    else
    {
        SetUpdating(false);
        // Already on target, so the scale needs no further write.
        if (distanceSquared < 1e-10f)
            return;
        _curMult = _targetMult;
    }
    GetNode().SetLocalScale(_baseScale * Vec3(_curMult, 1));
}

void PibboButtonBounce::OnPointerDown(const PointerEvent&)
{
    _targetMult = Squashed;
    SetUpdating(true);
    if (PlaysTap)
        PibboSfx::PlayTap();
}

void PibboButtonBounce::OnPointerUp(const PointerEvent&)
{
    // A pointer that has left the button already let it go, without a kick.
    if (std::exchange(_targetMult, Resting) == Squashed)
        _vel += ReleaseKickPerSecond;
    SetUpdating(true);
}

void PibboButtonBounce::OnPointerExit(const PointerEvent&)
{
    _targetMult = Resting;
    SetUpdating(true);
}
} // namespace ZuviQuest::UI
