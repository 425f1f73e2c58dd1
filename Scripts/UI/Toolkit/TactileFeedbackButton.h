#pragma once

#include "Engine/Ui/Pointer.h"
#include "Engine/Ui/UiComponent.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Shifts an authored button, or a part of it, while it is pressed. It takes the resting position when it wakes, so
/// it does not suit a rectangle that a layout group places.
class TactileFeedbackButton final : public UiComponent, public PressHandler
{
public:
    /// Without a target the button's own rectangle moves.
    explicit TactileFeedbackButton(Vec2 pressOffset = {0, -4}, UiRect* targetTransform = nullptr)
        : _pressOffset(pressOffset), _targetTransform(targetTransform)
    {}

private:
    void OnAwake() override;
    void OnDisable() override { SetPressed(false); }
    void OnPointerDown(const PointerEvent&) override { SetPressed(true); }
    void OnPointerUp(const PointerEvent&) override { SetPressed(false); }
    void OnPointerExit(const PointerEvent&) override { SetPressed(false); }
    void SetPressed(bool pressed);

    Vec2 _pressOffset;
    Ref<UiRect> _targetTransform;
    Vec2 _originalLocalPos{};
    bool _isPressed = false;
};
} // namespace ZuviQuest::UI
