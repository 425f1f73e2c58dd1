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
/// What the scene sets.
struct CompassUIFields
{
    Ref<Node> compassNeedle;
    Ref<Button> compassButton;
    /// The main camera when not set.
    Ref<Camera> targetCamera;
    float smoothSpeed = 10;
};

/// the follow camera back to north.
class CompassUI final : public Component, private CompassUIFields
{
public:
    CompassUI() = default;
    using Fields = CompassUIFields;
    explicit CompassUI(Fields fields) : CompassUIFields(std::move(fields)) {}

    void ResetHeadingToNorth();
    /// Degrees.
    float CurrentHeading() const { return _currentHeading; }

private:
    void OnAwake() override;
    void OnUpdate() override;

    float _currentHeading = 0;
};
} // namespace ZuviQuest::UI
