#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
struct LoginMotesOptions
{
    TexturePtr bgTexture{}; ///< Without one the node's raw image turns dark blue.
    int particleCount = 20;
    float speed = 0.3f;
};

/// Cool motes that drift over the login artwork. Disabling it leaves them drifting.
class LoginBackgroundAnimator final : public Component
{
public:
    explicit LoginBackgroundAnimator(LoginMotesOptions options = {}) : _options(std::move(options)) {}

private:
    void OnAwake() override;
    void OnDestroy() override;

    LoginMotesOptions _options;
    Ref<Node> _particles;
};
} // namespace ZuviQuest::UI
