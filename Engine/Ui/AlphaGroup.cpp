#include "Engine/Ui/AlphaGroup.h"

#include "Engine/Ui/Control.h"
#include "Engine/Ui/UiSystem.h"

namespace Engine
{
void AlphaGroup::SetAlpha(float alpha)
{
    alpha = Clamp01(alpha);
    if (std::exchange(_alpha, alpha) != alpha)
        UiSystem::Get().MarkDirty(Rect());
}

void AlphaGroup::SetInteractable(bool interactable)
{
    if (std::exchange(_isInteractable, interactable) != interactable)
        RefreshControls();
}

void AlphaGroup::SetBlocksInput(bool blocks)
{
    if (std::exchange(_blocksInput, blocks) != blocks)
        UiSystem::Get().MarkDirty(Rect());
}

void AlphaGroup::CopyFrom(const AlphaGroup& original, const CloneMap&)
{
    _alpha = original._alpha;
    _isInteractable = original._isInteractable;
    _blocksInput = original._blocksInput;
}

void AlphaGroup::OnEnable()
{
    Rect().Enabled.Alpha = this;
    UiSystem::Get().MarkDirty(Rect());
    if (!_isInteractable)
        RefreshControls();
}

void AlphaGroup::OnDisable()
{
    Rect().Enabled.Alpha = nullptr;
    UiSystem::Get().MarkDirty(Rect());
    if (!_isInteractable)
        RefreshControls();
}

void AlphaGroup::RefreshControls()
{
    for (Control* control : GetNode().GetAllInChildren<Control>())
        control->RefreshTint();
}
} // namespace Engine
