#pragma once

#include "Scripts/Character/ChibiCharacterProfile.h"
#include "Scripts/Character/ChibiPose.h"

namespace ZuviQuest::Character
{
/// The nodes of a creature that its animator moves. Any may be missing.
struct ChibiRig
{
    Ref<Node> RigRoot;
    Ref<Node> BodyPivot;
    Ref<Node> ShadowDisc;
    Ref<Node> LeftPawPivot;
    Ref<Node> RightPawPivot;
    Ref<Node> LeftEye;
    Ref<Node> RightEye;
    Ref<Node> TopExtraPivot;
    Ref<Node> BackExtraPivot;
    Ref<Node> LeftExtraPivot;
    Ref<Node> RightExtraPivot;
};

/// Brings a creature to life without clips: each frame it eases the rig toward a `ChibiPose`, sways the accessories
/// and blinks. It runs on scaled time, at most 0.04 s a frame.
class CuteChibiAnimator final : public Component
{
public:
    void ConfigureMascotRig(ChibiAnimPersonality personality, const ChibiRig& rig, float baseHoverY);

    /// `speed` is 0..1. A requested emote starts only while standing, and stops when the request is withdrawn.
    void SetLocomotion(float speed, bool isRunning, bool wantsEmote, int idleVariant);
    /// A manual emote plays to its end unless the creature walks off.
    void TriggerEmote(bool manual = true);
    /// In showcase mode the creature stands and emotes every few seconds.
    void SetPreviewShowcase(bool on);
    /// Snaps the rig to its target pose.
    void EvaluateImmediate() { ApplyPose(0); }

    ChibiAnimPersonality Personality() const { return _personality; }
    bool IsEmoting() const { return _isEmoting; }

private:
    void OnAwake() override { CaptureDefaults(); }
    void OnUpdate() override;

    bool IsMoving() const;
    void CaptureDefaults();
    void StopEmote();
    void AdvanceEmote(float dt);
    void ApplyPose(float dt);
    ChibiPose NextTarget(float dt);
    void EaseToward(const ChibiPose& target, float dt);
    void WritePose() const;

    void UpdateAccessories(float dt, bool moving);
    void UpdateTopPivot(float dt, bool moving, float blend);
    void UpdateBackPivot(float dt, bool moving, float blend);
    void UpdateSidePivots(float dt, bool moving, float blend);
    void UpdateEyeBlink(float dt);

    ChibiAnimPersonality _personality = ChibiAnimPersonality::BouncyCheer;
    bool _previewShowcase = false;
    float _baseHoverY = 0.24f;
    ChibiRig _rig;

    Vec3 _baseLeftEyeScale{1};
    Vec3 _baseRightEyeScale{1};
    Vec3 _baseShadowScale{1};
    bool _capturedDefaults = false;

    float _speedNormalized = 0;
    bool _isRunning = false;
    bool _isEmoting = false;
    bool _manualEmoteActive = false;
    int _idleVariant = 0;

    /// Seconds, but for the phases, which are radians, and the angle, which is degrees.
    float _animTime = 0;
    float _movePhase = 0;
    float _propellerAngle = 0;
    float _capePhase = 0;
    float _packPhase = 0;
    float _wingPhase = 0;
    float _emoteTimer = 0;
    float _emoteDuration = 2;
    float _previewEmoteCooldown = 2.8f;
    float _blinkTimer = 0;
    float _nextBlinkAt = 2.5f;

    /// The smoothed pose.
    bool _poseInitialized = false;
    float _smHoverY = 0;
    float _smSideX = 0;
    float _smSpinY = 0;
    Quat _smBodyRot;
    Vec3 _smBodyScale{1};
    Quat _smLPawRot;
    Quat _smRPawRot;
    Quat _smTopRot;
    Quat _smBackRot;
    Quat _smLeftExtraRot;
    Quat _smRightExtraRot;
};
} // namespace ZuviQuest::Character
