#pragma once

#include "Engine/Render/Animation/AnimationMixer.h"
#include "Engine/Render/Animation/Curve.h"
#include "Engine/Render/Renderer.h"
#include "Scripts/Game.h"

#include <memory>
#include <vector>

namespace ZuviQuest::AR::ContentReview
{
/// A review rig for the animated monster and its portal: one 11.8 s timeline clock that samples seven clips through a
/// manually evaluated mixer, lifts the monster out of the portal, fades portal and monster and feeds their shader
/// values. On its own it plays the whole timeline once and holds "Hidden".
class PortalMonsterReview : public Component
{
public:
    static constexpr float OpenEnd = 1.2f;
    static constexpr float EmergeEnd = 3.2f;
    static constexpr float ExitEnd = 3.866667f;
    static constexpr float CloseEnd = 4.466667f;
    static constexpr float ChargeStart = 6;
    static constexpr float AttackStart = 7.5f;
    static constexpr float RecoveryStart = 8.3f;
    static constexpr float DeathStart = 10;
    static constexpr float HiddenStart = 11.8f;

    struct Clips
    {
        AnimationClipPtr Emerge, Idle, Charge, Attack, Recovery, Death, HitReact;
    };

    struct Setup
    {
        Node* MonsterPose = nullptr;
        Node* Portal = nullptr;
        std::vector<Renderer*> PortalRenderers;
        std::vector<Renderer*> MonsterRenderers;
        Clips Motions;
        bool RuneEyeProfile = false;
        FloatCurve EyeChargeCurve{{0, 0}, {1.5f, 0}};
    };

    explicit PortalMonsterReview(Setup setup);

    bool Autoplay = true;
    bool Paused = false;
    float Clock() const { return _clock; }
    const std::string& Phase() const { return _phase; }
    Node* MonsterPose() const { return _monsterPose.Get(); }
    const std::vector<Ref<Renderer>>& MonsterRenderers() const { return _monsterRenderers; }
    bool HasHitReact() const { return _clips.HitReact != nullptr; }
    float HitReactLength() const { return _clips.HitReact ? _clips.HitReact->Length : 0; }

    void RestartReview();
    void Advance(float seconds);
    void EvaluateAt(float seconds);
    /// The "CombatIdle" pose with the idle clip at `seconds`.
    void EvaluateDiagnosticIdle(float seconds);
    /// The hit reaction at `seconds`; the clock stays.
    void EvaluateDiagnosticHit(float seconds);
    void CancelReview();
    void EnsureGraph();
    void SetVisibility(const std::vector<Ref<Renderer>>& renderers, float value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    enum Input
    {
        Emerge,
        Idle,
        Charge,
        Attack,
        Recovery,
        Death,
        HitReact,
        InputCount
    };

    void SoloAt(int input, float time);

    Ref<Node> _monsterPose;
    Ref<Node> _portal;
    std::vector<Ref<Renderer>> _portalRenderers;
    std::vector<Ref<Renderer>> _monsterRenderers;
    Clips _clips;
    bool _runeEyeProfile = false;
    FloatCurve _eyeChargeCurve;
    float _clock = 0;
    std::string _phase = "Dormant";
    std::unique_ptr<AnimationMixer> _graph;
};
} // namespace ZuviQuest::AR::ContentReview
