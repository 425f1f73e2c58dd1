#pragma once

#include "Engine/Ui/Clone.h"
#include "Engine/Ui/Pointer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Swells an icon softly and silently while it is pressed. It assumes a resting scale of 1, and takes no frames while
/// it rests.
class PibboSoftIconPop final : public Component, public PressHandler, public Cloneable<PibboSoftIconPop>
{
public:
    float HoverScale = 1.11f;

    void CopyFrom(const PibboSoftIconPop& original, const CloneMap&) { HoverScale = original.HoverScale; }

private:
    void OnUpdate() override;
    void OnPointerDown(const PointerEvent&) override { AimAt(HoverScale); }
    void OnPointerUp(const PointerEvent&) override { AimAt(1); }
    void OnPointerExit(const PointerEvent&) override { AimAt(1); }
    /// An icon that is hidden while pressed hears no release.
    void OnDisable() override { AimAt(1); }
    void AimAt(float scale);

    float _targetScale = 1;
    float _curScale = 1;
    float _vel = 0;
};
} // namespace ZuviQuest::UI
