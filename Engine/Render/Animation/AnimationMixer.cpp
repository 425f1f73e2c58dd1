/*
 * Resolves the clips' tracks to nodes once, at construction, and remembers each node's rest pose
 * in a bone. `Evaluate` then blends, for each bone, what the inputs' curves say at their times and
 * weights. Each result is built from the stored rest pose and not from the node's present pose, so
 * evaluating twice does not add up.
 */
#include "Engine/Render/Animation/AnimationMixer.h"

#include "Engine/Render/MeshRenderer.h"

namespace Engine
{
AnimationMixer::AnimationMixer(Node& root, std::vector<AnimationClipPtr> clips)
    : _clips(std::move(clips)), _inputs(_clips.size())
{
    for (std::size_t input = 0; input < _clips.size(); ++input)
    {
        if (!_clips[input])
            continue;
        for (const auto& track : _clips[input]->Tracks)
        {
            // The pointer to the track stays valid because `_clips` shares ownership of the clip,
            // whose tracks never change.
            if (auto* node = track.Path.empty() ? &root : root.FindChild(track.Path))
                BoneOf(*node).Uses.push_back({input, &track});
        }
    }
}

// The first track that names a node records its rest pose, and later ones share the bone. The
// reference holds only until the next call, which may grow `_bones`.
AnimationMixer::Bone& AnimationMixer::BoneOf(Node& node)
{
    const auto found = std::ranges::find_if(_bones, [&](const Bone& bone) { return bone.Target == &node; });
    if (found != _bones.end())
        return *found;
    return _bones.emplace_back(Bone{node, node.LocalPosition(), node.LocalRotation(), node.LocalScale(), {}});
}

void AnimationMixer::Solo(int index, float time)
{
    for (auto& input : _inputs)
        input.Weight = 0;
    (*this)[index] = {time, 1};
}

void AnimationMixer::RestoreRestPose()
{
    // With all weights at 0 the offsets and growths sum to 0 and the turn is none, which leaves
    // the rest position, scale and rotation.
    std::ranges::fill(_inputs, Input{});
    Evaluate();
}

float AnimationMixer::TimeOf(std::size_t input) const
{
    const auto& clip = *_clips[input];
    const float time = _inputs[input].Time;
    // At time 5 a looping clip of length 2 gives 1, and one that does not loop gives 2. A length
    // of 0 must not reach `Repeat`.
    return clip.Loops && clip.Length > 0 ? Repeat(time, clip.Length) : Clamp(time, 0, clip.Length);
}

void AnimationMixer::Evaluate() const
{
    for (const auto& bone : _bones)
    {
        if (!bone.Target)
            continue;
        if (const auto offset = Blend(bone, &NodeTrack::Offset, Vec3(0)))
            bone.Target->SetLocalPosition(bone.RestPosition + *offset);
        // A scale curve at 3 with weight 0.25 strays from 1 by 2 and adds 0.5, so the node gets
        // 1.5 times its rest scale.
        if (const auto growth = Blend(bone, &NodeTrack::Scale, Vec3(1)))
            bone.Target->SetLocalScale(bone.RestScale * (Vec3(1) + *growth));
        PoseRotation(bone);
        PoseBlendShapes(bone);
    }
}

std::optional<Vec3> AnimationMixer::Blend(const Bone& bone, Vec3Curve NodeTrack::* curve, Vec3 rest) const
{
    std::optional<Vec3> sum;
    for (const auto& [input, track] : bone.Uses)
    {
        // An input without this curve adds nothing, so its weight falls to the rest pose. One with
        // weight 0 still makes the sum present, and the rest value gets written.
        if (!(track->*curve).IsEmpty())
            sum = sum.value_or(Vec3()) + ((track->*curve).Evaluate(TimeOf(input)) - rest) * _inputs[input].Weight;
    }
    return sum;
}

void AnimationMixer::PoseRotation(const Bone& bone) const
{
    // Blending the angles would unwind a clip that ends on a full turn, so the turns themselves are averaged.
    std::optional<Quat> turn;
    float total = 0;
    for (const auto& [input, track] : bone.Uses)
    {
        if (track->Rotation.IsEmpty())
            continue;
        turn = turn.value_or(Quat());
        if (const float weight = _inputs[input].Weight; weight > 0)
        {
            total += weight;
            // A running average: with weights 0.6 and 0.2 the first turn gets share 1 and the
            // second 0.2 / 0.8 = 0.25. The last step below then applies 0.8 of the result and
            // leaves 0.2 to the rest pose.
            turn = Slerp(*turn, Euler(track->Rotation.Evaluate(TimeOf(input))), weight / total);
        }
    }
    if (turn)
        bone.Target->SetLocalRotation(bone.RestRotation * Slerp(Quat(), *turn, total));
}

void AnimationMixer::PoseBlendShapes(const Bone& bone) const
{
    for (const auto& use : bone.Uses)
    {
        const auto& shape = use.Track->BlendShape;
        auto* renderer = shape.empty() ? nullptr : bone.Target->Get<MeshRenderer>();
        if (!renderer)
            continue;
        float weight = 0;
        for (const auto& [input, track] : bone.Uses)
        {
            // Clips that drive the same shape are summed, so when several uses name it, each
            // writes the same total.
            if (track->BlendShape == shape)
                weight += track->BlendShapeWeight.Evaluate(TimeOf(input)) * _inputs[input].Weight;
        }
        renderer->SetBlendShapeWeight(renderer->BlendShapeIndex(shape), weight);
    }
}
} // namespace Engine
