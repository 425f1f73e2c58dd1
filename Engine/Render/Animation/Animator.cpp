/*
 * Runs a state machine on top of an `AnimationMixer`. State n owns the mixer's inputs 2n and 2n +
 * 1, and `_input` is the one that plays or fades in. Each late update takes at most one
 * transition, moves times and weights on, and then poses the model. The mixer is made on first
 * use, which is when the rest pose is captured.
 */
#include "Engine/Render/Animation/Animator.h"

#include "Engine/Core/Time.h"

namespace Engine
{
namespace
{
constexpr std::string_view LayerPrefix = "Base Layer.";
constexpr int InputsPerState = 2;
} // namespace

Animator::Animator(AnimatorController controller) : _controller(std::move(controller)) {}

void Animator::SetController(AnimatorController controller)
{
    // The old pose must be undone first, or the next mixer would take it for the rest pose.
    // Parameters are kept.
    if (_mixer)
        _mixer->RestoreRestPose();
    _mixer.reset();
    _controller = std::move(controller);
    _input = 0;
    _fadeSecondsLeft = 0;
}

int Animator::IndexOf(std::string_view name) const
{
    if (name.starts_with(LayerPrefix))
        name.remove_prefix(LayerPrefix.size());
    const auto found = std::ranges::find(_controller.States, name, &AnimatorState::Name);
    return found == _controller.States.end() ? -1 : static_cast<int>(found - _controller.States.begin());
}

std::string Animator::CurrentState() const
{
    return HasController() ? _controller.States[static_cast<std::size_t>(_input / InputsPerState)].Name : "";
}

void Animator::SetFloat(std::string_view name, float value)
{
    _parameters.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const
{
    const auto found = _parameters.find(name);
    return found == _parameters.end() ? 0 : found->second;
}

AnimationMixer& Animator::Mixer()
{
    if (!_mixer)
    {
        std::vector<AnimationClipPtr> clips;
        for (const auto& state : _controller.States)
            clips.insert(clips.end(), InputsPerState, state.Clip);
        // Needs at least one state, since input 0 must exist; callers check for a controller or a
        // found state first.
        _mixer.emplace(GetNode(), std::move(clips)).Solo(0, 0);
    }
    return *_mixer;
}

void Animator::CrossFade(std::string_view name, float seconds)
{
    const int state = IndexOf(name);
    if (state < 0)
        return;
    auto& mixer = Mixer();
    const int first = state * InputsPerState;
    // Takes the less visible of the state's two inputs. If the state already plays with weight 1
    // on one, the other restarts at 0 and fades in over it.
    _input = mixer[first].Weight <= mixer[first + 1].Weight ? first : first + 1;
    mixer[_input].Time = 0;
    _fadeSecondsLeft = seconds;
}

bool Animator::IsDue(const AnimatorTransition& transition)
{
    const auto& state = _controller.States[static_cast<std::size_t>(_input / InputsPerState)];
    // A transition from any state skips its own target, or it would restart that state on every
    // frame while its condition holds.
    if (transition.From.empty() ? transition.To == state.Name : transition.From != state.Name)
        return false;
    // An input's time is not wrapped at the clip's length, so a looping clip also counts as played
    // once. A state without a clip is done at once.
    return transition.When ? transition.When(*this) : !state.Clip || Mixer()[_input].Time >= state.Clip->Length;
}

void Animator::OnLateUpdate()
{
    if (!HasController())
        return;
    const auto due = std::ranges::find_if(_controller.Transitions, [this](const auto& each) { return IsDue(each); });
    if (due != _controller.Transitions.end())
        CrossFade(due->To, due->FadeSeconds);
    Advance(Time::Delta() * Speed);
    Mixer().Evaluate();
}

void Animator::Evaluate()
{
    if (HasController())
        Mixer().Evaluate();
}

void Animator::Advance(float seconds)
{
    // Every weight covers the same share of its remaining way, so they always sum to 1, even in an interrupted fade.
    const float share = _fadeSecondsLeft > seconds ? seconds / _fadeSecondsLeft : 1;
    _fadeSecondsLeft = std::max(_fadeSecondsLeft - seconds, 0.0f);
    auto& mixer = Mixer();
    for (int i = 0; i < mixer.InputCount(); ++i)
    {
        mixer[i].Weight = Lerp(mixer[i].Weight, i == _input ? 1 : 0, share);
        mixer[i].Time += seconds;
    }
}
} // namespace Engine
