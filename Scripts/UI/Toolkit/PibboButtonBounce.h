#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Clone.h"
#include "Engine/Ui/Pointer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Squashes its node while pressed, with the tap sound, and lets it spring back. It takes the node's resting scale
/// once, when it wakes, and takes no frames while it rests. At most one per node: use `GetOrAdd`.
class PibboButtonBounce final : public Component, public PressHandler, public Cloneable<PibboButtonBounce>
{
public:
    void CopyFrom(const PibboButtonBounce& other, const CloneMap&) { PlaysTap = other.PlaysTap; }

    /// Gives `button` its bounce on its first press, squashing from that press on, instead of now. It rests at the
    /// unit scale that the button was built with, even if that press comes while something else scales the button.
    /// A bounce that the node has by then hears the press itself.
    static void AddOnFirstPress(Button& button);

    /// Off for a button whose action plays its own sound, or none.
    bool PlaysTap = true;

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

    Vec3 _baseScale{1};
    Vec2 _targetMult{1};
    Vec2 _curMult{1};
    Vec2 _vel{0};
};
} // namespace ZuviQuest::UI
