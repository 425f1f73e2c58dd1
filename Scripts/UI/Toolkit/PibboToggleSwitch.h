#pragma once

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Pointer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The on/off switch. A tap flips and reports it at once; the track and knob follow over about 0.15 s.
class PibboToggleSwitch final : public Component, public ClickHandler
{
public:
    using Changed = std::function<void(bool)>;

    /// `place` has a fixed size, such as `Ui::Pinned(Anchor::Right, {-24, 0}, {128, 68})`. The track is at least
    /// 124 by 66, and the hit area around it 144 by 144. `onChanged` may be empty, and may destroy the switch.
    static PibboToggleSwitch& Create(Ui::NodeArg parent, std::string name, bool initialState, Changed onChanged,
                                     Placement place);

    bool IsOn() const { return _isOn; }
    /// Makes no sound.
    void SetValue(bool on, bool notify = false);

private:
    void OnPointerClick(const PointerEvent&) override;
    void OnUpdate() override;
    void ApplyVisual(float eased);

    Ref<UiImage> _trackImg;
    Ref<UiRect> _knobRt;
    bool _isOn = false;
    float _t = 0; ///< 0 looks off, 1 on.
    Changed _onChanged;
    float _travelHalf = 0;
};
} // namespace ZuviQuest::UI
