/*
 * Switches the target between its resting position and that position plus the press offset.
 */
#include "Scripts/UI/Toolkit/TactileFeedbackButton.h"

namespace ZuviQuest::UI
{
void TactileFeedbackButton::OnAwake()
{
    if (!_targetTransform)
        _targetTransform = Rect();
    _originalLocalPos = _targetTransform->Position();
}

void TactileFeedbackButton::SetPressed(bool pressed)
{
    // The exchange stores the new state and lets only a real change through, so an exit after a
    // release moves nothing.
    if (_targetTransform && std::exchange(_isPressed, pressed) != pressed)
        _targetTransform->SetPosition(pressed ? _originalLocalPos + _pressOffset : _originalLocalPos);
}
} // namespace ZuviQuest::UI
