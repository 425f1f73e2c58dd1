#pragma once

namespace ZuviQuest::UI
{
/// How the HUD's foldable cards ease between their heights, independently of the frame rate.
class HudFold
{
public:
    static constexpr float Snap = 0.5f;     ///< Within this, a height takes its target.
    static constexpr float Speed = 13;      ///< Per second, of the exponential approach.
    static constexpr float MaxStep = 0.05f; ///< The longest frame that one step counts, in seconds.

    /// One frame's step from `current` toward `target` on unscaled time; it never overshoots.
    static float Step(float current, float target);
    /// 0 folded to 1 open; 1 when the open height is hardly above the closed one.
    static float Openness(float height, float closed, float open);
};
} // namespace ZuviQuest::UI
