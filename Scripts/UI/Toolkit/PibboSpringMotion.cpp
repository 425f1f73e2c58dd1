/*
 * Each public tween captures its start and end poses, wraps them in a step function of progress
 * from 0 to 1, and hands that to TweenRoutine on the shared runner. Card and sheet tweens write
 * through Stage, which skips whatever has been destroyed meanwhile. Opening tweens finish by
 * applying their last pose, closing ones by calling onDone. Poses are read when the tween is
 * requested, so a card must stand where it belongs before it is opened.
 */
#include "Scripts/UI/Toolkit/PibboSpringMotion.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Vec2 OpenRise{0, 46};
constexpr Vec2 CloseDrop{0, -34};
constexpr float OpenStartScale = 0.9f;
constexpr float CloseEndScale = 0.92f;
constexpr float FadeInLead = 1.25f;
constexpr float SheetMinHeight = 680;
constexpr float SheetTravelShare = 0.72f;
constexpr float SheetStartAlpha = 0.25f;
constexpr float SheetFadeInRate = 1.15f;
constexpr float OriginStartScale = 0.16f;
constexpr float OriginEndScale = 0.14f;
constexpr float PopStartScale = 0.76f;

using Motion = PibboSpringMotion;
using Step = std::function<void(float progress)>;

struct Runner
{
    Ref<PibboSpringMotion> Component;
};

/// Steps once a frame up to progress 1, or until the target is gone, and finishes a frame after the last step.
Routine<> TweenRoutine(Ref<Node> target, float duration, Step step, Motion::Done finish)
{
    // Time is added before the step, so the first pose is already past 0: with frames of 0.1 s and
    // a duration of 0.26 s the steps are 0.38, 0.77 and 1. A duration of 0 skips the loop, which
    // also avoids the division, and goes straight to the finish.
    for (float elapsed = 0; elapsed < duration && target.IsAlive();)
    {
        elapsed += Time::UnscaledDelta();
        step(Clamp01(elapsed / duration));
        co_await NextFrame();
    }
    if (finish)
        finish();
}

/// What a card tween writes to. Whatever is missing or has gone is left out.
struct Stage
{
    // Weak enough to test on every write: the routine may outlast the nodes, so each part is
    // checked separately.
    Ref<UiRect> Card;
    Ref<AlphaGroup> Group;
    Ref<UiImage> Scrim;

    float Alpha() const { return Group ? Group->Alpha() : 1; }
    float ScrimAlpha() const { return Scrim ? Scrim->Color().A : 0; }

    void Set(Vec2 position, Vec3 scale, float alpha, float scrimAlpha) const
    {
        if (Card)
        {
            Card->SetPosition(position);
            Card->GetNode().SetLocalScale(scale);
        }
        if (Group)
            Group->SetAlpha(alpha);
        if (Scrim)
            Scrim->SetAlpha(scrimAlpha);
    }
};

Stage WithGroup(const Ref<UiRect>& card, const Ref<UiImage>& scrim)
{
    return {card, card->GetNode().GetOrAdd<AlphaGroup>(), scrim};
}

/// An opening tween ends on its last pose, also when it never ran or its card is gone.
Routine<> OpenRoutine(const Stage& stage, float duration, const Step& step)
{
    // The step is copied into both the routine and its finish, since this reference ends with the
    // call while the routine runs on for frames.
    return TweenRoutine(stage.Card->GetNode(), duration, step, [step] { step(1); });
}

RoutineHandle DoneAtOnce(const Motion::Done& onDone)
{
    // A missing card still completes its close, before the caller even gets the empty handle.
    if (onDone)
        onDone();
    return {};
}

/// Moves, scales and fades the card and its scrim away.
Routine<> CloseRoutine(const Stage& stage, Vec2 end, Vec3 fromScale, float toScale, float duration, Motion::Done onDone)
{
    // Position and opacities are read once, at the start, so a card closed half-way through its
    // opening fades from what it shows then.
    const auto step = [=, start = stage.Card->Position(), alpha = stage.Alpha(),
                       scrimAlpha = stage.ScrimAlpha()](float p) {
        const float e = Motion::EaseSilk(p);
        stage.Set(Lerp(start, end, e), Lerp(fromScale, Vec3(toScale), e), alpha * (1 - e), scrimAlpha * (1 - e));
    };
    return TweenRoutine(stage.Card->GetNode(), duration, step, std::move(onDone));
}

