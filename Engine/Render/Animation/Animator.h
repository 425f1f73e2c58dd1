#pragma once

#include "Engine/Render/Animation/AnimationMixer.h"

#include <map>

namespace Engine
{
class Animator;

struct AnimatorState
{
    std::string Name;
    AnimationClipPtr Clip;
};

struct AnimatorTransition
{
    std::string From{}; ///< Empty for any other state.
    std::string To{};
    /// Without a condition the transition is taken when the state's clip has played once.
    std::function<bool(const Animator&)> When{};
    float FadeSeconds = 0.15f;
};

/// The states of an animator, the first being where it starts. Of the transitions that are due, the first is taken.
struct AnimatorController
{
    std::vector<AnimatorState> States{};
    std::vector<AnimatorTransition> Transitions{};
};

/// Animates the model below its node by a state machine, in scaled time, after the updates and before the late updates.
/// Build the model before the animator's first frame: that pose is its rest pose.
class Animator : public Component
{
public:
    explicit Animator(AnimatorController controller = {});

    /// Scales time; 1 at first.
    float Speed = 1;

    /// Starts over in the first state of another controller.
    void SetController(AnimatorController controller);
    bool HasController() const { return !_controller.States.empty(); }
    /// A state is also known by its full name, "Base Layer." and its own.
    bool HasState(std::string_view name) const { return IndexOf(name) >= 0; }
    /// The state that plays or is fading in; empty without a controller.
    std::string CurrentState() const;
    /// Starts a state from its beginning, fading out whatever shows now. An unknown name is ignored.
    void CrossFade(std::string_view name, float seconds);
    /// Poses the node as the states stand now, without moving time on; what a late update does after advancing.
    void Evaluate();

    // Parameters, for the transitions' conditions. One that was never set reads 0.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    float GetFloat(std::string_view name) const;

private:
    int ExecutionOrder() const override { return -1000; }
    void OnLateUpdate() override;

    int IndexOf(std::string_view name) const;
    AnimationMixer& Mixer();
    bool IsDue(const AnimatorTransition& transition);
    void Advance(float seconds);

    AnimatorController _controller;
    std::map<std::string, float, std::less<>> _parameters;
    /// Two inputs for each state, so that a state can fade into its own beginning.
    std::optional<AnimationMixer> _mixer;
    int _input = 0;
    float _fadeSecondsLeft = 0;
};
} // namespace Engine
