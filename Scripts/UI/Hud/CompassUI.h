#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Button;
class Camera;
} // namespace Engine

namespace ZuviQuest::UI
{
/// An older scene widget: a needle that follows the camera's heading on game time, and a button that turns it and
/// the follow camera back to north.
class CompassUI final : public Component
{
public:
    struct Parts
    {
        Ref<Node> CompassNeedle;
        Ref<Button> CompassButton;
        /// The main camera when not set.
        Ref<Camera> TargetCamera;
        float SmoothSpeed = 10;
    };

    CompassUI() = default;
    explicit CompassUI(Parts parts) : _p(std::move(parts)) {}

    void ResetHeadingToNorth();
    /// Degrees.
    float CurrentHeading() const { return _currentHeading; }

private:
    void OnAwake() override;
    void OnUpdate() override;

    Parts _p;
    float _currentHeading = 0;
};
} // namespace ZuviQuest::UI
