#pragma once

#include "Engine/Render/Animation/Curve.h"

#include <memory>
#include <string>

namespace Engine
{
/// How one node of a model moves, relative to the pose it was built in. A curve without keys leaves its part alone.
struct NodeTrack
{
    /// From the model's root, such as "Body/Tail"; empty for the root itself.
    std::string Path{};
    Vec3Curve Offset{};   ///< Added to the local position.
    Vec3Curve Rotation{}; ///< Euler degrees about the node's own axes.
    Vec3Curve Scale{};    ///< Multiplies the local scale.
    /// A blend shape of the node's mesh, and its weight from 0 to 100.
    std::string BlendShape{};
    FloatCurve BlendShapeWeight{};
};

/// One motion of a model. Clips are shared and never change.
struct AnimationClip
{
    std::string Name{};
    float Length = 1; ///< Seconds.
    /// Past its length a looping clip starts over, and another holds its last pose.
    bool Loops = false;
    /// At most one for each node.
    std::vector<NodeTrack> Tracks{};
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

inline AnimationClipPtr MakeClip(AnimationClip clip)
{
    return std::make_shared<const AnimationClip>(std::move(clip));
}
} // namespace Engine
