#pragma once

#include "Engine/Ui/Pointer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The press of a hold-to-talk button. It shrinks a little while pressed; a release before `HoldDelay` is a quick
/// tap, a longer press a hold, whose moves and release it reports with their screen positions (virtual-screen
/// pixels). Without a drag handler a hold reports how far it has slid up instead, and sliding `SlideLockPixels` up
/// locks: that ends the press, and its release reports nothing. A release counts wherever the finger is lifted.
class PibboWhatsAppMicTrigger final : public Component, public PressHandler
{
public:
    static constexpr float HoldDelay = 0.2f; ///< Unscaled seconds.
    static constexpr float PressedScale = 0.94f;
    static constexpr float SlideLockPixels = 90;

    std::function<void()> OnQuickTap;
    std::function<void()> OnHoldStart;
    std::function<void(Vec2)> OnHoldDrag;
    std::function<void(Vec2)> OnHoldReleaseAt;
    std::function<void()> OnHoldRelease;
    /// Without a drag handler: the upward slide over `SlideLockPixels`, 0..1.
    std::function<void(float)> OnSlideProgress;
    /// Raised once when a hold without a drag handler slides up far enough; the press ends there.
    std::function<void()> OnSlideLocked;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void SetPressedLook(bool pressed);

    bool _down = false;
    bool _holding = false;
    bool _lockedDuringDrag = false;
    float _downAt = 0;
    Vec2 _downPos{};
    Vec2 _lastPos{};
};
} // namespace ZuviQuest::UI