Vec2 HiddenPosition(const UiRect& sheet)
{
    // A sheet 1000 high hides at -720. One of 500 counts as 680 and hides at about -490, so a low
    // sheet still travels a visible distance.
    return {0, -SheetTravelShare * std::max(sheet.Height(), SheetMinHeight)};
}
} // namespace

float PibboSpringMotion::EaseSilk(float t)
{
    // Half-way through it stands at 1 - 0.5^3.4 = 0.905. The clamp keeps the base of the power
    // from turning negative.
    return 1 - std::pow(1 - Clamp01(t), 3.4f);
}

float PibboSpringMotion::EaseSpringSoft(float t)
{
    const float c = Clamp01(t);
    const float left = 1 - c;
    // The cosine turns negative after t = 0.37, which lifts the result above 1; at 0.5 it is 1 +
    // 0.125 * 0.52 = 1.065. The cubed remainder is 0 at the end, so it lands exactly on 1.
    return 1 - left * left * left * std::cos(1.35f * Pi * c);
}

RoutineHandle PibboSpringMotion::OpenModal(Ref<UiRect> card, Ref<UiImage> scrim, float targetScrimAlpha, float duration)
{
    if (!card.IsAlive())
        return {};
    const Stage stage = WithGroup(card, scrim);
    return EnsureRunner().Start(OpenRoutine(stage, duration, [=, rest = card->Position()](float p) {
        const float e = EaseSilk(p);
        // The scale needs the unclamped Lerp, or the overshoot would be lost: at half time it is
        // 0.9 + 0.1 * 1.065 = 1.007. The group's alpha reaches 1 when e is 0.8, about 38% of the
        // way, well before the card settles.
        stage.Set(rest - OpenRise * (1 - e), Vec3(LerpUnclamped(OpenStartScale, 1, EaseSpringSoft(p))), FadeInLead * e,
                  targetScrimAlpha * e);
    }));
}

RoutineHandle PibboSpringMotion::CloseModal(Ref<UiRect> card, Ref<UiImage> scrim, Done onDone, float duration)
{
    if (!card.IsAlive())
        return DoneAtOnce(onDone);
    // Shrinks from scale 1 whatever the card's present scale is, unlike CloseToOrigin, which
    // starts from the current one.
    return EnsureRunner().Start(CloseRoutine(WithGroup(card, scrim), card->Position() + CloseDrop, Vec3(1),
                                             CloseEndScale, duration, std::move(onDone)));
}

RoutineHandle PibboSpringMotion::SlideSheetOpen(Ref<UiRect> sheet, Ref<UiImage> scrim, float targetScrimAlpha,
                                                float duration)
{
    if (!sheet.IsAlive())
        return {};
    const Stage stage = WithGroup(sheet, scrim);
    const Vec3 scale = sheet->GetNode().LocalScale();
    return EnsureRunner().Start(OpenRoutine(stage, duration, [=, hidden = HiddenPosition(*sheet)](float p) {
        // The spring carries the sheet a little past (0, 0) before it settles. Alpha starts at
        // 0.25 and reaches 1 at 65% of the time. The scale is only written back, because
        // Stage::Set always writes one.
        stage.Set(hidden * (1 - EaseSpringSoft(p)), scale, SheetStartAlpha + SheetFadeInRate * p,
                  targetScrimAlpha * EaseSilk(p));
    }));
}

RoutineHandle PibboSpringMotion::SlideSheetClose(Ref<UiRect> sheet, Ref<UiImage> scrim, Done onDone, float duration)
{
    if (!sheet.IsAlive())
        return DoneAtOnce(onDone);
    const Stage stage = WithGroup(sheet, scrim);
    const Vec3 scale = sheet->GetNode().LocalScale();
    const auto step = [=, start = sheet->Position(), hidden = HiddenPosition(*sheet),
                       scrimAlpha = stage.ScrimAlpha()](float p) {
        const float e = EaseSilk(p);
        // The sheet fades evenly with time and from 1, while its position and scrim follow the
        // eased curve; CloseRoutine would ease all three.
        stage.Set(Lerp(start, hidden, e), scale, 1 - p, scrimAlpha * (1 - e));
    };
    return EnsureRunner().Start(TweenRoutine(sheet->GetNode(), duration, step, std::move(onDone)));
}

