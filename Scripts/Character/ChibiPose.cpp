/*
 * Computes a target posture from a personality and a time or phase, using sines and nothing
 * remembered between calls. CuteChibiAnimator asks for an idle, move or emote pose, then does the
 * smoothing itself, so poses here may jump when the caller switches from one kind to another.
 * Repeated motion comes from SmoothBounce, and symmetrical paws come from WithPaws. A personality
 * that matches no case gets the neutral pose.
 */
#include "Scripts/Character/ChibiPose.h"

namespace ZuviQuest::Character
{
namespace
{
using enum ChibiAnimPersonality;
using std::cos;
using std::sin;

/// Taller and thinner, or for a negative amount shorter and fatter.
Vec3 Stretched(float amount)
{
    // An amount of 0.05 gives 0.95, 1.05, 0.95, so the body narrows as it grows and roughly keeps
    // its volume.
    return {1 - amount, 1 + amount, 1 - amount};
}

/// Gives the left paw these angles and the right paw their mirror image.
ChibiPose WithPaws(ChibiPose pose, float pitch, float roll)
{
    pose.LeftPaw = {pitch, 0, roll};
    pose.RightPaw = {pitch, 0, -roll};
    return pose;
}
} // namespace

float SmoothBounce(float phase)
{
    // The slope is zero at both ends of the swing, so a hop eases in and out instead of bouncing
    // off a corner.
    return 0.5f - 0.5f * cos(phase);
}

ChibiPose ChibiPose::EvaluateIdle(ChibiAnimPersonality personality, float t)
{
    const float breath = sin(2.6f * t);
    switch (personality)
    {
    case BouncyCheer:
    {
        // One hop takes 2 pi / 3.8, about 1.65 s. Subtracting 0.5 below centres the stretch:
        // height is 0.95 on the ground and 1.05 at the top.
        const float hop = SmoothBounce(3.8f * t);
        return WithPaws({.Lift = 0.11f * hop,
                         .BodyAngles = {0, 4 * sin(1.1f * t), 3.5f * sin(1.8f * t)},
                         .BodyScale = Stretched(0.1f * (hop - 0.5f))},
                        0, 22 + 20 * hop);
    }
    case ScoutSteady:
    {
        // Unlike a hop, this drift is signed, so the body also sinks up to 0.07 below its resting
        // height.
        const float drift = sin(2.2f * t);
        return {.Lift = 0.07f * drift,
                .BodyAngles = {3 * drift, 6 * sin(t), -3 * sin(t)},
                .BodyScale = Stretched(0.03f * breath),
                .LeftPaw = {0, 0, 14},
                .RightPaw = {-16, 0, -20}};
    }
    case EnergeticDash:
    {
        const float hop = SmoothBounce(4.8f * t);
        return WithPaws({.Lift = 0.1f * hop,
                         .BodyAngles = {4, 4.5f * sin(1.6f * t), 4 * sin(2.2f * t)},
                         .BodyScale = Stretched(0.09f * (hop - 0.5f))},
                        -14, 24 + 10 * hop);
    }
    case TwirlGrace:
    {
        const float drift = sin(2 * t);
        return WithPaws({.Lift = 0.1f * drift,
                         .Side = 0.04f * sin(t),
                         .BodyAngles = {4 * drift, 5 * cos(t), -4.5f * cos(t)},
                         .BodyScale = {1 - 0.03f * breath, 1 + 0.04f * breath, 1 - 0.03f * breath}},
                        10, 32 + 8 * breath);
    }
    case HeroicCape:
        return WithPaws(
            {.Lift = 0.07f * sin(2 * t), .BodyAngles = {-5, 4 * sin(t), 0}, .BodyScale = Vec3(1 + 0.03f * breath)}, 8,
            28);
    }
    return {};
}

ChibiPose ChibiPose::EvaluateMove(ChibiAnimPersonality personality, float phase, float intensity, bool running)
{
    // This relies on BouncyCheer being the lowest enumerator in use and HeroicCape the highest.
    if (personality < BouncyCheer || personality > HeroicCape)
        return {};

    // The hop runs at twice the phase of the sway, so it peaks at pi/2 and 3 pi/2, just when the
    // paws are swung furthest, once to each side.
    const float step = SmoothBounce(2 * phase);
    const float sway = sin(phase) * intensity;
    const float eagerness = personality == EnergeticDash ? 1.3f : 1;
    // A running HeroicCape leans a flat 26 degrees whatever the intensity. The others scale:
    // EnergeticDash at full run gets 22 * 1.3 = 28.6.
    const float lean = running && personality == HeroicCape ? 26 : (running ? 22 : 11) * intensity * eagerness;
    return {.Lift = step * (running ? 0.22f : 0.13f) * intensity,
            .BodyAngles = {lean, 7 * sway, 8 * sway},
            .BodyScale = Stretched((running ? 0.18f : 0.12f) * (step - 0.5f) * intensity),
            .LeftPaw = {-30 * sway, 0, 24 + 22 * step},
            .RightPaw = {30 * sway, 0, -24 - 22 * step}};
}

ChibiPose ChibiPose::EvaluateEmote(ChibiAnimPersonality personality, float u)
{
    // Zero at both ends and 1 halfway, so an emote grows out of a near-standing pose and returns
    // to it.
    const float bell = SmoothBounce(2 * Pi * u);
    // The product peaks at about 0.59, near u = 0.3 and 0.7, so a lift factor of 0.26 raises the
    // body about 0.15.
    const float twoHops = SmoothBounce(4 * Pi * u) * bell;
    const float turn = 360 * SmoothStep01(u);
    switch (personality)
    {
    case BouncyCheer:
    {
        // Added with the same sign to both paws, this swings them to the same side together, where
        // mirrored signs would make them flap.
        const float wave = 22 * bell * sin(6 * Pi * u);
        return {.Lift = 0.26f * twoHops,
                .BodyScale = 1.0f + twoHops * Vec3(-0.1f, 0.15f, -0.1f),
                .LeftPaw = {0, 0, 24 + 98 * bell + wave},
                .RightPaw = {0, 0, -24 - 98 * bell + wave}};
    }
    case ScoutSteady:
        return WithPaws({.Lift = 0.24f * bell, .Spin = turn, .BodyAngles = {-8 * bell, 0, 0}}, 0, 16 + 68 * bell);
    case EnergeticDash:
        return WithPaws({.Lift = 0.3f * twoHops, .BodyScale = 1.0f + twoHops * Vec3(-0.11f, 0.16f, -0.11f)}, 0,
                        24 + 114 * bell);
    case TwirlGrace:
        return WithPaws({.Lift = 0.26f * bell, .Spin = turn, .BodyAngles = {-6 * bell, 0, 10 * bell}}, 0,
                        24 + 72 * bell);
    case HeroicCape:
        return {.Lift = 0.22f * bell,
                .BodyAngles = {-14 * bell, -14 * bell, 0},
                .BodyScale = 1.0f + bell * Vec3(0.07f, 0.09f, 0.07f),
                .LeftPaw = {12 * bell, 0, 28 + 16 * bell},
                .RightPaw = {-20 * bell, 0, -24 - 124 * bell}};
    }
    return {};
}
} // namespace ZuviQuest::Character
