#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
struct AnimatedLoginOptions
{
    TexturePtr bgTexture{};  ///< For the node's raw image, which otherwise keeps its own.
    float zoomSpeed = 0.02f; ///< Scale per second.
    float panSpeed = 0.015f; ///< Radians per second.
    float minScale = 1;
    float maxScale = 1.15f;
    float panRange = 0.03f; ///< A fraction of the rectangle's size.
    int particleCount = 25;
    float particleSpeed = 0.2f;
};

/// Slowly zooms and pans the login artwork, under warm drifting motes.
class AnimatedLoginBackground final : public Component
{
public:
    explicit AnimatedLoginBackground(AnimatedLoginOptions options = {}) : _options(std::move(options)) {}

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void CreateParticles();
    void Zoom(float dt);

    AnimatedLoginOptions _options;
    Ref<Node> _particles;
    float _currentTime = 0;
    float _zoomDirection = 1;
    float _currentScale = 1;
};
} // namespace ZuviQuest::UI
