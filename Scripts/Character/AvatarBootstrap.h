#pragma once

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// On the player's node: adds whichever of an animator, the movement and the foot anchor it lacks.
class AvatarBootstrap final : public Component
{
public:
    /// The world height at which the node starts; the foot anchor lifts it before it is drawn.
    static constexpr float GroundY = -0.015f;

    /// `controller` goes to an animator that has none.
    explicit AvatarBootstrap(AnimatorController controller = {}) : _controller(std::move(controller)) {}

    void SetupIfNeeded();

private:
    int ExecutionOrder() const override { return -100; }
    void OnAwake() override { SetupIfNeeded(); }
    void OnStart() override;

    AnimatorController _controller;
};
} // namespace ZuviQuest::Character
