#pragma once

#include "Engine/Render/Animation/AnimationClip.h"
#include "Engine/Scene/Node.h"

namespace Engine
{
/// Poses a model from a weighted blend of clips. It has no clock: set each input's time and weight, then `Evaluate`.
class AnimationMixer
{
public:
    struct Input
    {
        float Time = 0; ///< Seconds into the clip.
        /// What the weights leave of 1 goes to the rest pose.
        float Weight = 0;
    };

    /// One input for each clip, in that order; a null clip gives the rest pose. The model's present pose is taken as
    /// its rest pose, and tracks of nodes that it lacks are ignored.
    AnimationMixer(Node& root, std::vector<AnimationClipPtr> clips);

    int InputCount() const { return static_cast<int>(_inputs.size()); }
    Input& operator[](int index) { return _inputs.at(static_cast<std::size_t>(index)); }
    const Input& operator[](int index) const { return _inputs.at(static_cast<std::size_t>(index)); }
    /// Gives that input the time and all the weight.
    void Solo(int index, float time);

    /// Writes only what some clip animates, so that code may drive the rest.
    void Evaluate() const;
    /// Puts the model back as it was found.
    void RestoreRestPose();

private:
    struct Use
    {
        std::size_t Input;
        const NodeTrack* Track;
    };

    struct Bone
    {
        Ref<Node> Target;
        Vec3 RestPosition;
        Quat RestRotation;
        Vec3 RestScale;
        std::vector<Use> Uses;
    };

    Bone& BoneOf(Node& node);
    float TimeOf(std::size_t input) const;
    /// The weighted sum of how far the bone's curves of one kind stray from `rest`; empty when it has none.
    std::optional<Vec3> Blend(const Bone& bone, Vec3Curve NodeTrack::* curve, Vec3 rest) const;
    void PoseRotation(const Bone& bone) const;
    void PoseBlendShapes(const Bone& bone) const;

    std::vector<AnimationClipPtr> _clips;
    std::vector<Input> _inputs;
    std::vector<Bone> _bones;
};
} // namespace Engine
