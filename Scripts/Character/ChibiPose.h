#pragma once

#include "Scripts/Character/ChibiCharacterProfile.h"

namespace ZuviQuest::Character
{
/// 0 at phase 0, 1 at pi.
float SmoothBounce(float phase);

/// A creature's posture at one moment; the default is the neutral one. Angles are Euler degrees.
struct ChibiPose
{
    /// Standing, `t` seconds into its life.
    static ChibiPose EvaluateIdle(ChibiAnimPersonality personality, float t);
    /// Two hops to each turn of `phase`; `intensity` is 0..1.
    static ChibiPose EvaluateMove(ChibiAnimPersonality personality, float phase, float intensity, bool running);
    /// `u` runs from 0 to 1 over the emote.
    static ChibiPose EvaluateEmote(ChibiAnimPersonality personality, float u);

    /// Metres of rig space above the resting height, and to the right.
    float Lift = 0;
    float Side = 0;
    float Spin = 0;
    Vec3 BodyAngles;
    Vec3 BodyScale{1};
    Vec3 LeftPaw{0, 0, 18};
    Vec3 RightPaw{0, 0, -18};
};
} // namespace ZuviQuest::Character
