/*
 * Holds the alpha and the two input switches of a subtree; a setter acts only on a real change,
 * marking the rect dirty or making the controls below refresh. Enabling and disabling publish the
 * group on its rect and keep a shared tally, so that one comparison answers whether interaction is
 * forbidden.
 */
#include "Engine/Ui/AlphaGroup.h"

#include "Engine/Core/Services.h"
#include "Engine/Ui/Control.h"
#include "Engine/Ui/UiSystem.h"

namespace Engine
{
namespace
{
struct ForbiddingGroups
{
    int Count = 0;
};
} // namespace

bool AlphaGroup::IsAnyForbidding()
{
    return Static<ForbiddingGroups>().Count > 0;
}

// `_isCounted` remembers what this group last added, so a repeated call changes nothing:
// forbidding, it adds 1 once, and takes it back once when disabled or made interactable.
void AlphaGroup::Count()
{
    const bool counts = _isEnabledHere && !_isInteractable;
    if (std::exchange(_isCounted, counts) != counts)
        Static<ForbiddingGroups>().Count += counts ? 1 : -1;
}

void AlphaGroup::SetAlpha(float alpha)
{
    // Clamped before the comparison, so 1.5 on a group at 1 marks nothing dirty.
    alpha = Clamp01(alpha);
    if (std::exchange(_alpha, alpha) != alpha)
        UiSystem::Get().MarkDirty(Rect());
}

void AlphaGroup::SetInteractable(bool interactable)
{
    if (std::exchange(_isInteractable, interactable) == interactable)
        return;
    // The tally must be current before the controls refresh.
    Count();
    RefreshControls();
}

void AlphaGroup::SetBlocksInput(bool blocks)
{
    if (std::exchange(_blocksInput, blocks) != blocks)
        UiSystem::Get().MarkDirty(Rect());
}

void AlphaGroup::CopyFrom(const AlphaGroup& original, const CloneMap&)
{
    // The fields are set without counting or marking; OnEnable does both from the values it finds.
    _alpha = original._alpha;
    _isInteractable = original._isInteractable;
    _blocksInput = original._blocksInput;
}

void AlphaGroup::OnEnable()
{
    _isEnabledHere = true;
    Count();
    Rect().Enabled.Alpha = this;
    UiSystem::Get().MarkDirty(Rect());
    if (!_isInteractable)
        RefreshControls();
}

void AlphaGroup::OnDisable()
{
    _isEnabledHere = false;
    Count();
    Rect().Enabled.Alpha = nullptr;
    UiSystem::Get().MarkDirty(Rect());
    if (!_isInteractable)
        RefreshControls();
}

void AlphaGroup::RefreshControls()
{
    for (Control* control : GetNode().GetAllInChildren<Control>())
        control->RefreshGroups();
}
} // namespace Engine
