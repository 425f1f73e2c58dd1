/*
 * Turns one clock value into the whole picture of portal and monster: which nodes are active,
 * where the monster stands, which clips the mixer blends and what the shaders receive. EvaluateAt
 * works from the clock alone, so steady playback through Advance and direct jumps by a caller give
 * the same result. The diagnostic calls then replace just the mixer's pose. The mixer is built on
 * demand and dropped on disable or cancel, so a later evaluation has to recreate it.
 */
#include "Scripts/AR_Field_Test/ContentReview/PortalMonsterReview.h"

#include <cmath>

namespace ZuviQuest::AR::ContentReview
{
namespace
{
constexpr float CrossFadeSeconds = 8.f / 30;
// The reciprocal of CrossFadeSeconds (1 / 0.26667 = 3.75), so the idle's weight reaches 1 as the
// window ends; change both together.
constexpr float CrossFadeRate = 3.75f;
constexpr float PortalFadeSeconds = 0.6f;
// 11 + 0.8 = 11.8, so the fade finishes at HiddenStart, when the monster's node is switched off.
constexpr float MonsterFadeStart = 11;
constexpr float MonsterFadeSeconds = 0.8f;
// Lies between CloseEnd (4.467) and ChargeStart (6): the portal is off, the monster has finished
// its move and its fade has not begun.
constexpr float DiagnosticIdleClock = 4.5f;
} // namespace

PortalMonsterReview::PortalMonsterReview(Setup setup)
    : _monsterPose(setup.MonsterPose), _portal(setup.Portal), _clips(setup.Motions),
      _runeEyeProfile(setup.RuneEyeProfile), _eyeChargeCurve(setup.EyeChargeCurve)
{
    _portalRenderers.assign(setup.PortalRenderers.begin(), setup.PortalRenderers.end());
    _monsterRenderers.assign(setup.MonsterRenderers.begin(), setup.MonsterRenderers.end());
}

void PortalMonsterReview::OnEnable()
{
    RestartReview();
}

void PortalMonsterReview::OnDisable()
{
    _graph.reset();
}

void PortalMonsterReview::OnUpdate()
{
    if (Autoplay && !Paused)
        Advance(Time::Delta());
}

// Clears the pause but leaves Autoplay alone, so after CancelReview the updates still don't move
// the clock.
void PortalMonsterReview::RestartReview()
{
    Paused = false;
    EvaluateAt(0);
}

void PortalMonsterReview::Advance(float seconds)
{
    if (Paused || !std::isfinite(seconds) || seconds < 0)
        return;
    EvaluateAt(std::min(_clock + seconds, HiddenStart));
}

// The clips must stand in the order of the Input enum, because SoloAt and EvaluateAt address the
// mixer by those indices.
void PortalMonsterReview::EnsureGraph()
{
    if (_graph || !_monsterPose)
        return;
    // Without a hit reaction the seventh input plays the idle again.
    _graph = std::make_unique<AnimationMixer>(
        *_monsterPose,
        std::vector<AnimationClipPtr>{_clips.Emerge, _clips.Idle, _clips.Charge, _clips.Attack, _clips.Recovery,
                                      _clips.Death, _clips.HitReact ? _clips.HitReact : _clips.Idle});
}

// Needs an existing graph. Every input is reset first so that no weight from an earlier sample or
// cross-fade remains.
void PortalMonsterReview::SoloAt(int input, float time)
{
    for (int i = 0; i < InputCount; ++i)
        (*_graph)[i] = {};
    (*_graph)[input] = {.Time = time, .Weight = 1};
}

void PortalMonsterReview::EvaluateAt(float seconds)
{
    if (!std::isfinite(seconds))
        return;
    _clock = std::clamp(seconds, 0.f, HiddenStart);
    EnsureGraph();
    const float c = _clock;
    if (_portal)
        _portal->SetActive(c < CloseEnd);
    if (_monsterPose)
    {
        _monsterPose->SetActive(c >= OpenEnd && c < HiddenStart);
        // Runs from 0 to 1 between OpenEnd and EmergeEnd: at clock 2.2 it is 0.5, which puts z at
        // 0, midway along either profile's path.
        const float a = Clamp01((c - OpenEnd) / 2);
        _monsterPose
            ->SetLocalPosition(_runeEyeProfile ? Vec3{0, 1.3f, 4.4f * a - 2.2f} : Vec3{0, 1.6f, 5.2f * a - 2.6f})
            .SetLocalRotation(Quat(1, 0, 0, 0))
            .SetLocalScale(1);
    }
    // Idle time counts from EmergeEnd through three phases, so the clip doesn't restart when the
    // phase name changes: clock 5 samples it at 1.8 s. After the recovery it starts over, and
    // clock 9.5 samples it at 0.2 s.
    int clip = Emerge;
    float time = 0;
    if (c < OpenEnd)
        _phase = "PortalOpening";
    else if (c < EmergeEnd)
        _phase = "Emerge", time = c - OpenEnd;
    else if (c < ExitEnd)
        _phase = "ExitGate", clip = Idle, time = c - EmergeEnd;
    else if (c < CloseEnd)
        _phase = "PortalClosing", clip = Idle, time = c - EmergeEnd;
    else if (c < ChargeStart)
        _phase = "CombatIdle", clip = Idle, time = c - EmergeEnd;
    else if (c < AttackStart)
        _phase = "Telegraph", clip = Charge, time = c - ChargeStart;
    else if (c < RecoveryStart)
        _phase = "Attack", clip = Attack, time = c - AttackStart;
    else if (c < RecoveryStart + 1)
        _phase = "Recovery", clip = Recovery, time = c - RecoveryStart;
    else if (c < DeathStart)
        _phase = "CombatIdle", clip = Idle, time = c - (RecoveryStart + 1);
    else if (c < HiddenStart)
        _phase = "Death", clip = Death, time = c - DeathStart;
    else
        _phase = "Hidden", clip = Death, time = HiddenStart - DeathStart;
    if (_graph)
    {
        SoloAt(clip, time);
        // Must follow SoloAt, which has just cleared the emergence and given the idle full weight.
        // At clock 3.3 the weights become 0.625 and 0.375.
        if (c >= EmergeEnd && c < EmergeEnd + CrossFadeSeconds)
        {
            // The emergence holds its last frame while it fades into the idle.
            const float w = (c - EmergeEnd) * CrossFadeRate;
            (*_graph)[Emerge] = {.Time = _clips.Emerge ? _clips.Emerge->Length : 0, .Weight = 1 - w};
            (*_graph)[Idle].Weight = w;
        }
        _graph->Evaluate();
    }
    SetVisibility(_portalRenderers,
                  c < OpenEnd ? SmoothStep01(c / OpenEnd) : 1 - SmoothStep01((c - ExitEnd) / PortalFadeSeconds));
    SetVisibility(_monsterRenderers,
                  c < MonsterFadeStart ? 1 : 1 - SmoothStep01((c - MonsterFadeStart) / MonsterFadeSeconds));
}

// Reads _clock as well as its arguments, so the clock must be set before the call. The eye curve
// is sampled from 0 to 1.5 s, the length of the charge.
void PortalMonsterReview::SetVisibility(const std::vector<Ref<Renderer>>& renderers, float value)
{
    const bool charging = _runeEyeProfile && _clock >= ChargeStart && _clock < AttackStart;
    const float eyeCharge = charging ? _eyeChargeCurve.Evaluate(_clock - ChargeStart) : 0;
    for (const auto& renderer : renderers)
        if (renderer)
        {
            renderer->Overrides.SetFloat("_Visibility", value);
            renderer->Overrides.SetFloat("_ReviewTime", _clock);
            renderer->Overrides.SetFloat("_EyeCharge", eyeCharge);
        }
}

// EvaluateAt checks neither Autoplay nor Paused, so a caller that evaluates after this brings the
// nodes and the mixer back.
void PortalMonsterReview::CancelReview()
{
    _phase = "Cancelled";
    Autoplay = false;
    Paused = true;
    _clock = 0;
    _graph.reset();
    if (_portal)
        _portal->SetActive(false);
    if (_monsterPose)
        _monsterPose->SetActive(false);
}

// The first evaluation sets nodes, phase and shader values for a standing monster; the second
// replaces the idle time that the fixed clock implied.
void PortalMonsterReview::EvaluateDiagnosticIdle(float seconds)
{
    EvaluateAt(DiagnosticIdleClock);
    if (!_graph)
        return;
    SoloAt(Idle, seconds);
    _graph->Evaluate();
}

// Changes only the mixer and the phase name, so position and visibility stay as the last
// EvaluateAt left them. Times past the clip's end hold its last frame.
void PortalMonsterReview::EvaluateDiagnosticHit(float seconds)
{
    if (!_clips.HitReact || !std::isfinite(seconds) || seconds < 0)
        return;
    EnsureGraph();
    if (!_graph)
        return;
    SoloAt(HitReact, std::min(seconds, _clips.HitReact->Length));
    _graph->Evaluate();
    _phase = "HitReact";
}
} // namespace ZuviQuest::AR::ContentReview
