#pragma once

#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/UiImage.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The tweens of the screens, on unscaled time. Each takes its first step at once and runs on a hidden runner, so it
/// outlives its target: a closing tween always calls `onDone`, which must therefore hold Refs or be guarded.
/// Tweens are not tracked; two on one target both write to it. A scrim or an alpha group may be null.
class PibboSpringMotion final : public Component
{
public:
    using Done = std::function<void()>;

    static constexpr float OpenSeconds = 0.26f;
    static constexpr float CloseSeconds = 0.17f;

    /// Fast, then slow; never overshoots.
    static float EaseSilk(float t);
    /// Overshoots to 1.066 half-way and settles.
    static float EaseSpringSoft(float t);

    /// The card rises to where it stands now, growing and fading in.
    static RoutineHandle OpenModal(Ref<UiRect> card, Ref<UiImage> scrim, float targetScrimAlpha,
                                   float duration = OpenSeconds);
    static RoutineHandle CloseModal(Ref<UiRect> card, Ref<UiImage> scrim, Done onDone, float duration = CloseSeconds);

    /// An open sheet stands at position (0, 0).
    static RoutineHandle SlideSheetOpen(Ref<UiRect> sheet, Ref<UiImage> scrim, float targetScrimAlpha, float duration);
    static RoutineHandle SlideSheetClose(Ref<UiRect> sheet, Ref<UiImage> scrim, Done onDone, float duration);

    /// The card grows out of a point, such as the button that opened it, and shrinks back into it.
    static RoutineHandle OpenFromOrigin(Ref<UiRect> card, Ref<AlphaGroup> group, Vec2 originPos, Vec2 restPos,
                                        Ref<UiImage> scrim, float targetScrimAlpha, float duration);
    static RoutineHandle CloseToOrigin(Ref<UiRect> card, Ref<AlphaGroup> group, Vec2 originPos, Ref<UiImage> scrim,
                                       Done onDone, float duration);

    /// The active children pop in one after another.
    static void StaggerPopChildren(Ref<Node> container, float staggerSec, float itemDuration);
    /// Swells any node, in the interface or in the world, to `peakScale` times its size and back.
    static void PulsePop(Ref<Node> target, float peakScale, float duration);

private:
    static PibboSpringMotion& EnsureRunner();
};
} // namespace ZuviQuest::UI
