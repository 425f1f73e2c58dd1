#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// Keeps its node, unturned, under a target at a fixed world height.
class GroundDecalFollower final : public Component
{
public:
    Ref<Node> Target;
    float GroundY = 0.003f;

private:
    void OnLateUpdate() override
    {
        if (Target)
            GetNode().SetWorldPose({Flat(Target->Position()) + Vec3(0, GroundY, 0), Quat()});
    }
};
} // namespace ZuviQuest::Character
