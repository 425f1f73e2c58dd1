#pragma once

#include "Engine/Ui/Pointer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Tells a long press from a short tap. A press that turns into a scroll is neither.
class PibboHoldTapTrigger final : public Component, public PressHandler
{
public:
    static constexpr float LongPressDelay = 0.42f; ///< Unscaled seconds.
    static constexpr float CancelMovePx = 28;

    Event<> OnShortTap;
    /// Raised while the finger is still down.
    Event<> OnLongPress;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void EndPress();

    bool _down = false;
    bool _longFired = false;
    float _downTime = 0;
    Vec2 _downPos{};
};
} // namespace ZuviQuest::UI
