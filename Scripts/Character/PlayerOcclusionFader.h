#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Renderer;
}

namespace ZuviQuest::Character
{
/// On the map camera: fades the buildings that stand between it and the avatar.
class PlayerOcclusionFader final : public Component
{
public:
    static constexpr std::string_view BuildingShaderName = "ZuviQuest/StylizedBuilding";
    /// The shader's opacity factor.
    static constexpr std::string_view OcclusionFadeId = "_OcclusionFade";

    /// `height` is that of the target's visual centre above its root, in metres.
    void SetTarget(Node* target, float height);
    int OccludedRendererCount() const;
    static bool IsBuildingRenderer(const Renderer& renderer);

private:
    struct Building
    {
        Ref<Engine::Renderer> Renderer;
        float Fade = 1;
        bool IsOccluding = false;
    };

    /// After the camera has placed itself.
    int ExecutionOrder() const override { return 200; }
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void Rescan();
    void TestOcclusion();
    void AnimateFades();

    std::vector<Building> _buildings;
    Ref<Node> _target;
    float _targetHeight = 1.05f;
    float _nextVisibilityCheck = 0;
    float _nextRendererRefresh = 0;
};
} // namespace ZuviQuest::Character