RoutineHandle PibboSpringMotion::OpenFromOrigin(Ref<UiRect> card, Ref<AlphaGroup> group, Vec2 originPos, Vec2 restPos,
                                                Ref<UiImage> scrim, float targetScrimAlpha, float duration)
{
    if (!card.IsAlive())
        return {};
    const Stage stage{card, group, scrim};
    return EnsureRunner().Start(OpenRoutine(stage, duration, [=](float p) {
        const float s = EaseSpringSoft(p);
        const float e = EaseSilk(p);
        // Position and scale share the spring, so the card shoots slightly beyond its resting
        // place, away from the origin, while it is slightly too large.
        stage.Set(restPos + (originPos - restPos) * (1 - s), Vec3(LerpUnclamped(OriginStartScale, 1, s)),
                  FadeInLead * e, targetScrimAlpha * e);
    }));
}

RoutineHandle PibboSpringMotion::CloseToOrigin(Ref<UiRect> card, Ref<AlphaGroup> group, Vec2 originPos,
                                               Ref<UiImage> scrim, Done onDone, float duration)
{
    if (!card.IsAlive())
        return DoneAtOnce(onDone);
    return EnsureRunner().Start(CloseRoutine({card, group, scrim}, originPos, card->GetNode().LocalScale(),
                                             OriginEndScale, duration, std::move(onDone)));
}

void PibboSpringMotion::StaggerPopChildren(Ref<Node> container, float staggerSec, float itemDuration)
{
    if (!container.IsAlive())
        return;
    std::vector<Ref<Node>> children;
    for (Node* child : container->Children())
        if (child->IsActiveSelf())
            children.emplace_back(child);
    // With 4 children, 0.05 s apart and 0.2 s each, the total is 0.4 s; the last one starts at
    // 0.15 and is done at 0.35, inside the total.
    const float total = staggerSec * static_cast<float>(children.size()) + itemDuration;
    const auto step = [=](float p) {
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            const float sinceStart = p * total - staggerSec * static_cast<float>(i);
            // Children whose turn has not come have a negative time, which the easing clamps to 0,
            // so they wait at 0.76. At full progress each gets exactly 1, whatever scale it had
            // before.
            const float own = p >= 1 ? 1 : InverseLerp(0, itemDuration, sinceStart);
            if (children[i])
                children[i]->SetLocalScale(LerpUnclamped(PopStartScale, 1, EaseSpringSoft(own)));
        }
    };
    EnsureRunner().Start(TweenRoutine(container, total, step, [step] { step(1); }));
}

void PibboSpringMotion::PulsePop(Ref<Node> target, float peakScale, float duration)
{
    if (!target.IsAlive())
        return;
    // A node scaled to almost nothing, perhaps by another tween, would pulse invisibly and stay
    // that way, so it is taken to rest at 1.
    const Vec3 baseScale = LengthSquared(target->LocalScale()) < 0.001f ? Vec3(1) : target->LocalScale();
    const auto step = [=](float p) {
        if (target)
            target->SetLocalScale(baseScale * (1 + (peakScale - 1) * std::sin(Pi * p)));
    };
    // Ends on step(0), where the sine is exactly 0; at progress 1 rounding would leave a trace in
    // the scale.
    EnsureRunner().Start(TweenRoutine(target, duration, step, [step] { step(0); }));
}

PibboSpringMotion& PibboSpringMotion::EnsureRunner()
{
    Ref<PibboSpringMotion>& runner = Static<Runner>().Component;
    // Made on first use, and again if the earlier runner has been destroyed.
    if (!runner.IsAlive())
        runner = Node::Create("[PibboSpringMotion]").Add<PibboSpringMotion>();
    return *runner;
}
} // namespace ZuviQuest::UI
